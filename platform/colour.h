// Colours as values.  A colour pair is a foreground and a background of the eight colours
// of the text screen, the foreground bright or not, the pair blinking or not; a colour
// setting is the screen's five pairs (standard, enhanced, border, background,
// unselected), each given or left as it is.
//
// Colours arrive as texts: "W+/B" (letters N B G R W adding up, "BG" cyan, "RB"
// magenta, "GR" brown; "+" bright; "*" blinking), "GR+" (a foreground alone, on black),
// "BG/N,N/BG" (a setting, pairs separated by commas, an empty one left as it is).  They
// are read once, where they come from (the configuration record, a help topic, a source
// file), by the one reader below; the program's own colours are literals checked when
// it is compiled ("W+/R"_pair, "BG/N,N/BG"_colours).
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace ql {

// The eight colours, by the value the attribute byte holds for them.
enum class Hue : uint8_t { Black, Blue, Green, Cyan, Red, Magenta, Brown, White };

class ColourPair {
 public:
  constexpr ColourPair() = default;  // white on black
  constexpr ColourPair(Hue foreground, Hue background, bool bright = false, bool blink = false)
      : fg_(foreground), bg_(background), bright_(bright), blink_(blink) {}
  // A foreground alone ("GR+"): on black, and written without a background.
  static constexpr ColourPair foregroundOnly(Hue foreground, bool bright = false,
                                             bool blink = false) {
    ColourPair p(foreground, Hue::Black, bright, blink);
    p.hasBackground_ = false;
    return p;
  }

  constexpr Hue foreground() const { return fg_; }
  constexpr Hue background() const { return bg_; }
  constexpr bool bright() const { return bright_; }
  constexpr bool blink() const { return blink_; }
  constexpr bool hasBackground() const { return hasBackground_; }

  // The screen's attribute byte: blink in bit 7, background in bits 4-6, bright in bit
  // 3, foreground in bits 0-2.
  constexpr uint8_t attribute() const {
    return static_cast<uint8_t>((blink_ ? 0x80 : 0) | static_cast<int>(bg_) << 4 |
                                (bright_ ? 0x08 : 0) | static_cast<int>(fg_));
  }
  // Foreground and background swapped, bright and blinking as they were ("BG/N" gives
  // "N/BG"; a foreground alone turns into that colour behind black).
  constexpr ColourPair inverted() const { return ColourPair(bg_, fg_, bright_, blink_); }
  // This pair's foreground, bright and blinking as it is, on the background of `other`.
  constexpr ColourPair onBackgroundOf(ColourPair other) const {
    return ColourPair(fg_, other.bg_, bright_, blink_);
  }

  // As a colour text is written: "BG+/B", "GR+", "N/W*".
  std::string text() const;

  constexpr bool operator==(const ColourPair&) const = default;

 private:
  Hue fg_ = Hue::White;
  Hue bg_ = Hue::Black;
  bool bright_ = false;
  bool blink_ = false;
  bool hasBackground_ = true;
};

class ColourSetting {
 public:
  static constexpr int kPairs = 5;
  enum Place { kStandard, kEnhanced, kBorder, kBackground, kUnselected };

  constexpr ColourSetting() = default;  // no pair given: the colours in effect stay
  // A pair alone is a setting of its standard pair.
  constexpr ColourSetting(ColourPair standard) { set(kStandard, standard); }
  constexpr ColourSetting(ColourPair standard, ColourPair enhanced) {
    set(kStandard, standard);
    set(kEnhanced, enhanced);
  }

  constexpr bool empty() const { return given_ == 0; }
  constexpr bool has(int place) const { return (given_ >> place & 1) != 0; }
  constexpr std::optional<ColourPair> pair(int place) const {
    return has(place) ? std::optional<ColourPair>(pairs_[static_cast<size_t>(place)])
                      : std::nullopt;
  }
  constexpr std::optional<ColourPair> standard() const { return pair(kStandard); }
  constexpr std::optional<ColourPair> enhanced() const { return pair(kEnhanced); }
  constexpr ColourSetting& set(int place, ColourPair p) {
    pairs_[static_cast<size_t>(place)] = p;
    given_ = static_cast<uint8_t>(given_ | 1 << place);
    return *this;
  }

  // The enhanced pair; without one, the standard pair inverted (black on black without
  // either), as a highlight is shown on a window of one pair.
  constexpr ColourPair enhancedOrInverted() const {
    if (has(kEnhanced)) return pairs_[kEnhanced];
    return has(kStandard) ? pairs_[kStandard].inverted() : ColourPair(Hue::Black, Hue::Black);
  }
  // The standard and enhanced pairs alone.
  constexpr ColourSetting firstTwo() const {
    ColourSetting out;
    for (int place : {kStandard, kEnhanced})
      if (has(place)) out.set(place, pairs_[static_cast<size_t>(place)]);
    return out;
  }
  // This setting with the pairs `over` gives put in place of its own.
  constexpr ColourSetting overlaid(const ColourSetting& over) const {
    ColourSetting out = *this;
    for (int place = 0; place < kPairs; ++place)
      if (over.has(place)) out.set(place, over.pairs_[static_cast<size_t>(place)]);
    return out;
  }

  // As a colour text is written: "BG/N,N/BG"; a pair not given is empty ("W/B,,,,N/W"),
  // and the text ends with the last pair given.
  std::string text() const;

  constexpr bool operator==(const ColourSetting& other) const {
    if (given_ != other.given_) return false;
    for (int place = 0; place < kPairs; ++place)
      if (has(place) &&
          !(pairs_[static_cast<size_t>(place)] == other.pairs_[static_cast<size_t>(place)]))
        return false;
    return true;
  }

 private:
  std::array<ColourPair, kPairs> pairs_{};
  uint8_t given_ = 0;
};

// --- the one reader of colour texts

// One pair as a text gives it, and whether it is written as a colour pair is: one or
// more colour letters, any "+" and "*", then optionally "/", one or more letters and
// any "+" and "*" (blanks around aside, letters in either case).  Whatever the text,
// the pair is what the screen makes of it: each part's letters add up to at most white,
// anything else in them counts as black, a "+" anywhere makes the foreground bright and
// a "*" anywhere makes the pair blink.  `given` is false for a text of blanks only.
struct ColourText {
  ColourPair pair;
  bool given = false;
  bool wellFormed = false;
};
constexpr ColourText readColourText(std::string_view text);

// A pair where the text must be one (a source file): nothing when it is not written as
// a colour pair.
constexpr std::optional<ColourPair> readColourPair(std::string_view text) {
  const ColourText read = readColourText(text);
  return read.given && read.wellFormed ? std::optional<ColourPair>(read.pair) : std::nullopt;
}

// A setting as stored data gives it (the configuration record, a help topic): up to
// five pairs separated by commas, each read as the screen reads it; an empty one is not
// given, and anything after the fifth is left out.
constexpr ColourSetting readColourSetting(std::string_view text);

// Whether `text` is written as a colour setting: every pair given well formed.
constexpr bool wellFormedColourSetting(std::string_view text);

// --- literals: the program's own colours, checked when it is compiled

consteval ColourPair operator""_pair(const char* text, size_t size) {
  const std::optional<ColourPair> p = readColourPair(std::string_view(text, size));
  if (!p) throw "not a colour pair";  // a compile error where the literal stands
  return *p;
}

consteval ColourSetting operator""_colours(const char* text, size_t size) {
  if (!wellFormedColourSetting(std::string_view(text, size))) throw "not a colour setting";
  return readColourSetting(std::string_view(text, size));
}

// For test messages and diagnostics: the colour text.
std::ostream& operator<<(std::ostream& out, const ColourPair& pair);
std::ostream& operator<<(std::ostream& out, const ColourSetting& setting);

// --- how the reader reads

namespace colour_text_detail {

constexpr int letterValue(char c) {
  switch (c) {
    case 'B':
    case 'b':
      return 1;
    case 'G':
    case 'g':
      return 2;
    case 'R':
    case 'r':
      return 4;
    case 'W':
    case 'w':
      return 7;
    case 'N':
    case 'n':
      return 0;
    default:
      return -1;  // not a colour letter
  }
}

constexpr std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

}  // namespace colour_text_detail

constexpr ColourText readColourText(std::string_view text) {
  using colour_text_detail::letterValue;
  text = colour_text_detail::trimmed(text);
  ColourText out;
  if (text.empty()) return out;
  out.given = true;
  int fg = 0, bg = 0, slashes = 0;
  int fgLetters = 0, bgLetters = 0;
  bool bright = false, blink = false, wellFormed = true;
  bool markSeen = false;  // a "+" or "*" ends the letters of a part
  for (char c : text) {
    if (c == '/') {
      ++slashes;
      markSeen = false;
      continue;
    }
    if (c == '+' || c == '*') {
      (c == '+' ? bright : blink) = true;
      markSeen = true;
      continue;
    }
    const int value = letterValue(c);
    if (value < 0 || markSeen) wellFormed = false;
    if (slashes == 0) {
      fg += value < 0 ? 0 : value;
      ++fgLetters;
    } else {
      bg += value < 0 ? 0 : value;
      ++bgLetters;
    }
  }
  if (fgLetters == 0 || slashes > 1 || (slashes == 1 && bgLetters == 0)) wellFormed = false;
  const Hue front = static_cast<Hue>(fg > 7 ? 7 : fg);
  const Hue back = static_cast<Hue>(bg > 7 ? 7 : bg);
  out.pair = slashes == 0 ? ColourPair::foregroundOnly(front, bright, blink)
                          : ColourPair(front, back, bright, blink);
  out.wellFormed = wellFormed;
  return out;
}

constexpr ColourSetting readColourSetting(std::string_view text) {
  ColourSetting out;
  for (int place = 0; place < ColourSetting::kPairs; ++place) {
    const size_t comma = text.find(',');
    const ColourText read = readColourText(text.substr(0, comma));
    if (read.given) out.set(place, read.pair);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return out;
}

constexpr bool wellFormedColourSetting(std::string_view text) {
  int pairs = 0;
  bool any = false;
  for (;;) {
    const size_t comma = text.find(',');
    const ColourText read = readColourText(text.substr(0, comma));
    if (read.given && !read.wellFormed) return false;
    any = any || read.given;
    if (++pairs > ColourSetting::kPairs) return false;
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return any;
}

}  // namespace ql
