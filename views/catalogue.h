// The two catalogues and what differs between their screens: the symptom side and the
// ailment side of every list, linked view and find prompt are twins.
#pragma once

#include <string>
#include <string_view>

#include "colours/colour_scheme.h"
#include "kb/schema.h"

namespace ql {

enum class CatalogueKind { Symptoms, Ailments };

struct Catalogue {
  CatalogueKind kind;
  const kb::CatalogueSchema& table;     // its table's names, indexes and properties
  std::string_view alias;               // its table's alias, "SYMPTOMS"
  std::string_view number;              // its number field
  std::string_view desc;                // its description field
  ColourSetting ColourScheme::*colour;  // the colour of its windows
  const char* listTitle;                // " Symptoms "
  std::string_view listTopic;           // help topic of the list
  std::string_view viewTopic1;          // topic of the linked view listing this side, level 1
  std::string_view viewTopic2;          // and level 2
  const char* enterHint;                // the list's hint for Enter: "Enter=Ailments"
  const char* findWord;                 // "Symptom"
  // Its entries are signs: they can be marked and flagged, and show so.
  bool signs() const { return table.hasMarks; }
};

const Catalogue& symptomSide();
const Catalogue& ailmentSide();
const Catalogue& otherSide(const Catalogue& c);

// The links table between the two catalogues.
inline constexpr std::string_view kLinksTable = kb::Links::kName;
inline constexpr std::string_view kOccursField = kb::Links::kOccurs;

}  // namespace ql
