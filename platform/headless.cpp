#include "platform/headless.h"

#include "platform/cp437.h"

namespace ql {

void HeadlessBackend::keys(std::initializer_list<int> codes) {
  for (int k : codes) script_.push_back(Input::ofKey(k));
}

void HeadlessBackend::type(std::string_view text) {
  for (char c : text) script_.push_back(Input::ofKey(static_cast<unsigned char>(c)));
}

void HeadlessBackend::mouse(MouseEvent event) { script_.push_back(Input::ofMouse(event)); }

void HeadlessBackend::doubleClick(int row, int col) {
  click(row, col);
  mouse({MouseEvent::Action::DoubleClick, row, col});
}

bool HeadlessBackend::mouseNext() { return !script_.empty() && script_.front().mouse; }

void HeadlessBackend::present(const Screen& screen) {
  ++presents_;
  last_ = screen;
}

int HeadlessBackend::readKey(int timeoutMs) {
  if (record_) waits_.push_back(last_);
  while (mouseNext()) script_.pop_front();
  if (script_.empty()) {
    if (timeoutMs < 0) throw Shutdown{0};
    return -1;
  }
  int k = script_.front().key;
  script_.pop_front();
  return k;
}

Input HeadlessBackend::readInput(int timeoutMs) {
  if (!mouseNext()) {
    const int k = readKey(timeoutMs);
    return Input::ofKey(k < 0 ? 0 : k);
  }
  if (record_) waits_.push_back(last_);
  const Input in = script_.front();
  script_.pop_front();
  return in;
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
