#include "platform/value.h"

namespace ql {

const std::string& Value::str() const {
  static const std::string kEmpty;
  return type_ == Type::Character ? str_ : kEmpty;
}

ql::Array& Value::arr() const {
  static thread_local ql::Array empty;
  if (type_ == Type::Array && arr_) return *arr_;
  empty.clear();
  return empty;
}

int Value::toInt() const {
  const double n = num();
  if (!(n == n)) return 0;  // NaN
  if (n >= 2147483647.0) return 2147483647;
  if (n <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(n);
}

char Value::typeLetter() const {
  switch (type_) {
    case Type::Character:
      return 'C';
    case Type::Numeric:
      return 'N';
    case Type::Logical:
      return 'L';
    case Type::Date:
      return 'D';
    case Type::Array:
      return 'A';
    case Type::Undefined:
      break;
  }
  return 'U';
}

bool Value::operator==(const Value& o) const {
  if (type_ != o.type_) return false;
  switch (type_) {
    case Type::Character:
      return str_ == o.str_;
    case Type::Numeric:
      return num_ == o.num_;
    case Type::Logical:
      return log_ == o.log_;
    case Type::Date:
      return date_ == o.date_;
    case Type::Array:
      return arr_ == o.arr_;
    case Type::Undefined:
      return true;
  }
  return false;
}

}  // namespace ql
