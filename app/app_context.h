// What the program's screens work with: the console, the knowledge base's tables and
// the program's own state.
#pragma once

#include <memory>

#include "app/app_state.h"
#include "db/database.h"
#include "platform/console.h"
#include "views/view_context.h"

namespace ql {

struct AppContext {
  Console& console;
  db::Database& tables;
  AppState& state;

  ViewContext views() {
    if (!state.words) state.words = std::make_unique<kb::WordSearch>(tables);
    return {console,           tables,      state.colours, state.help, state.marks,
            state.emergencies, *state.words};
  }
  // A message box's tone as the sound switch lets it sound.
  Tone tone(Tone t) const { return state.sound.filter(t); }
};

}  // namespace ql
