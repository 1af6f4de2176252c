// The program's own state, passed to every screen that needs it: the colour scheme,
// the sound switch, the help topic of the screen in front and the window animation.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/sound_switch.h"
#include "colours/colour_scheme.h"
#include "kb/emergency_flags.h"
#include "kb/word_search.h"
#include "toolkit/animation.h"
#include "toolkit/context_help.h"
#include "views/sign_marks.h"

namespace ql {

struct AppState {
  ColourState colours;
  SoundSwitch sound;
  HelpContext help;
  SignMarks marks;                 // the signs marked in the symptom list, this session
  kb::EmergencySigns emergencies;  // the signs the knowledge base flags
  // The word search of "/" and of describing the problem, with the owner lexicon read
  // once at start-up.
  std::unique_ptr<kb::WordSearch> words;
  // What start-up found missing and the program does without, said once the main menu
  // is on the screen.
  std::vector<std::string> startNotices;
  // How windows that name no animation of their own open (the help windows): growing,
  // with visible pauses between the frames, as today's machines are fast enough to
  // need pacing.
  Animation animation = Animation::Slow;
};

}  // namespace ql
