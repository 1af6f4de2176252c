#include "platform/console.h"

#include "platform/keys.h"

namespace ql {

namespace {
// Tones are kept for the tests to read; a runaway loop must not grow the list for ever.
constexpr size_t kToneRecordLimit = 10000;
}  // namespace

Console::Console(Backend& b) : backend(b), keyboard(b) {}

void Console::show() { backend.present(screen); }

int Console::waitKey() {
  show();
  return keyboard.next(-1);
}

int Console::pollKey(int timeoutMs) {
  show();
  return keyboard.next(timeoutMs);
}

Input Console::waitInput() {
  show();
  return keyboard.nextInput(-1);
}

Input Console::waitInputServingHelp() {
  for (;;) {
    const Input in = waitInput();
    if (in.key == key::kF1 && helpHandler_) {
      helpHandler_({});
      continue;
    }
    return in;
  }
}

int Console::waitKeyServingHelp(std::string_view editingField) {
  for (;;) {
    const int k = waitKey();
    if (k == key::kF1 && helpHandler_) {
      helpHandler_(editingField);
      continue;
    }
    return k;
  }
}

void Console::requestHelp(std::string_view editingField) {
  if (helpHandler_) helpHandler_(editingField);
}

void Console::tone(int hz, int ms) {
  if (tones_.size() < kToneRecordLimit) tones_.push_back({hz, ms});
  backend.tone(hz, ms);
}

void Console::pause(int ms) {
  show();
  backend.pause(ms);
}

}  // namespace ql
