// The backend of the tests: keys and mouse events come from a script, the screen model
// is read directly, tones and animation frames are recorded instead of played.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace ql {

class HeadlessBackend : public Backend {
 public:
  // Appends keys to the script, in order: key codes, or each character of a text.
  void keys(std::initializer_list<int> codes);
  void type(std::string_view text);
  // A mouse event on a cell of the screen, as the terminal's reports become one.
  void mouse(MouseEvent event);
  void click(int row, int col) { mouse({MouseEvent::Action::Click, row, col}); }
  // A double click: the click of its first press, then the double click.
  void doubleClick(int row, int col);
  size_t keysLeft() const { return script_.size(); }

  void present(const Screen& screen) override;
  // Takes the next scripted key, dropping mouse events before it as a key wait does.
  // An empty script ends the scenario (throws Shutdown) when the program would wait
  // without limit; with a limit it answers "no key".
  int readKey(int timeoutMs) override;
  // The next scripted key (through readKey) or mouse event.
  Input readInput(int timeoutMs) override;
  // The script stands for keys a person types later, so it is never discarded.
  void discardInput() override { ++discards_; }
  void tone(int hz, int ms) override {
    tones_.push_back(hz);
    (void)ms;
  }
  void pause(int ms) override;
  bool colourCapable() const override { return colour_; }

  void setColourCapable(bool on) { colour_ = on; }

  // When on, the screen as last presented is kept each time the program waits for a
  // key, so a scenario can look at every screen it passed through.
  void recordScreens(bool on) { record_ = on; }
  const std::vector<Screen>& screensAtWaits() const { return waits_; }
  // The screen as last presented.
  const Screen& lastPresented() const { return last_; }
  const std::vector<int>& tones() const { return tones_; }
  int presents() const { return presents_; }
  int pauses() const { return pauses_; }
  int pausedMs() const { return pausedMs_; }
  int discards() const { return discards_; }

 private:
  bool mouseNext();
  std::deque<Input> script_;
  std::vector<int> tones_;
  int presents_ = 0, pauses_ = 0, pausedMs_ = 0, discards_ = 0;
  bool colour_ = true;
  bool record_ = false;
  Screen last_;
  std::vector<Screen> waits_;
};

// A rectangle of the screen as UTF-8 text, one line per row joined by '\n', for
// assertions that read like the screen.
std::string screenText(const Screen& s, int top = 0, int left = 0, int bottom = kRows - 1,
                       int right = kCols - 1);

}  // namespace ql
