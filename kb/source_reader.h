// Reading the knowledge-base sources (data/):
//   symptoms.tsv, ailments.tsv   NNNN<TAB>Description
//   xref.tsv                     A_NO<TAB>S_NO<TAB>OCCURS[<TAB>comment]
//   sign_tiers.tsv, ailment_tiers.tsv (optional): how soon, how common (tier_source.h)
//   help/<TOPIC>.txt             "Name: value" header lines, a blank line, the text
//   config.txt                   NAME=value for CFG_SOUND and the ten colour fields
// Blank lines and lines starting with '#' are ignored in the .tsv files and config.txt.
// Text is UTF-8 and is converted to code page 437.
#pragma once

#include <string>

#include "db/status.h"
#include "kb/kb_source.h"

namespace ql::kb {

// Reads and validates every source under `srcDir`.  The first fault is Invalid, naming
// the file and line ("data/xref.tsv:12: OCCURS must be 1, 2 or 3").
[[nodiscard]] db::Status readSources(const std::string& srcDir, KbSource& out);

// The configuration written when config.txt leaves a field out: sound on and the
// default colour scheme.
const std::map<std::string, std::string>& defaultConfig();

// UTF-8 to code page 437; false (with `bad` the offending character as UTF-8) when the
// text is not valid UTF-8 or a character has no CP437 form.  Tabs are kept when
// `keepTabs`; other control characters are refused.
bool utf8ToCp437(std::string_view in, std::string& out, std::string& bad, bool keepTabs = false);

}  // namespace ql::kb
