// Reading the owner lexicon's source, data/lexicon.tsv:
//   PHRASE<TAB>TARGET[<TAB># note]
// PHRASE is how owners say it (at most 40 characters), TARGET the words of the
// descriptions it stands for, alternatives separated by " | " (at most 60 characters),
// or "-" for a filler that carries no weight.  The file may be absent (a knowledge base
// without a lexicon).
#pragma once

#include <filesystem>
#include <string>

#include "kb/kb_source.h"

namespace ql::kb {

// Reads the lexicon of `dir` into `kb`, whose catalogues must be read already (every
// target word must occur in a description).  On the first fault returns false with
// `error` naming the file and line.
bool readLexiconSource(const std::filesystem::path& dir, KbSource& kb, std::string& error);

}  // namespace ql::kb
