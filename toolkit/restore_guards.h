// Guards that save one setting on entry and put it back on every way out of a scope
// (also when a key wait ends the program by throwing Shutdown).
#pragma once

#include <string>

#include "platform/runtime.h"

namespace ql {

// The whole colour setting (all five pairs).
class ColourGuard {
 public:
  explicit ColourGuard(Runtime& rt) : rt_(rt), saved_(rt.screen.colour()) {}
  ~ColourGuard() { rt_.screen.setColour(saved_); }
  ColourGuard(const ColourGuard&) = delete;
  ColourGuard& operator=(const ColourGuard&) = delete;

 private:
  Runtime& rt_;
  std::string saved_;
};

// Whether the cursor is shown.
class CursorStateGuard {
 public:
  explicit CursorStateGuard(Runtime& rt) : rt_(rt), on_(rt.screen.cursorVisible()) {}
  ~CursorStateGuard() { rt_.screen.setCursorVisible(on_); }
  CursorStateGuard(const CursorStateGuard&) = delete;
  CursorStateGuard& operator=(const CursorStateGuard&) = delete;

 private:
  Runtime& rt_;
  bool on_;
};

// The cursor's row and column.
class CursorPositionGuard {
 public:
  explicit CursorPositionGuard(Runtime& rt)
      : rt_(rt), row_(rt.screen.cursorRow()), col_(rt.screen.cursorCol()) {}
  ~CursorPositionGuard() { rt_.screen.moveCursor(row_, col_); }
  CursorPositionGuard(const CursorPositionGuard&) = delete;
  CursorPositionGuard& operator=(const CursorPositionGuard&) = delete;

 private:
  Runtime& rt_;
  int row_, col_;
};

// The scoreboard setting (status messages of entry fields).
class ScoreboardGuard {
 public:
  explicit ScoreboardGuard(Runtime& rt) : rt_(rt), on_(rt.settings.scoreboard) {}
  ~ScoreboardGuard() { rt_.settings.scoreboard = on_; }
  ScoreboardGuard(const ScoreboardGuard&) = delete;
  ScoreboardGuard& operator=(const ScoreboardGuard&) = delete;

 private:
  Runtime& rt_;
  bool on_;
};

// Any one run-time switch or variable held by reference (exact comparison, soft seek).
// The variable must outlive the guard.
template <typename T>
class ValueGuard {
 public:
  explicit ValueGuard(T& variable) : variable_(variable), saved_(variable) {}
  ~ValueGuard() { variable_ = saved_; }
  ValueGuard(const ValueGuard&) = delete;
  ValueGuard& operator=(const ValueGuard&) = delete;

 private:
  T& variable_;
  T saved_;
};

// The selected work area.
class WorkAreaGuard {
 public:
  explicit WorkAreaGuard(Runtime& rt) : rt_(rt), area_(rt.db.current()) {}
  ~WorkAreaGuard() { rt_.db.select(area_); }
  WorkAreaGuard(const WorkAreaGuard&) = delete;
  WorkAreaGuard& operator=(const WorkAreaGuard&) = delete;

 private:
  Runtime& rt_;
  int area_;
};

}  // namespace ql
