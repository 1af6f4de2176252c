// Find by prefix: a small prompt for the first characters of a description; the list
// then stands on the first entry that begins with them, or on the next one after them.
#pragma once

#include "toolkit/record_browser.h"
#include "views/catalogue.h"
#include "views/view_context.h"

namespace ql {

// Resume when the user cancelled with Esc (the table has not moved), Repaint after a
// search (`table`, the catalogue's, stands on the entry found, or on its last entry
// when every entry sorts before the typed text).
BrowseAnswer findByPrefix(ViewContext& view, const Catalogue& side, db::WorkArea& table);

}  // namespace ql
