// The signs the user marked in the symptom list, to look at together: kept for the
// session only, by the signs' numbers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ql {

class SignMarks {
 public:
  bool contains(std::string_view number) const;
  // Marks the sign, or unmarks it when it was marked.
  void toggle(std::string_view number);
  void remove(std::string_view number);
  void clear() { numbers_.clear(); }
  // The marks become exactly `numbers` (each once, in their order): the signs a
  // description chose.
  void assign(const std::vector<std::string>& numbers);
  size_t size() const { return numbers_.size(); }
  bool empty() const { return numbers_.empty(); }
  // In the order they were marked.
  const std::vector<std::string>& numbers() const { return numbers_; }

 private:
  std::vector<std::string> numbers_;
};

}  // namespace ql
