// The two catalogues and what differs between their screens: the symptom side and the
// ailment side of every list, linked view and find prompt are twins.
#pragma once

#include <string>

#include "colours/colour_scheme.h"
#include "kb/query_fields.h"

namespace ql {

struct Catalogue {
  kb::Side side;
  const char* alias;                  // "SYMPTOMS"
  const char* number;                 // its number field, "S_NO"
  const char* desc;                   // its description field, "S_DESC"
  std::string ColourScheme::*colour;  // the colour of its windows
  const char* listTitle;              // " Symptoms "
  const char* listTopic;              // help topic of the list: "SYMPTOM_1"
  const char* viewTopic1;  // topic of the linked view listing this side, level 1: "SYMPTOM_2"
  const char* viewTopic2;  // and level 2: "SYMPTOM_3"
  const char* enterHint;   // the list's hint for Enter: "Enter=Ailments"
  const char* findWord;    // "Symptom"
  const char* linkKey;     // relation key from the links table: "s_no"
  int linkOrder;           // the links table's order whose key begins with this side's number
};

const Catalogue& symptomSide();
const Catalogue& ailmentSide();
const Catalogue& otherSide(const Catalogue& c);

// The links table between the two catalogues.
inline constexpr const char* kLinksTable = kb::kLinksAlias;
inline constexpr const char* kOccursField = kb::kLinkOccurs;

}  // namespace ql
