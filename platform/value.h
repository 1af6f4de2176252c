// A value of the program's dynamically typed language: character, numeric, logical,
// date, array, or undefined (a parameter that the caller left off, or a name that
// does not exist).  Arrays are shared by reference, as the language passes them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ql {

// A calendar date held as a Julian day number; 0 is the blank date ("  /  /  ").
struct Date {
  int32_t julian = 0;
  bool blank() const { return julian == 0; }
  bool operator==(const Date&) const = default;
};

class Value;
using Array = std::vector<Value>;

class Value {
 public:
  enum class Type { Undefined, Character, Numeric, Logical, Date, Array };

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
  Value(ql::Array a) : type_(Type::Array), arr_(std::make_shared<ql::Array>(std::move(a))) {}
  static Value array(size_t n) { return Value(ql::Array(n)); }

  Type type() const { return type_; }
  bool isUndefined() const { return type_ == Type::Undefined; }
  bool isChar() const { return type_ == Type::Character; }
  bool isNum() const { return type_ == Type::Numeric; }
  bool isLogical() const { return type_ == Type::Logical; }
  bool isDate() const { return type_ == Type::Date; }
  bool isArray() const { return type_ == Type::Array; }

  // Accessors return a neutral value when the type differs ("" / 0 / false / blank date /
  // an empty array), so a caller that checked nothing still cannot crash.
  const std::string& str() const;
  double num() const { return type_ == Type::Numeric ? num_ : 0.0; }
  // The whole part of a number; out-of-range values are clamped and NaN reads 0, so a
  // damaged field can never make the conversion undefined.
  int toInt() const;
  bool log() const { return type_ == Type::Logical && log_; }
  ql::Date date() const { return type_ == Type::Date ? date_ : ql::Date{}; }
  ql::Array& arr() const;

  // The one-letter type code the language reports: C N L D A U.
  char typeLetter() const;

  bool operator==(const Value& o) const;

 private:
  Type type_ = Type::Undefined;
  std::string str_;
  double num_ = 0;
  bool log_ = false;
  ql::Date date_{};
  std::shared_ptr<ql::Array> arr_;
};

}  // namespace ql
