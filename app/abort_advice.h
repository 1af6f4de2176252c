// What quelor writes on stderr after the user gave up at the run time's "Retry? (Y/N)"
// prompt (a table, memo or index that is damaged or missing): the reason, and the
// command that repairs the knowledge base in use, ready to paste.
#pragma once

#include <string>

#include "platform/message_text.h"

namespace ql {

// Lines, each ending in a newline.  `dataDir` is the directory the program worked in.
std::string abortAdvice(const std::string& reason, const std::string& dataDir);

}  // namespace ql
