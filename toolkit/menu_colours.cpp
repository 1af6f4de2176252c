#include "toolkit/menu_colours.h"

namespace ql {

namespace {

constexpr auto npos = std::string_view::npos;

// Before the first `sep`, or the first `fallback` characters when there is none.
std::string_view beforeOr(std::string_view s, char sep, size_t fallback) {
  const size_t p = s.find(sep);
  return p == npos ? s.substr(0, fallback) : s.substr(0, p);
}

// A background: the 3 characters after the first "/" (the first 3 without one), cut
// before a further "/" or ",".
std::string backgroundOf(std::string_view pair) {
  const size_t slash = pair.find('/');
  std::string_view bg = slash == npos ? pair.substr(0, 3) : pair.substr(slash + 1, 3);
  return std::string(bg.substr(0, bg.find_first_of("/,")));
}

}  // namespace

MenuColours deriveMenuColours(std::string_view colours, std::string_view hotColours) {
  MenuColours c;
  c.hotForeground = std::string(beforeOr(beforeOr(hotColours, '/', 3), ',', 3));

  const size_t comma = colours.find(',');
  if (comma == npos) {
    c.bar = std::string(colours.substr(0, 7));
  } else {
    std::string_view bar = colours.substr(comma + 1, 7);
    c.bar = std::string(bar.substr(0, bar.find(',')));
  }
  c.barBackground = backgroundOf(c.bar);
  c.hotOnBar = c.hotForeground + "/" + c.barBackground;

  c.normal = std::string(beforeOr(colours, ',', 7));
  c.normalBackground = backgroundOf(colours);
  c.hotOffBar = c.hotForeground + "/" + c.normalBackground;

  const size_t empties = colours.find(",,,");
  c.unselectable = empties == npos ? c.normal : std::string(colours.substr(empties + 3, 7));
  return c;
}

}  // namespace ql
