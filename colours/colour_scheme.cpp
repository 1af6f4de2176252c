#include "colours/colour_scheme.h"

#include "kb/schema.h"
#include "platform/text.h"
#include "toolkit/colour_text.h"

namespace ql {

const std::string* ColourScheme::named(std::string_view name) const {
  const std::string key = nameKey(name);
  namespace named = kb::scheme_colour;
  if (key == named::kTile) return &tile;
  if (key == named::kMenu) return &menu;
  if (key == named::kHotKeys) return &hotKeys;
  if (key == named::kSymptoms) return &symptoms;
  if (key == named::kAilments) return &ailments;
  if (key == named::kDialog) return &dialog;
  if (key == named::kHelp) return &help;
  return nullptr;
}

const std::array<std::string, kColourElements>& elementFieldNames() {
  static const std::array<std::string, kColourElements> names = [] {
    std::array<std::string, kColourElements> out;
    for (int i = 0; i < kColourElements; ++i) out[i] = kb::Config::kColours[i];
    return out;
  }();
  return names;
}

const ElementColours& defaultElementColours() {
  static const ElementColours colours = [] {
    ElementColours out;
    for (int i = 0; i < kColourElements; ++i) out[i] = kb::Config::kDefaultColours[i];
    return out;
  }();
  return colours;
}

const ElementColours& monochromeElementColours() {
  static const ElementColours colours = {"W/N", "W/N", "N/W", "W+",  "W/N",
                                         "N/W", "N/W", "W/N", "N/W", "W/N"};
  return colours;
}

ColourScheme composeScheme(const ElementColours& e) {
  std::array<std::string, kColourElements> t;
  for (int i = 0; i < kColourElements; ++i) t[i] = trimRight(e[i]);
  ColourScheme s;
  s.tile = t[0] + "," + invertedPair(t[0]);
  s.menu = t[1] + "," + t[2];
  s.hotKeys = t[3];
  s.symptoms = t[4] + "," + t[5];
  s.ailments = t[6] + "," + t[7];
  s.dialog = t[8];
  s.help = t[9];
  return withDerivedColours(std::move(s));
}

namespace {

// The first foreground of `candidates` that differs from both colours of `pair`, so text
// in it stands out from the window's own text; the background is the pair's.  When none
// does, the window's colours turned round.
std::string standingOut(const std::string& pair, std::initializer_list<const char*> candidates) {
  const std::string fg = upperCase(trimRight(foregroundOf(pair)));
  std::string bg = upperCase(trimRight(backgroundOf(pair)));
  if (bg.empty()) bg = "N";
  auto plain = [](std::string c) {
    while (!c.empty() && (c.back() == '+' || c.back() == '*')) c.pop_back();
    return c;
  };
  for (const char* candidate : candidates) {
    if (candidate != fg && plain(candidate) != plain(bg)) return std::string(candidate) + "/" + bg;
  }
  return plain(bg) + "/" + (fg.empty() ? std::string("W") : plain(fg));
}

bool blackAndWhite(const std::string& pair) {
  for (char c : upperCase(pair))
    if (c == 'R' || c == 'G' || c == 'B') return false;
  return true;
}

}  // namespace

ColourScheme withDerivedColours(ColourScheme s) {
  const std::string window = standardPairOf(s.symptoms);
  const bool mono = blackAndWhite(s.symptoms);
  s.emergency = mono ? standingOut(window, {"W+", "N"}) : standingOut(window, {"GR+", "R+", "W+"});
  s.marked = mono ? standingOut(window, {"W+", "N"}) : standingOut(window, {"W+", "GR+", "BG+"});
  s.alert = mono ? "N/W" : "W+/R";
  return s;
}

const ColourScheme& builtinColourScheme() {
  static const ColourScheme s = withDerivedColours(
      {"BG/N,N/BG", "B/BG,W/B", "GR+", "BG+/B,W+/R", "B/BG,R/W", "B/W", "BG/N,B/W"});
  return s;
}

const ColourScheme& builtinMonochromeScheme() {
  static const ColourScheme s =
      withDerivedColours({"W/N,N/W", "W/N,N/W", "W+", "W/N,N/W", "N/W,W/N", "N/W", "W/N,N/W"});
  return s;
}

ElementColours readElementColours(const db::WorkArea& area) {
  ElementColours out;
  const auto& names = elementFieldNames();
  for (int i = 0; i < kColourElements; ++i) out[i] = trimRight(area.field(names[i]).str());
  return out;
}

}  // namespace ql
