// The two catalogues and what differs between their screens: the symptom side and the
// ailment side of every list, view and find prompt are twins.
#pragma once

#include <string>

namespace ql {

struct Catalogue {
  const char* alias;      // "SYMPTOMS"
  const char* number;     // its number field, "S_NO"
  const char* desc;       // its description field, "S_DESC"
  const char* colour;     // the colour variable of its windows, "SYMCO"
  const char* listTitle;  // " Symptoms "
  const char* listHelp;   // "SYMPTOM_1"
  const char* viewHelp1;  // topic of the view listing this side, level 1: "SYMPTOM_2"
  const char* viewHelp2;  // and level 2: "SYMPTOM_3"
  const char* enterHint;  // the list's hint for Enter: "Enter=Ailments"
  const char* listExit;   // "symx"
  const char* viewExit;   // exit procedure of the view listing this side: "ail_symx"
  const char* findWord;   // "Symptom"
  const char* linkOrder;  // relation key from XREF: "s_no"
  int xrefOrder;          // the XREF order whose key begins with this side's number
};

const Catalogue& symptomSide();
const Catalogue& ailmentSide();
const Catalogue& otherSide(const Catalogue& c);

}  // namespace ql
