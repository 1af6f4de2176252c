#include "title/picture_source.h"

#include <charconv>
#include <sstream>
#include <vector>

#include "title/source_lines.h"
#include "title/title_font.h"

namespace ql::title {

namespace {

// Splits off the next blank-separated word of `rest`.
std::string_view nextWord(std::string_view& rest) {
  size_t start = rest.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    rest = {};
    return {};
  }
  rest.remove_prefix(start);
  size_t end = rest.find(' ');
  std::string_view word = rest.substr(0, end);
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
  return word;
}

class Drawer {
 public:
  Drawer(const std::vector<std::string_view>& lines, const std::string& name, CgaPicture& p)
      : lines_(lines), name_(name), picture_(p) {}

  db::Status run() {
    for (line_ = 0; line_ < lines_.size(); ++line_) {
      std::string_view rest = lines_[line_];
      std::string_view word = nextWord(rest);
      if (word.empty() || word.front() == '#') continue;
      bool ok = false;
      if (word == "background") {
        ok = numbers(rest, {{0, 15}}, &picture_.background) && noMore(rest);
      } else if (word == "palette") {
        ok = numbers(rest, {{0, 1}}, &picture_.palette) && noMore(rest);
      } else if (word == "bright") {
        ok = yesNo(rest, picture_.bright) && noMore(rest);
      } else if (word == "rect") {
        ok = rect(rest);
      } else if (word == "bitmap") {
        ok = bitmap(rest);
      } else if (word == "text") {
        ok = text(rest);
      } else {
        fail("unknown directive \"" + std::string(word) + "\"");
      }
      if (!ok) return db::Status::Corruption(error_);
    }
    return db::Status::Ok();
  }

 private:
  struct Range {
    int lo, hi;
  };

  bool fail(const std::string& message) {
    error_ = name_ + ":" + std::to_string(line_ + 1) + ": " + message;
    return false;
  }

  // Reads one number per range into consecutive `out` targets.
  template <typename... Out>
  bool numbers(std::string_view& rest, std::initializer_list<Range> ranges, Out*... out) {
    int* targets[] = {out...};
    size_t i = 0;
    for (const Range& r : ranges) {
      std::string_view word = nextWord(rest);
      int value = 0;
      auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
      if (word.empty() || ec != std::errc() || end != word.data() + word.size())
        return fail("expected a number, found \"" + std::string(word) + "\"");
      if (value < r.lo || value > r.hi)
        return fail("the number " + std::to_string(value) + " is not within " +
                    std::to_string(r.lo) + " to " + std::to_string(r.hi));
      *targets[i++] = value;
    }
    return true;
  }

  bool yesNo(std::string_view& rest, bool& out) {
    std::string_view word = nextWord(rest);
    if (word == "yes" || word == "no") {
      out = word == "yes";
      return true;
    }
    return fail("expected yes or no, found \"" + std::string(word) + "\"");
  }

  bool noMore(std::string_view rest) {
    std::string_view extra = nextWord(rest);
    return extra.empty() || fail("unexpected \"" + std::string(extra) + "\"");
  }

  bool fits(int x, int y, int w, int h) {
    if (x + w <= kCgaWidth && y + h <= kCgaHeight) return true;
    std::ostringstream m;
    m << "a drawing of " << w << " x " << h << " pixels at " << x << ", " << y
      << " does not fit the " << kCgaWidth << " x " << kCgaHeight << " picture";
    return fail(m.str());
  }

  void fill(int x, int y, int w, int h, int colour) {
    for (int row = y; row < y + h; ++row)
      for (int col = x; col < x + w; ++col)
        picture_.pixels[static_cast<size_t>(row) * kCgaWidth + col] = static_cast<uint8_t>(colour);
  }

  bool rect(std::string_view rest) {
    int x = 0, y = 0, w = 0, h = 0, c = 0;
    if (!numbers(rest,
                 {{0, kCgaWidth - 1}, {0, kCgaHeight - 1}, {1, kCgaWidth}, {1, kCgaHeight}, {0, 3}},
                 &x, &y, &w, &h, &c) ||
        !noMore(rest) || !fits(x, y, w, h))
      return false;
    fill(x, y, w, h, c);
    return true;
  }

  bool bitmap(std::string_view rest) {
    int x = 0, y = 0, s = 0, w = 0, h = 0;
    if (!numbers(rest,
                 {{0, kCgaWidth - 1}, {0, kCgaHeight - 1}, {1, 8}, {1, kCgaWidth}, {1, kCgaHeight}},
                 &x, &y, &s, &w, &h) ||
        !noMore(rest) || !fits(x, y, w * s, h * s))
      return false;
    const size_t first = line_;
    for (int row = 0; row < h; ++row) {
      ++line_;
      if (line_ >= lines_.size()) {
        line_ = first;
        return fail("the bitmap needs " + std::to_string(h) + " lines, the file ends before");
      }
      std::string_view pixels = lines_[line_];
      if (pixels.size() != static_cast<size_t>(w))
        return fail("a bitmap line must hold exactly " + std::to_string(w) + " pixels, not " +
                    std::to_string(pixels.size()));
      for (int col = 0; col < w; ++col) {
        const char p = pixels[col];
        if (p == '.') continue;
        if (p < '0' || p > '3') return fail(std::string("the pixel '") + p + "' is not . or 0-3");
        fill(x + col * s, y + row * s, s, s, p - '0');
      }
    }
    return true;
  }

  bool text(std::string_view rest) {
    int x = 0, y = 0, s = 0, c = 0;
    if (!numbers(rest, {{0, kCgaWidth - 1}, {0, kCgaHeight - 1}, {1, 8}, {0, 3}}, &x, &y, &s, &c))
      return false;
    // The text is everything after the single blank that ends the colour.
    if (!rest.empty()) rest.remove_prefix(1);
    if (rest.empty()) return fail("the text is missing");
    const int width = (static_cast<int>(rest.size()) * kGlyphAdvance - 1) * s;
    if (!fits(x, y, width, kGlyphHeight * s)) return false;
    for (size_t i = 0; i < rest.size(); ++i) {
      const GlyphRows* glyph = findGlyph(rest[i]);
      if (!glyph) return fail(std::string("the font has no character '") + rest[i] + "'");
      const int left = x + static_cast<int>(i) * kGlyphAdvance * s;
      for (int gy = 0; gy < kGlyphHeight; ++gy)
        for (int gx = 0; gx < kGlyphWidth; ++gx)
          if ((*glyph)[gy][gx] == '#') fill(left + gx * s, y + gy * s, s, s, c);
    }
    return true;
  }

  const std::vector<std::string_view>& lines_;
  const std::string& name_;
  CgaPicture& picture_;
  size_t line_ = 0;
  std::string error_;
};

}  // namespace

db::Status drawPictureSource(std::string_view source, const std::string& name,
                             CgaPicture& picture) {
  const std::vector<std::string_view> lines = splitLines(source);
  return Drawer(lines, name, picture).run();
}

}  // namespace ql::title
