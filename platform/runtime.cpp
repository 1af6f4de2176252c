#include "platform/runtime.h"

#include <chrono>
#include <ctime>

#include "platform/keys.h"

namespace ql {

Runtime::Runtime(Backend& b, std::string directory)
    : backend(b), keyboard(b), db(std::move(directory)) {}

void Runtime::show() { backend.present(screen); }

int Runtime::waitKey() {
  show();
  return keyboard.next(-1);
}

int Runtime::inkey(int timeoutMs) {
  show();
  return keyboard.next(timeoutMs);
}

int Runtime::waitKeyHot() {
  for (;;) {
    int k = waitKey();
    if (k == key::kF1 && env.hasProc("HELP")) {
      env.call(*this, "HELP", {Value(procName()), Value(0), Value(readVar)});
      continue;
    }
    return k;
  }
}

void Runtime::tone(int hz, int ms) {
  if (tones_.size() < 10000) tones_.push_back({hz, ms});
  backend.tone(hz, ms);
}

void Runtime::pause(int ms) {
  show();
  backend.pause(ms);
}

Runtime::ProcScope::ProcScope(Runtime& rt, std::string name) : rt_(rt) {
  rt_.procs_.push_back(Env::key(name));
}
Runtime::ProcScope::~ProcScope() { rt_.procs_.pop_back(); }

std::string Runtime::procName() const { return procs_.empty() ? std::string() : procs_.back(); }

double Runtime::seconds() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  double s = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  return s + static_cast<double>(ms / 10) / 100.0;
}

}  // namespace ql
