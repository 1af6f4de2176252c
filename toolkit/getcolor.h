// GETCOLOR_: the interactive colour picker.  The user moves a mark over a chart of
// 120 colour pairs (eight background rows of fifteen foregrounds) with the cursor
// keys, while a procedure named by the caller previews every candidate; Enter picks
// the pair under the mark, Esc gives the start colour back.
//
// The chart window, once drawn, is kept as a screen image in the memory file
// "getcolor.mem" (one character variable KBOX) in the working directory and shown
// from there on later calls.
#pragma once

#include <array>
#include <string>

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// Chart geometry: the window is 14 rows by 19 columns; 8 rows of 15 cells.
constexpr int kChartRows = 8;
constexpr int kChartCols = 15;
constexpr int kChartEntries = kChartRows * kChartCols;
constexpr int kChartWindowHeight = 14;
constexpr int kChartWindowWidth = 19;
constexpr const char* kChartCacheFile = "getcolor.mem";

// The chart's background letters, one per row: N W B G BG R RB GR.
const std::array<std::string, kChartRows>& colourChartBackgrounds();
// The 120 pairs, row by row, upper case ("N+/N", "W/N", ... "GR+/GR"): entry n
// (1-based) is element n - 1.
const std::array<std::string, kChartEntries>& colourChart();

// tr, lc: top-left corner of the chart window (numeric, default 1 each; anything else
//   counts as left off).
// startco: the colour to start on; only its standard pair counts.
// exitproc: name of the preview procedure.  When it runs, the candidate is the
//   standard pair of the current colour setting; the other pairs are as the caller
//   left them.
// chart: whether the chart window is shown (logical, default true).  Without it the
//   cache file is neither read nor written.
// Returns the chart pair under the mark on Enter, `startco` in upper case on Esc.
// On return the colour setting, exact comparison, cursor state and the screen area of
// the window (rows tr..tr+13, columns lc..lc+18) are as they were at the call.
std::string GETCOLOR_(Runtime& rt, const Value& tr = Value(), const Value& lc = Value(),
                      const Value& startco = Value(), const Value& exitproc = Value(),
                      const Value& chart = Value());

}  // namespace ql
