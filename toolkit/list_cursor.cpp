#include "toolkit/list_cursor.h"

namespace ql {

void ListCursor::goTop() {
  position_ = 1;
  bof_ = count_ == 0;
}

void ListCursor::goBottom() {
  position_ = count_ == 0 ? 1 : count_;
  bof_ = count_ == 0;
}

void ListCursor::goEnd() {
  position_ = count_ + 1;
  bof_ = false;
}

void ListCursor::goTo(uint32_t recno) {
  bof_ = false;
  position_ = recno >= 1 && recno <= count_ ? recno : count_ + 1;
}

void ListCursor::skip(long n) {
  if (n == 0) return;
  bof_ = false;
  // Any step longer than the list ends at one of its ends: no sum can overflow.
  const long reach = static_cast<long>(count_) + 1;
  if (n > reach) n = reach;
  if (n < -reach) n = -reach;
  const long target = static_cast<long>(eof() ? count_ + 1 : position_) + n;
  if (target > static_cast<long>(count_)) {
    goEnd();
  } else if (target < 1) {
    goTop();
    bof_ = true;
  } else {
    position_ = static_cast<uint32_t>(target);
  }
}

}  // namespace ql
