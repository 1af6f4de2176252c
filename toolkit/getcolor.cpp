#include "toolkit/getcolor.h"

#include <cctype>
#include <string_view>

#include "platform/db/memfile.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "toolkit/colour_strings.h"
#include "toolkit/default.h"
#include "toolkit/restore_guards.h"
#include "toolkit/whole_number.h"

namespace ql {

namespace {

constexpr uint8_t kCellChar = 234;  // the chart cell, shown in its own pair
constexpr uint8_t kMarkChar = 15;   // the selection mark, in the cell's pair blinking
constexpr const char* kChartFrameColour = "w+/n";
constexpr const char* kCacheVariable = "KBOX";
constexpr size_t kChartImageSize = kChartWindowHeight * kChartWindowWidth * 2;

// The sixteen foregrounds in chart order; each row leaves out the plain one that
// equals its background.
constexpr std::array<std::string_view, 16> kForegrounds = {
    "N", "N+", "W", "W+", "B", "B+", "G", "G+", "BG", "BG+", "R", "R+", "RB", "RB+", "GR", "GR+"};

// A corner far off the screen draws nothing visible but must not overflow the
// arithmetic of the window's far corner.
int corner(const Value& passed) {
  return wholeNumber(DEFAULT_(passed, Value(1)).num(), -1000, 1000);
}

// Row and column (1-based) of the mark in the chart.
struct ChartPos {
  int row = 1;
  int col = 1;
  int entry() const { return (row - 1) * kChartCols + col; }
};

// Where the mark starts for `startco`: on its standard pair when the chart holds it
// (compared as exact comparison does, trailing blanks aside); otherwise on the first
// cell of the row of its background, or on the first cell when that background is
// not a chart row either.  Never outside the chart.
ChartPos startPosition(Runtime& rt, std::string_view startco) {
  const std::string pair = trimRight(STDCOLOR_(rt, upperCase(startco)));
  const auto& chart = colourChart();
  for (int i = 0; i < kChartEntries; ++i) {
    if (chart[i] == pair) return {i / kChartCols + 1, i % kChartCols + 1};
  }
  const std::string bg = trimRight(BGCOLOR_(rt, pair));
  const auto& rows = colourChartBackgrounds();
  for (int r = 0; r < kChartRows; ++r) {
    if (rows[r] == bg) return {r + 1, 1};
  }
  return {};
}

// Moves the mark for one key; keys without a meaning leave it where it is.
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

std::string cachePath(Runtime& rt) {
  std::string dir = rt.db.directory();
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir + kChartCacheFile;
}

// Draws the chart window cell by cell in the current screen colour for the frame and
// legend, each cell in its own pair.
void drawChart(Runtime& rt, int tr, int lc, int br, int rc) {
  Screen& s = rt.screen;
  s.clear(tr, lc, br, rc);
  s.box(tr, lc, br, rc, kDoubleFrame, s.standardAttr());
  s.say(br - 3, lc + 2, std::string(" ") + "\x1B\x19\x18\x1A" + "  = Change ");
  s.say(br - 2, lc + 2, " Enter = Select ");
  s.say(br - 1, lc + 2, " Esc   = Cancel ");
  const auto& chart = colourChart();
  for (int i = 0; i < kChartEntries; ++i) {
    s.setColour(chart[i]);
    s.say(tr + 1 + i / kChartCols, lc + 2 + i % kChartCols,
          std::string(1, static_cast<char>(kCellChar)));
  }
}

// Shows the chart from the cache when it holds an image of the window's size;
// otherwise draws it and writes the cache anew.  A cache that cannot be written only
// costs the next call a redraw.
void showChart(Runtime& rt, int tr, int lc, int br, int rc) {
  const std::string path = cachePath(rt);
  std::string image;
  if (db::restoreMemChar(path, kCacheVariable, image).ok() && image.size() == kChartImageSize) {
    rt.screen.restore(tr, lc, br, rc, image);
    return;
  }
  drawChart(rt, tr, lc, br, rc);
  (void)db::saveMemChar(path, kCacheVariable, rt.screen.save(tr, lc, br, rc));
}

}  // namespace

const std::array<std::string, kChartRows>& colourChartBackgrounds() {
  static const std::array<std::string, kChartRows> rows = {"N",  "W", "B",  "G",
                                                           "BG", "R", "RB", "GR"};
  return rows;
}

const std::array<std::string, kChartEntries>& colourChart() {
  static const std::array<std::string, kChartEntries> chart = [] {
    std::array<std::string, kChartEntries> out;
    size_t n = 0;
    for (const std::string& bg : colourChartBackgrounds()) {
      for (std::string_view fg : kForegrounds) {
        if (fg == bg) continue;
        out[n++] = std::string(fg) + "/" + bg;
      }
    }
    return out;
  }();
  return chart;
}

std::string GETCOLOR_(Runtime& rt, const Value& trArg, const Value& lcArg, const Value& startco,
                      const Value& exitproc, const Value& chartArg) {
  const int tr = corner(trArg);
  const int lc = corner(lcArg);
  const bool chart = DEFAULT_(chartArg, Value(true)).log();
  const int br = tr + kChartWindowHeight - 1;
  const int rc = lc + kChartWindowWidth - 1;
  const auto& pairs = colourChart();
  Screen& s = rt.screen;

  const std::string oldScreen = s.save(tr, lc, br, rc);
  ColourGuard colourGuard(rt);
  ValueGuard<bool> exactGuard(rt.settings.exact);
  CursorStateGuard cursorGuard(rt);
  rt.settings.exact = true;
  s.setCursorVisible(false);

  if (chart) {
    s.setColour(kChartFrameColour);
    showChart(rt, tr, lc, br, rc);
  }

  const std::string start = upperCase(startco.str());
  ChartPos pos = startPosition(rt, start);
  const std::string procName = exitproc.isChar() ? exitproc.str() : std::string();

  auto preview = [&] {
    const std::string& candidate = pairs[pos.entry() - 1];
    std::string kbox;
    if (chart) kbox = s.save(tr, lc, br, rc);
    s.setColour(candidate);
    if (!procName.empty()) rt.env.call(rt, procName);
    if (chart) {
      s.restore(tr, lc, br, rc, kbox);
      s.setColour(candidate + "*");
      s.say(tr + pos.row, lc + pos.col + 1, std::string(1, static_cast<char>(kMarkChar)));
    }
  };

  preview();
  for (;;) {
    rt.keyboard.clear();
    const int k = rt.waitKey();
    if (chart) {
      s.setColour(pairs[pos.entry() - 1]);
      s.say(tr + pos.row, lc + pos.col + 1, std::string(1, static_cast<char>(kCellChar)));
    }
    if (k == key::kEsc || k == key::kEnter) {
      s.restore(tr, lc, br, rc, oldScreen);
      return k == key::kEsc ? start : pairs[pos.entry() - 1];
    }
    moveMark(pos, k);
    preview();
  }
}

}  // namespace ql
