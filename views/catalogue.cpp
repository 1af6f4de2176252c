#include "views/catalogue.h"

namespace ql {

const Catalogue& symptomSide() {
  static const Catalogue c{kb::Side::Symptoms,
                           kb::kSymptomFields.alias,
                           kb::kSymptomFields.number,
                           kb::kSymptomFields.desc,
                           &ColourScheme::symptoms,
                           " Symptoms ",
                           "SYMPTOM_1",
                           "SYMPTOM_2",
                           "SYMPTOM_3",
                           "Enter=Ailments",
                           "Symptom",
                           "s_no",
                           kb::kLinksBySymptom};
  return c;
}

const Catalogue& ailmentSide() {
  static const Catalogue c{kb::Side::Ailments,
                           kb::kAilmentFields.alias,
                           kb::kAilmentFields.number,
                           kb::kAilmentFields.desc,
                           &ColourScheme::ailments,
                           " Ailments ",
                           "AILMENT_1",
                           "AILMENT_2",
                           "AILMENT_3",
                           "Enter=Symptoms",
                           "Ailment",
                           "a_no",
                           kb::kLinksByAilment};
  return c;
}

const Catalogue& otherSide(const Catalogue& c) {
  return &c == &symptomSide() ? ailmentSide() : symptomSide();
}

}  // namespace ql
