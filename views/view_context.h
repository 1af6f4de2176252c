// What the lists and views work with.
#pragma once

#include "colours/colour_scheme.h"
#include "platform/console.h"
#include "platform/db/database.h"
#include "toolkit/context_help.h"
#include "toolkit/window.h"
#include "views/emergency_signs.h"
#include "views/sign_marks.h"

namespace ql {

struct ViewContext {
  Console& console;
  db::Database& tables;
  const ColourState& colours;  // the scheme, and whether windows cast shadows
  HelpContext& help;
  SignMarks& marks;
  const EmergencySigns& emergencies;
};

// The look of the views' prompts, questions and notices.
inline WindowOptions dialogLook(const ViewContext& view, std::string title) {
  return {view.colours.scheme.dialog,
          Frame::DoubleTopBottom,
          Animation::Fast,
          view.colours.shadows,
          kSilent,
          std::move(title)};
}

}  // namespace ql
