// The colours a menu derives from its colour setting and hot-key colour at
// the start of every menu.  Example for kolor "B/BG,W/B" and hotkolor "GR+":
//   hotForeground "GR+", bar "W/B", barBackground "B", hotOnBar "GR+/B",
//   normal "B/BG", normalBackground "BG", hotOffBar "GR+/BG".
#pragma once

#include <string>
#include <string_view>

namespace ql {

struct MenuColours {
  std::string hotForeground;     // of hotkolor: before "/" (else 3 characters), before ","
  std::string bar;               // the pair after kolor's first "," (at most 7 characters)
  std::string barBackground;     // 3 characters after the bar's "/", cut at "/" or ","
  std::string hotOnBar;          // hotForeground + "/" + barBackground
  std::string normal;            // kolor up to its first "," (or its first 7 characters)
  std::string normalBackground;  // 3 characters after kolor's first "/", cut at "/" or ","
  std::string hotOffBar;         // hotForeground + "/" + normalBackground
  std::string unselectable;      // the 7 characters after kolor's first ",,,"; without
                                 // one, the normal colour (unselectable items then differ
                                 // only by having no hot letter)
};

MenuColours deriveMenuColours(std::string_view kolor, std::string_view hotkolor);

}  // namespace ql
