#include "toolkit/colour_picker.h"

#include <algorithm>
#include <string_view>

#include "db/memfile.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "toolkit/restore_guards.h"

namespace ql {

namespace {

constexpr uint8_t kCellChar = 234;  // the chart cell, shown in its own pair
constexpr uint8_t kMarkChar = 15;   // the selection mark, in the cell's pair blinking
constexpr ColourSetting kChartFrameColour = "w+/n"_colours;
constexpr const char* kCacheVariable = "KBOX";
constexpr size_t kChartImageSize = kChartWindowHeight * kChartWindowWidth * 2;
// A corner far off the screen draws nothing visible but must not overflow the
// arithmetic of the window's far corner.
constexpr int kCornerLimit = 1000;

// The eight colours in chart order, each plain and then bright as a foreground; each
// row leaves out the plain one that equals its background.
constexpr std::array<Hue, 8> kChartHues = {Hue::Black, Hue::White, Hue::Blue,    Hue::Green,
                                           Hue::Cyan,  Hue::Red,   Hue::Magenta, Hue::Brown};

// Row and column (1-based) of the mark in the chart.
struct ChartPos {
  int row = 1;
  int col = 1;
  int entry() const { return (row - 1) * kChartCols + col; }
};

// Where the mark starts: on the start pair when the chart holds it; otherwise on the
// first cell of the row of its background, or on the first cell when it has no plain
// background (none at all, or a blinking one).
ChartPos startPosition(const std::optional<ColourPair>& start) {
  if (!start) return {};
  const auto& chart = colourChart();
  for (int i = 0; i < kChartEntries; ++i) {
    if (chart[i] == *start) return {i / kChartCols + 1, i % kChartCols + 1};
  }
  if (!start->hasBackground() || start->blink()) return {};
  const auto& rows = colourChartBackgrounds();
  for (int r = 0; r < kChartRows; ++r) {
    if (rows[r] == start->background()) return {r + 1, 1};
  }
  return {};
}

// Moves the mark for one key, wrapping at the edges; other keys leave it.
void moveMark(ChartPos& p, int k) {
  switch (k) {
    case key::kUp:
      p.row = p.row == 1 ? kChartRows : p.row - 1;
      break;
    case key::kDown:
      p.row = p.row == kChartRows ? 1 : p.row + 1;
      break;
    case key::kLeft:
      p.col = p.col == 1 ? kChartCols : p.col - 1;
      break;
    case key::kRight:
      p.col = p.col == kChartCols ? 1 : p.col + 1;
      break;
    case key::kPgUp:
      p.row = 1;
      break;
    case key::kPgDn:
      p.row = kChartRows;
      break;
    case key::kHome:
      p.col = 1;
      break;
    case key::kEnd:
      p.col = kChartCols;
      break;
    case key::kCtrlHome:
      p = {1, 1};
      break;
    case key::kCtrlEnd:
      p = {kChartRows, kChartCols};
      break;
    default:
      break;
  }
}

// Draws the chart window: frame and legend in the colour in effect, each cell in its
// own pair.
void drawChart(Screen& s, Rect w) {
  s.clear(w.top, w.left, w.bottom, w.right);
  s.box(w.top, w.left, w.bottom, w.right, kDoubleFrame, s.standardAttr());
  s.say(w.bottom - 3, w.left + 2, std::string(" ") + "\x1B\x19\x18\x1A" + "  = Change ");
  s.say(w.bottom - 2, w.left + 2, " Enter = Select ");
  s.say(w.bottom - 1, w.left + 2, " Esc   = Cancel ");
  const auto& chart = colourChart();
  for (int i = 0; i < kChartEntries; ++i) {
    s.setColour(chart[i]);
    s.say(w.top + 1 + i / kChartCols, w.left + 2 + i % kChartCols,
          std::string(1, static_cast<char>(kCellChar)));
  }
}

// Shows the chart from the cache when it holds an image of the window's size;
// otherwise draws it and writes the cache anew.
void showChart(Screen& s, Rect w, const std::string& cachePath) {
  std::string image;
  if (db::restoreMemChar(cachePath, kCacheVariable, image).ok() &&
      image.size() == kChartImageSize) {
    s.restore(w.top, w.left, w.bottom, w.right, image);
    return;
  }
  drawChart(s, w);
  // A cache that cannot be written only costs the next call a redraw: nothing to tell.
  db::saveMemChar(cachePath, kCacheVariable, s.save(w.top, w.left, w.bottom, w.right))
      .ignoreError();
}

}  // namespace

const std::array<Hue, kChartRows>& colourChartBackgrounds() {
  static const std::array<Hue, kChartRows> rows = {
      Hue::Black, Hue::White, Hue::Blue, Hue::Green, Hue::Cyan, Hue::Red, Hue::Magenta, Hue::Brown};
  return rows;
}

const std::array<ColourPair, kChartEntries>& colourChart() {
  static const std::array<ColourPair, kChartEntries> chart = [] {
    std::array<ColourPair, kChartEntries> out;
    size_t n = 0;
    for (Hue bg : colourChartBackgrounds()) {
      for (Hue fg : kChartHues) {
        for (bool bright : {false, true}) {
          if (fg == bg && !bright) continue;
          out[n++] = ColourPair(fg, bg, bright);
        }
      }
    }
    return out;
  }();
  return chart;
}

ColourSetting pickColour(Console& console, const ColourPickerOptions& options) {
  const int top = std::clamp(options.top, -kCornerLimit, kCornerLimit);
  const int left = std::clamp(options.left, -kCornerLimit, kCornerLimit);
  const Rect w{top, left, top + kChartWindowHeight - 1, left + kChartWindowWidth - 1};
  const auto& pairs = colourChart();
  Screen& s = console.screen;

  const std::string screenUnder = s.save(w.top, w.left, w.bottom, w.right);
  ColourGuard colourGuard(s);
  CursorStateGuard cursorGuard(s);
  s.setCursorVisible(false);

  const bool chart = options.showChart;
  if (chart) {
    s.setColour(kChartFrameColour);
    showChart(s, w, options.cachePath);
  }

  ChartPos pos = startPosition(options.start.standard());

  auto preview = [&] {
    const ColourPair candidate = pairs[pos.entry() - 1];
    std::string chartImage;
    if (chart) chartImage = s.save(w.top, w.left, w.bottom, w.right);
    s.setColour(candidate);
    if (options.sample) options.sample(candidate);
    if (chart) {
      s.restore(w.top, w.left, w.bottom, w.right, chartImage);
      s.setColour(ColourPair(candidate.foreground(), candidate.background(), candidate.bright(),
                             /*blink=*/true));
      s.say(w.top + pos.row, w.left + pos.col + 1, std::string(1, static_cast<char>(kMarkChar)));
    }
  };

  preview();
  for (;;) {
    console.keyboard.clear();
    const int k = console.waitKey();
    if (chart) {
      s.setColour(pairs[pos.entry() - 1]);
      s.say(w.top + pos.row, w.left + pos.col + 1, std::string(1, static_cast<char>(kCellChar)));
    }
    if (k == key::kEsc || k == key::kEnter) {
      s.restore(w.top, w.left, w.bottom, w.right, screenUnder);
      return k == key::kEsc ? options.start : pairs[pos.entry() - 1];
    }
    moveMark(pos, k);
    preview();
  }
}

}  // namespace ql
