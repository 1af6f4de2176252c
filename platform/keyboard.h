// The keyboard buffer.  Keys the program puts into the buffer wait there (at most the
// type-ahead size of them); keys from the terminal are taken only when the program
// waits for one, so nothing typed is lost by the size limit.  Clearing the buffer also
// drops what the terminal holds unread.
#pragma once

#include <deque>
#include <string_view>

#include "platform/backend.h"

namespace ql {

class Keyboard {
 public:
  explicit Keyboard(Backend& backend) : backend_(backend) {}

  void setTypeahead(size_t n);
  size_t typeahead() const { return typeahead_; }

  // Puts keys into the buffer; keys beyond the type-ahead size are dropped.
  void put(int key);
  void put(std::string_view keys);
  // Empties the buffer and the terminal's unread input.
  void clear();
  bool pending() const { return !buffer_.empty(); }

  // Next key: from the buffer first, else from the terminal, waiting at most
  // `timeoutMs` (negative: without limit; 0: no wait).  Returns 0 when none came.  Mouse
  // events are not keys: this wait drops them.
  int next(int timeoutMs);
  // The same for screens that also take the mouse: the next key or mouse event.
  Input nextInput(int timeoutMs);
  int lastKey() const { return last_; }

 private:
  Backend& backend_;
  std::deque<int> buffer_;
  size_t typeahead_ = 15;
  int last_ = 0;
};

}  // namespace ql
