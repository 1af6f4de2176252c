// Find by any word (the key "/" in the lists): a prompt like the find prompt takes one or
// more words; a window lists every entry that has them all, best first, with their
// number in its title.  Enter there picks an entry, Esc goes back.  In the symptoms'
// results Space marks or unmarks the highlighted sign (the window stays open for the
// next) and C compares the marked signs, as in the symptom list.
#pragma once

#include <cstdint>

#include "views/catalogue.h"
#include "views/view_context.h"

namespace ql {

// The record of `side`'s table the user picked, or 0 when there is none to go to (Esc,
// no words typed, no entry has them).  The table's record and order, and the selected
// work area, are as they were.
uint32_t searchByWords(ViewContext& view, const Catalogue& side);

// The help topic of the prompt (as its entry field's name) and of the results window.
inline constexpr std::string_view kWordSearchTopic = kb::topic::kWordSearch;

}  // namespace ql
