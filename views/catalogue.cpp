#include "views/catalogue.h"

namespace ql {

namespace {

std::string_view aliasOf(const kb::CatalogueSchema& table) {
  // Aliases are the table names in upper case; the engine finds them in either.
  return table.table;
}

}  // namespace

const Catalogue& symptomSide() {
  static const Catalogue c{CatalogueKind::Symptoms,
                           kb::kSymptomCatalogue,
                           aliasOf(kb::kSymptomCatalogue),
                           kb::kSymptomCatalogue.number,
                           kb::kSymptomCatalogue.desc,
                           &ColourScheme::symptoms,
                           " Symptoms ",
                           kb::topic::kSymptomList,
                           kb::topic::kSymptomView,
                           kb::topic::kSymptomViewDeeper,
                           "Enter=Ailments",
                           "Symptom"};
  return c;
}

const Catalogue& ailmentSide() {
  static const Catalogue c{CatalogueKind::Ailments,
                           kb::kAilmentCatalogue,
                           aliasOf(kb::kAilmentCatalogue),
                           kb::kAilmentCatalogue.number,
                           kb::kAilmentCatalogue.desc,
                           &ColourScheme::ailments,
                           " Ailments ",
                           kb::topic::kAilmentList,
                           kb::topic::kAilmentView,
                           kb::topic::kAilmentViewDeeper,
                           "Enter=Symptoms",
                           "Ailment"};
  return c;
}

const Catalogue& otherSide(const Catalogue& c) {
  return c.kind == CatalogueKind::Symptoms ? ailmentSide() : symptomSide();
}

}  // namespace ql
