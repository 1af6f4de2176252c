#include "db/value.h"

namespace ql {

const std::string& Value::str() const {
  static const std::string kEmpty;
  return type_ == Type::Character ? str_ : kEmpty;
}

int Value::toInt() const {
  const double n = num();
  if (!(n == n)) return 0;  // NaN
  if (n >= 2147483647.0) return 2147483647;
  if (n <= -2147483648.0) return -2147483647 - 1;
  return static_cast<int>(n);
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
    case Type::Undefined:
      return true;
  }
  return false;
}

}  // namespace ql
