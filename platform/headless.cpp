#include "platform/headless.h"

#include "platform/cp437.h"

namespace ql {

void HeadlessBackend::keys(std::initializer_list<int> codes) {
  for (int k : codes) script_.push_back(k);
}

void HeadlessBackend::type(std::string_view text) {
  for (char c : text) script_.push_back(static_cast<unsigned char>(c));
}

void HeadlessBackend::present(const Screen& screen) {
  ++presents_;
  last_ = screen;
}

int HeadlessBackend::readKey(int timeoutMs) {
  if (record_) waits_.push_back(last_);
  if (script_.empty()) {
    if (timeoutMs < 0) throw Shutdown{0};
    return -1;
  }
  int k = script_.front();
  script_.pop_front();
  return k;
}

void HeadlessBackend::pause(int ms) {
  ++pauses_;
  pausedMs_ += ms;
}

std::string screenText(const Screen& s, int top, int left, int bottom, int right) {
  std::string out;
  for (int r = top; r <= bottom; ++r) {
    if (r != top) out.push_back('\n');
    out += cp437::toUtf8(s.text(r, left, right));
  }
  return out;
}

}  // namespace ql
