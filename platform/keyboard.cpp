#include "platform/keyboard.h"

namespace ql {

void Keyboard::setTypeahead(size_t n) {
  typeahead_ = n;
  while (buffer_.size() > typeahead_) buffer_.pop_back();
}

void Keyboard::put(int key) {
  if (buffer_.size() < typeahead_) buffer_.push_back(key);
}

void Keyboard::put(std::string_view keys) {
  for (char c : keys) put(static_cast<unsigned char>(c));
}

void Keyboard::clear() {
  buffer_.clear();
  backend_.discardInput();
}

Input Keyboard::nextInput(int timeoutMs) {
  if (!buffer_.empty()) return Input::ofKey(next(0));
  const Input in = backend_.readInput(timeoutMs);
  if (in.key != 0) last_ = in.key;
  return in;
}

int Keyboard::next(int timeoutMs) {
  if (!buffer_.empty()) {
    last_ = buffer_.front();
    buffer_.pop_front();
    return last_;
  }
  int k = backend_.readKey(timeoutMs);
  if (k < 0) return 0;
  last_ = k;
  return k;
}

}  // namespace ql
