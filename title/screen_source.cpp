#include "title/screen_source.h"

#include <array>
#include <vector>

#include "platform/cp437.h"
#include "platform/screen.h"
#include "title/source_lines.h"

namespace ql::title {

namespace {

db::Status fault(const std::string& name, size_t line, const std::string& message) {
  return db::Status::Corruption(name + ":" + std::to_string(line) + ": " + message);
}

// Decodes one UTF-8 sequence from the front of `s`; false on a malformed one.
bool nextCodePoint(std::string_view& s, char32_t& cp) {
  const auto b0 = static_cast<unsigned char>(s[0]);
  size_t len = b0 < 0x80             ? 1
               : (b0 & 0xE0) == 0xC0 ? 2
               : (b0 & 0xF0) == 0xE0 ? 3
               : (b0 & 0xF8) == 0xF0 ? 4
                                     : 0;
  if (len == 0 || len > s.size()) return false;
  cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (size_t i = 1; i < len; ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if ((b & 0xC0) != 0x80) return false;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms would let two spellings mean one character.
  static constexpr char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[len] || cp > 0x10FFFF) return false;
  s.remove_prefix(len);
  return true;
}

db::Status readCharacters(std::string_view text, const std::string& name, std::string& image) {
  std::vector<std::string_view> lines = splitLines(text);
  if (lines.size() != static_cast<size_t>(kRows))
    return fault(name, lines.size(),
                 "the screen must have exactly " + std::to_string(kRows) + " lines, not " +
                     std::to_string(lines.size()));
  for (size_t row = 0; row < lines.size(); ++row) {
    std::string_view rest = lines[row];
    size_t col = 0;
    while (!rest.empty()) {
      char32_t cp = 0;
      if (!nextCodePoint(rest, cp)) return fault(name, row + 1, "the line is not valid UTF-8");
      const int byte = cp437::fromUnicode(cp);
      if (byte < 0)
        return fault(name, row + 1,
                     "character " + std::to_string(col + 1) + " has no equal in code page 437");
      if (col == static_cast<size_t>(kCols))
        return fault(name, row + 1,
                     "the line is longer than " + std::to_string(kCols) + " characters");
      image[(row * kCols + col) * 2] = static_cast<char>(byte);
      ++col;
    }
  }
  return db::Status::Ok();
}

db::Status readColours(std::string_view text, const std::string& name, std::string& image) {
  const std::vector<std::string_view> lines = splitLines(text);
  std::array<int, 256> attribute;
  attribute.fill(-1);
  size_t i = 0;
  for (; i < lines.size(); ++i) {
    std::string_view line = lines[i];
    const size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos || line[first] == '#') continue;
    line.remove_prefix(first);
    if (line == "map") break;
    const auto key = static_cast<unsigned char>(line[0]);
    const size_t eq = line.find('=');
    std::string_view pair = eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    while (!pair.empty() && pair.back() == ' ') pair.remove_suffix(1);
    if (key <= ' ' || key > '~' || eq == std::string_view::npos ||
        line.substr(1, eq - 1).find_first_not_of(' ') != std::string_view::npos)
      return fault(name, i + 1,
                   "expected \"K = PAIR\" with one printable key character, or \"map\"");
    const std::optional<ColourPair> colour = readColourPair(pair);
    if (!colour)
      return fault(name, i + 1, "\"" + std::string(pair) + "\" is not a colour pair such as GR+/B");
    if (attribute[key] >= 0)
      return fault(name, i + 1, std::string("the key '") + line[0] + "' is given twice");
    attribute[key] = colour->attribute();
  }
  if (i == lines.size()) return fault(name, lines.size(), "the line \"map\" is missing");
  const size_t mapStart = i + 1;
  if (lines.size() - mapStart != static_cast<size_t>(kRows))
    return fault(name, i + 1,
                 "the map must have exactly " + std::to_string(kRows) + " lines, not " +
                     std::to_string(lines.size() - mapStart));
  for (size_t row = 0; row < static_cast<size_t>(kRows); ++row) {
    std::string_view keys = lines[mapStart + row];
    if (keys.size() != static_cast<size_t>(kCols))
      return fault(name, mapStart + row + 1,
                   "a map line must hold exactly " + std::to_string(kCols) + " keys, not " +
                       std::to_string(keys.size()));
    for (size_t col = 0; col < keys.size(); ++col) {
      const int attr = attribute[static_cast<unsigned char>(keys[col])];
      if (attr < 0)
        return fault(name, mapStart + row + 1,
                     std::string("the key '") + keys[col] + "' has no colour");
      image[(row * kCols + col) * 2 + 1] = static_cast<char>(attr);
    }
  }
  return db::Status::Ok();
}

}  // namespace

db::Status buildScreenImage(std::string_view screenText, const std::string& screenName,
                            std::string_view colourText, const std::string& colourName,
                            std::string& image) {
  // Cells the text leaves out (short lines) are blanks; every cell gets its colour.
  std::string built(kScreenImageSize, '\0');
  for (size_t cell = 0; cell < built.size(); cell += 2) built[cell] = ' ';
  db::Status st = readCharacters(screenText, screenName, built);
  if (st.ok()) st = readColours(colourText, colourName, built);
  if (st.ok()) image = std::move(built);
  return st;
}

}  // namespace ql::title
