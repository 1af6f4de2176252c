#include "toolkit/lpad0.h"

namespace ql {

std::string LPAD0_(Runtime&, std::string_view trimfld, int length) {
  while (!trimfld.empty() && trimfld.front() == ' ') trimfld.remove_prefix(1);
  const std::string padded = std::string(10, '0') + std::string(trimfld);
  if (length <= 0) return {};
  const size_t n = static_cast<size_t>(length);
  return n >= padded.size() ? padded : padded.substr(padded.size() - n);
}

}  // namespace ql
