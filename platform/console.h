// The console the program talks to: the screen model, the keyboard buffer, tones and
// pauses, all shown and heard through one backend (the real terminal, or the headless
// backend of the tests).  One Console per running program or test scenario, passed by
// reference to everything that draws or reads keys.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace ql {

struct ToneRecord {
  int hz;
  int ms;
};

class Console {
 public:
  explicit Console(Backend& backend);
  Console(const Console&) = delete;
  Console& operator=(const Console&) = delete;

  Backend& backend;
  Screen screen;
  Keyboard keyboard;

  // Shows the screen model through the backend (only what changed is sent).
  void show();

  // --- key waits; the screen is shown before waiting
  int waitKey();               // without limit
  int pollKey(int timeoutMs);  // 0 when no key came in time
  int lastKey() const { return keyboard.lastKey(); }
  // A wait without limit for a key or a mouse event, for the screens that take the
  // mouse (the other waits drop mouse events, so a click there does nothing).
  Input waitInput();

  // A wait without limit that serves the help key: F1 runs the help handler (when one
  // is installed) and the wait goes on.  `editingField` names the entry field being
  // edited, so help can show that field's own topic.
  int waitKeyServingHelp(std::string_view editingField = {});
  Input waitInputServingHelp();
  using HelpHandler = std::function<void(std::string_view editingField)>;
  void setHelpHandler(HelpHandler handler) { helpHandler_ = std::move(handler); }
  // Runs the help handler as F1 would (menus call it for their own F1).
  void requestHelp(std::string_view editingField = {});

  // --- sound and pauses
  void tone(int hz, int ms);
  const std::vector<ToneRecord>& tones() const { return tones_; }
  void pause(int ms);

  bool colourCapable() const { return backend.colourCapable(); }

 private:
  HelpHandler helpHandler_;
  std::vector<ToneRecord> tones_;
};

}  // namespace ql
