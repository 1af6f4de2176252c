// What the lists and views work with.
#pragma once

#include "colours/colour_scheme.h"
#include "db/database.h"
#include "kb/emergency_flags.h"
#include "kb/word_search.h"
#include "platform/console.h"
#include "toolkit/context_help.h"
#include "views/sign_marks.h"

namespace ql {

struct ViewContext {
  Console& console;
  db::Database& tables;
  const ColourState& colours;  // the scheme, and whether windows cast shadows
  HelpContext& help;
  SignMarks& marks;
  const kb::EmergencySigns& emergencies;
  kb::WordSearch& words;  // the word search, its lexicon read once
};

}  // namespace ql
