#include "views/catalogue.h"

namespace ql {

const Catalogue& symptomSide() {
  static const Catalogue c{"SYMPTOMS",       "S_NO",      "S_DESC",    &ColourScheme::symptoms,
                           " Symptoms ",     "SYMPTOM_1", "SYMPTOM_2", "SYMPTOM_3",
                           "Enter=Ailments", "Symptom",   "s_no",      2};
  return c;
}

const Catalogue& ailmentSide() {
  static const Catalogue c{"AILMENTS",       "A_NO",      "A_DESC",    &ColourScheme::ailments,
                           " Ailments ",     "AILMENT_1", "AILMENT_2", "AILMENT_3",
                           "Enter=Symptoms", "Ailment",   "a_no",      1};
  return c;
}

const Catalogue& otherSide(const Catalogue& c) {
  return &c == &symptomSide() ? ailmentSide() : symptomSide();
}

}  // namespace ql
