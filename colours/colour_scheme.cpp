#include "colours/colour_scheme.h"

#include "kb/schema.h"
#include "platform/text.h"

namespace ql {

const ColourSetting* ColourScheme::named(std::string_view name) const {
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
  static const ElementColours colours = {"W/N"_pair, "W/N"_pair, "N/W"_pair, "W+"_pair,
                                         "W/N"_pair, "N/W"_pair, "N/W"_pair, "W/N"_pair,
                                         "N/W"_pair, "W/N"_pair};
  return colours;
}

namespace {

// A setting of the pairs given, in their places from the standard one on.
ColourSetting settingOf(std::initializer_list<ElementColour> pairs) {
  ColourSetting out;
  int place = 0;
  for (const ElementColour& p : pairs) {
    if (p) out.set(place, *p);
    ++place;
  }
  return out;
}

}  // namespace

ColourScheme composeScheme(const ElementColours& e) {
  ColourScheme s;
  // The tile's enhanced pair is its standard pair turned round; a blank background
  // element turns round into black on black.
  s.tile = settingOf({e[0], e[0] ? e[0]->inverted() : ColourPair(Hue::Black, Hue::Black)});
  s.menu = settingOf({e[1], e[2]});
  s.hotKeys = settingOf({e[3]});
  s.symptoms = settingOf({e[4], e[5]});
  s.ailments = settingOf({e[6], e[7]});
  s.dialog = settingOf({e[8]});
  s.help = settingOf({e[9]});
  return withDerivedColours(std::move(s));
}

namespace {

// A foreground to write in: a colour, bright or not.
struct Ink {
  Hue hue;
  bool bright;
};

// The first foreground of `candidates` that differs from the window's own (colour and
// brightness) and from the colour of its background, on that background, so text in it
// stands out from the window's own text.  When none does, the window's colours turned
// round, plain.
ColourPair standingOut(const std::optional<ColourPair>& window,
                       std::initializer_list<Ink> candidates) {
  const Hue bg = window && window->hasBackground() ? window->background() : Hue::Black;
  for (const Ink& ink : candidates) {
    const bool sameAsText =
        window && ink.hue == window->foreground() && ink.bright == window->bright();
    if (!sameAsText && ink.hue != bg) return ColourPair(ink.hue, bg, ink.bright);
  }
  return ColourPair(bg, window ? window->foreground() : Hue::White);
}

bool blackOrWhite(Hue hue) { return hue == Hue::Black || hue == Hue::White; }

// Whether every pair the setting gives is black and white only.
bool blackAndWhite(const ColourSetting& setting) {
  for (int place = 0; place < ColourSetting::kPairs; ++place) {
    const std::optional<ColourPair> p = setting.pair(place);
    if (p && (!blackOrWhite(p->foreground()) || !blackOrWhite(p->background()))) return false;
  }
  return true;
}

}  // namespace

ColourScheme withDerivedColours(ColourScheme s) {
  const std::optional<ColourPair> window = s.symptoms.standard();
  const Ink brightWhite{Hue::White, true}, black{Hue::Black, false};
  const Ink brightYellow{Hue::Brown, true}, brightRed{Hue::Red, true}, brightCyan{Hue::Cyan, true};
  const bool mono = blackAndWhite(s.symptoms);
  s.emergency = mono ? standingOut(window, {brightWhite, black})
                     : standingOut(window, {brightYellow, brightRed, brightWhite});
  s.marked = mono ? standingOut(window, {brightWhite, black})
                  : standingOut(window, {brightWhite, brightYellow, brightCyan});
  s.alert = mono ? "N/W"_pair : "W+/R"_pair;
  return s;
}

const ColourScheme& builtinColourScheme() {
  static const ColourScheme s = withDerivedColours(
      {"BG/N,N/BG"_colours, "B/BG,W/B"_colours, "GR+"_colours, "BG+/B,W+/R"_colours,
       "B/BG,R/W"_colours, "B/W"_colours, "BG/N,B/W"_colours});
  return s;
}

const ColourScheme& builtinMonochromeScheme() {
  static const ColourScheme s =
      withDerivedColours({"W/N,N/W"_colours, "W/N,N/W"_colours, "W+"_colours, "W/N,N/W"_colours,
                          "N/W,W/N"_colours, "N/W"_colours, "W/N,N/W"_colours});
  return s;
}

ElementColours readElementColours(const db::WorkArea& area) {
  ElementColours out;
  const auto& names = elementFieldNames();
  // A field holds one pair; should another tool have stored more, the first counts.
  for (int i = 0; i < kColourElements; ++i)
    out[i] = readColourSetting(area.field(names[i]).str()).standard();
  return out;
}

std::string elementText(const ElementColour& colour) { return colour ? colour->text() : ""; }

}  // namespace ql
