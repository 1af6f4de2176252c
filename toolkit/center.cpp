#include "toolkit/center.h"

#include "toolkit/default.h"
#include "toolkit/whole_number.h"

namespace ql {

std::string CENTER_(Runtime&, std::string_view text, const Value& length) {
  const double width = DEFAULT_(length, Value(80)).num();
  // Texts of the language hold at most 64K; a larger width is no real request.
  const int blanks = wholeNumber((width - static_cast<double>(text.size())) / 2, 0, 65535);
  std::string pad(static_cast<size_t>(blanks), ' ');
  return pad + std::string(text) + pad;
}

}  // namespace ql
