// One value of a table field or of a key expression: character, numeric, logical or
// date; undefined where there is none (an unknown field, a record past the end).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace ql {

// A calendar date held as a Julian day number; 0 is the blank date ("  /  /  ").
struct Date {
  int32_t julian = 0;
  bool blank() const { return julian == 0; }
  bool operator==(const Date&) const = default;
};

class Value {
 public:
  enum class Type { Undefined, Character, Numeric, Logical, Date };

  Value() = default;
  Value(const char* s) : type_(Type::Character), str_(s) {}
  Value(std::string s) : type_(Type::Character), str_(std::move(s)) {}
  Value(std::string_view s) : type_(Type::Character), str_(s) {}
  Value(double n) : type_(Type::Numeric), num_(n) {}
  Value(int n) : type_(Type::Numeric), num_(n) {}
  Value(long n) : type_(Type::Numeric), num_(static_cast<double>(n)) {}
  Value(unsigned n) : type_(Type::Numeric), num_(n) {}
  // Only a real bool becomes a logical (no pointer or int sneaks in).
  template <typename B, typename = std::enable_if_t<std::is_same_v<B, bool>>>
  Value(B b) : type_(Type::Logical), log_(b) {}
  Value(ql::Date d) : type_(Type::Date), date_(d) {}

  Type type() const { return type_; }
  bool isUndefined() const { return type_ == Type::Undefined; }
  bool isChar() const { return type_ == Type::Character; }
  bool isNum() const { return type_ == Type::Numeric; }
  bool isLogical() const { return type_ == Type::Logical; }
  bool isDate() const { return type_ == Type::Date; }

  // Accessors return a neutral value when the type differs ("" / 0 / false / blank date),
  // so a caller that checked nothing still cannot crash.
  const std::string& str() const;
  double num() const { return type_ == Type::Numeric ? num_ : 0.0; }
  // The whole part of a number; out-of-range values are clamped and NaN reads 0, so a
  // damaged field can never make the conversion undefined.
  int toInt() const;
  bool log() const { return type_ == Type::Logical && log_; }
  ql::Date date() const { return type_ == Type::Date ? date_ : ql::Date{}; }

  bool operator==(const Value& o) const;

 private:
  Type type_ = Type::Undefined;
  std::string str_;
  double num_ = 0;
  bool log_ = false;
  ql::Date date_{};
};

}  // namespace ql
