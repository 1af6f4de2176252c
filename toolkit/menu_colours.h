// The colours a menu derives from its colour setting and hot-key colour at
// the start of every menu.  Example for colours "B/BG,W/B" and hotColours "GR+":
//   hotForeground "GR+", bar "W/B", barBackground "B", hotOnBar "GR+/B",
//   normal "B/BG", normalBackground "BG", hotOffBar "GR+/BG".
#pragma once

#include <string>
#include <string_view>

namespace ql {

struct MenuColours {
  std::string hotForeground;     // of hotColours: before "/" (else 3 characters), before ","
  std::string bar;               // the pair after colours' first "," (at most 7 characters)
  std::string barBackground;     // 3 characters after the bar's "/", cut at "/" or ","
  std::string hotOnBar;          // hotForeground + "/" + barBackground
  std::string normal;            // colours up to its first "," (or its first 7 characters)
  std::string normalBackground;  // 3 characters after colours' first "/", cut at "/" or ","
  std::string hotOffBar;         // hotForeground + "/" + normalBackground
  std::string unselectable;      // the 7 characters after colours' first ",,,"; without
                                 // one, the normal colour (unselectable items then differ
                                 // only by having no hot letter)
};

MenuColours deriveMenuColours(std::string_view colours, std::string_view hotColours);

}  // namespace ql
