// The colour picker: the user moves a mark over a chart of 120 colour pairs (eight
// background rows of fifteen foregrounds) with the cursor keys, while the caller's
// sample previews every candidate; Enter picks the pair under the mark, Esc gives the
// start colour back.  Without its chart the picker is a tool that cycles through the
// colours with a live sample.
//
// The chart window, once drawn, is kept as a screen image in a cache file (a memory
// file with one character variable KBOX) and shown from there on later calls.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/console.h"

namespace ql {

// Chart geometry: the window is 14 rows by 19 columns; 8 rows of 15 cells.
constexpr int kChartRows = 8;
constexpr int kChartCols = 15;
constexpr int kChartEntries = kChartRows * kChartCols;
constexpr int kChartWindowHeight = 14;
constexpr int kChartWindowWidth = 19;
constexpr const char* kChartCacheFile = "getcolor.mem";

// The chart's backgrounds, one per row: N W B G BG R RB GR.
const std::array<Hue, kChartRows>& colourChartBackgrounds();
// The 120 pairs, row by row ("N+/N", "W/N", ... "GR+/GR"): entry n (1-based) is
// element n - 1.
const std::array<ColourPair, kChartEntries>& colourChart();

struct ColourPickerOptions {
  int top = 1, left = 1;  // the chart window's top-left corner
  // The colour to start on; only its standard pair places the mark.
  ColourSetting start;
  // Draws the sample of a candidate.  When it runs, the candidate is the standard
  // pair of the colour setting in effect; the other pairs are as the caller left them.
  std::function<void(ColourPair candidate)> sample;
  bool showChart = true;
  std::string cachePath = kChartCacheFile;  // where the chart image is kept
};

// Returns the chart pair under the mark on Enter, the start colour on Esc.  On return
// the colour setting, the cursor state and the screen under the chart window are as
// they were.
ColourSetting pickColour(Console& console, const ColourPickerOptions& options);

}  // namespace ql
