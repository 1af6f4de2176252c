#include "toolkit/text_layout.h"

#include <algorithm>

namespace ql {

std::string centred(std::string_view text, int width) {
  const long room = static_cast<long>(width) - static_cast<long>(text.size());
  const size_t blanks = static_cast<size_t>(std::max(room / 2, 0L));
  std::string out(blanks, ' ');
  out += text;
  out.append(blanks, ' ');
  return out;
}

}  // namespace ql
