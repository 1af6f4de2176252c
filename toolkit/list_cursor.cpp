#include "toolkit/list_cursor.h"

#include <algorithm>

namespace ql {

void ListCursor::top() {
  position_ = 1;
  bof_ = count_ == 0;
}

void ListCursor::end() {
  position_ = count_ + 1;
  bof_ = false;
}

void ListCursor::resize(size_t count, size_t current) {
  count_ = static_cast<uint32_t>(count);
  bof_ = false;
  position_ = count_ == 0 ? 1 : static_cast<uint32_t>(std::min<size_t>(current + 1, count_));
  bof_ = count_ == 0;
}

db::Status ListCursor::goTop() {
  top();
  return db::Status::Ok();
}

db::Status ListCursor::goBottom() {
  position_ = count_ == 0 ? 1 : count_;
  bof_ = count_ == 0;
  return db::Status::Ok();
}

db::Status ListCursor::goEnd() {
  end();
  return db::Status::Ok();
}

db::Status ListCursor::goTo(uint32_t recno) {
  bof_ = false;
  position_ = recno >= 1 && recno <= count_ ? recno : count_ + 1;
  return db::Status::Ok();
}

db::Status ListCursor::skip(long n) {
  if (n == 0) return db::Status::Ok();
  bof_ = false;
  // Any step longer than the list ends at one of its ends: no sum can overflow.
  const long reach = static_cast<long>(count_) + 1;
  if (n > reach) n = reach;
  if (n < -reach) n = -reach;
  const long target = static_cast<long>(eof() ? count_ + 1 : position_) + n;
  if (target > static_cast<long>(count_)) {
    end();
  } else if (target < 1) {
    top();
    bof_ = true;
  } else {
    position_ = static_cast<uint32_t>(target);
  }
  return db::Status::Ok();
}

}  // namespace ql
