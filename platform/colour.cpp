#include "platform/colour.h"

#include <ostream>

namespace ql {

namespace {

constexpr std::array<const char*, 8> kLetters = {"N", "B", "G", "BG", "R", "RB", "GR", "W"};

const char* letters(Hue hue) { return kLetters[static_cast<size_t>(hue)]; }

}  // namespace

std::string ColourPair::text() const {
  std::string out = letters(fg_);
  if (bright_) out += '+';
  if (hasBackground_) {
    out += '/';
    out += letters(bg_);
  }
  if (blink_) out += '*';
  return out;
}

std::string ColourSetting::text() const {
  int last = -1;
  for (int place = 0; place < kPairs; ++place)
    if (has(place)) last = place;
  std::string out;
  for (int place = 0; place <= last; ++place) {
    if (place > 0) out += ',';
    if (has(place)) out += pairs_[static_cast<size_t>(place)].text();
  }
  return out;
}

std::ostream& operator<<(std::ostream& out, const ColourPair& pair) { return out << pair.text(); }

std::ostream& operator<<(std::ostream& out, const ColourSetting& setting) {
  return out << '"' << setting.text() << '"';
}

}  // namespace ql
