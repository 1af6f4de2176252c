#include "views/sign_marks.h"

#include <algorithm>

#include "platform/text.h"

namespace ql {

bool SignMarks::contains(std::string_view number) const {
  const std::string key = trimRight(number);
  return std::find(numbers_.begin(), numbers_.end(), key) != numbers_.end();
}

void SignMarks::toggle(std::string_view number) {
  const std::string key = trimRight(number);
  if (key.empty()) return;
  auto it = std::find(numbers_.begin(), numbers_.end(), key);
  if (it == numbers_.end())
    numbers_.push_back(key);
  else
    numbers_.erase(it);
}

void SignMarks::assign(const std::vector<std::string>& numbers) {
  numbers_.clear();
  for (const std::string& n : numbers)
    if (!contains(n)) toggle(n);
}

void SignMarks::remove(std::string_view number) {
  const std::string key = trimRight(number);
  numbers_.erase(std::remove(numbers_.begin(), numbers_.end(), key), numbers_.end());
}

}  // namespace ql
