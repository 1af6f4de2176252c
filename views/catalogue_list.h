// The symptom list and the ailment list: every entry of a catalogue in alphabetical
// order in a list window.  Enter opens the linked view of the highlighted entry, F
// finds by prefix, F1 shows help, Esc closes the list.
#pragma once

#include "views/catalogue.h"
#include "views/view_context.h"

namespace ql {

void showCatalogueList(ViewContext& view, const Catalogue& side);

inline void showSymptomList(ViewContext& view) { showCatalogueList(view, symptomSide()); }
inline void showAilmentList(ViewContext& view) { showCatalogueList(view, ailmentSide()); }

}  // namespace ql
