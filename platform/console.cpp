#include "platform/console.h"

#include <chrono>
#include <ctime>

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

double Console::secondsSinceMidnight() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  const double s = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return s + static_cast<double>(ms / 10) / 100.0;
}

}  // namespace ql
