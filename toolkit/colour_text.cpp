#include "toolkit/colour_text.h"

namespace ql {

namespace {

// The text from `from` up to (not including) the next "," or the end.
std::string upToComma(std::string_view k, size_t from) {
  std::string_view rest = k.substr(from);
  return std::string(rest.substr(0, rest.find(',')));
}

}  // namespace

std::string foregroundOf(std::string_view k) { return std::string(k.substr(0, k.find('/'))); }

std::string backgroundOf(std::string_view k) {
  const size_t slash = k.find('/');
  return slash == std::string_view::npos ? std::string() : upToComma(k, slash + 1);
}

std::string standardPairOf(std::string_view k) { return std::string(k.substr(0, k.find(','))); }

std::string enhancedPairOf(std::string_view k) {
  const size_t comma = k.find(',');
  if (comma == std::string_view::npos) return invertedPair(k);
  return upToComma(k, comma + 1);
}

std::string invertedPair(std::string_view pair) {
  return backgroundOf(pair) + "/" + foregroundOf(pair);
}

}  // namespace ql
