#include "platform/screen.h"

#include <algorithm>
#include <cctype>

#include "platform/text.h"

namespace ql {

Screen::Screen() {
  cells_.fill(Cell{});
  resetColour();
}

Cell Screen::at(int row, int col) const {
  if (!inside(row, col)) return Cell{};
  return cells_[row * kCols + col];
}

void Screen::put(int row, int col, Cell c) {
  if (!inside(row, col)) return;
  cells_[row * kCols + col] = c;
  ++generation_;
}

void Screen::setAttr(int row, int col, uint8_t attr) {
  if (!inside(row, col)) return;
  cells_[row * kCols + col].attr = attr;
  ++generation_;
}

void Screen::setColour(const ColourSetting& setting) { colour_ = colour_.overlaid(setting); }

void Screen::resetColour() { colour_ = "W/N,N/W,N/N,N/N,N/W"_colours; }

void Screen::write(int row, int col, std::string_view text, uint8_t attr) {
  if (row < 0 || row >= kRows) return;
  for (size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    if (c >= kCols) break;
    if (c < 0) continue;
    cells_[row * kCols + c] = Cell{static_cast<uint8_t>(text[i]), attr};
  }
  ++generation_;
  int end = col + static_cast<int>(text.size());
  curRow_ = row;
  curCol_ = std::clamp(end, 0, kCols - 1);
}

void Screen::writeWrapping(int row, int col, std::string_view text, uint8_t attr) {
  int pos = row * kCols + col;
  for (char ch : text) {
    if (pos >= 0 && pos < kRows * kCols) cells_[pos] = Cell{static_cast<uint8_t>(ch), attr};
    ++pos;
  }
  ++generation_;
  pos = std::clamp(pos, 0, kRows * kCols - 1);
  curRow_ = pos / kCols;
  curCol_ = pos % kCols;
}

void Screen::clear(int top, int left, int bottom, int right) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, kRows - 1);
  right = std::min(right, kCols - 1);
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) cells_[r * kCols + c] = Cell{' ', standardAttr()};
  ++generation_;
  if (inside(top, left)) {
    curRow_ = top;
    curCol_ = left;
  }
}

void Screen::clearAll() { clear(0, 0, kRows - 1, kCols - 1); }

void Screen::box(int top, int left, int bottom, int right, const FrameChars& f, uint8_t attr) {
  if (bottom < top || right < left) return;
  auto cell = [&](int r, int c, uint8_t ch) { put(r, c, Cell{ch, attr}); };
  for (int c = left + 1; c < right; ++c) {
    cell(top, c, f[1]);
    cell(bottom, c, f[5]);
  }
  for (int r = top + 1; r < bottom; ++r) {
    cell(r, left, f[7]);
    cell(r, right, f[3]);
  }
  cell(top, left, f[0]);
  cell(top, right, f[2]);
  cell(bottom, right, f[4]);
  cell(bottom, left, f[6]);
}

void Screen::scroll(int top, int left, int bottom, int right, int rows) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, kRows - 1);
  right = std::min(right, kCols - 1);
  if (top > bottom || left > right || rows == 0) return;
  int height = bottom - top + 1;
  const Cell blank{' ', standardAttr()};
  if (rows >= height || -rows >= height) {
    clear(top, left, bottom, right);
    return;
  }
  if (rows > 0) {
    for (int r = top; r <= bottom; ++r)
      for (int c = left; c <= right; ++c)
        cells_[r * kCols + c] = (r + rows <= bottom) ? cells_[(r + rows) * kCols + c] : blank;
  } else {
    int n = -rows;
    for (int r = bottom; r >= top; --r)
      for (int c = left; c <= right; ++c)
        cells_[r * kCols + c] = (r - n >= top) ? cells_[(r - n) * kCols + c] : blank;
  }
  ++generation_;
}

std::string Screen::save(int top, int left, int bottom, int right) const {
  std::string out;
  if (bottom < top || right < left) return out;
  out.reserve(static_cast<size_t>((bottom - top + 1) * (right - left + 1) * 2));
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      Cell cell = at(r, c);
      out.push_back(static_cast<char>(cell.ch));
      out.push_back(static_cast<char>(cell.attr));
    }
  return out;
}

void Screen::restore(int top, int left, int bottom, int right, std::string_view image) {
  if (bottom < top || right < left) return;
  size_t i = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c, i += 2) {
      if (i + 2 > image.size()) {  // a short image restores what it covers
        ++generation_;
        return;
      }
      if (inside(r, c))
        cells_[r * kCols + c] =
            Cell{static_cast<uint8_t>(image[i]), static_cast<uint8_t>(image[i + 1])};
    }
  ++generation_;
}

void Screen::restoreImage(std::string_view image) { restore(0, 0, kRows - 1, kCols - 1, image); }

void Screen::setSurround(Cell c) {
  if (c == surround_) return;
  surround_ = c;
  ++generation_;
}

void Screen::moveCursor(int row, int col) {
  curRow_ = std::clamp(row, 0, kRows - 1);
  curCol_ = std::clamp(col, 0, kCols - 1);
}

std::string Screen::text(int row, int left, int right) const {
  std::string out;
  for (int c = left; c <= right; ++c) out.push_back(static_cast<char>(at(row, c).ch));
  return out;
}

}  // namespace ql
