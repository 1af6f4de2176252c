// Guards that save one setting on entry and put it back on every way out of a scope
// (also when a key wait ends the program by throwing Shutdown).
#pragma once

#include <string>
#include <vector>

#include "db/database.h"
#include "platform/screen.h"

namespace ql {

// The whole colour setting (all five pairs).
class ColourGuard {
 public:
  explicit ColourGuard(Screen& screen) : screen_(screen), saved_(screen.colour()) {}
  ~ColourGuard() { screen_.setColour(saved_); }
  ColourGuard(const ColourGuard&) = delete;
  ColourGuard& operator=(const ColourGuard&) = delete;

 private:
  Screen& screen_;
  ColourSetting saved_;
};

// Whether the cursor is shown.
class CursorStateGuard {
 public:
  explicit CursorStateGuard(Screen& screen) : screen_(screen), on_(screen.cursorVisible()) {}
  ~CursorStateGuard() { screen_.setCursorVisible(on_); }
  CursorStateGuard(const CursorStateGuard&) = delete;
  CursorStateGuard& operator=(const CursorStateGuard&) = delete;

 private:
  Screen& screen_;
  bool on_;
};

// The cursor's row and column.
class CursorPositionGuard {
 public:
  explicit CursorPositionGuard(Screen& screen)
      : screen_(screen), row_(screen.cursorRow()), col_(screen.cursorCol()) {}
  ~CursorPositionGuard() { screen_.moveCursor(row_, col_); }
  CursorPositionGuard(const CursorPositionGuard&) = delete;
  CursorPositionGuard& operator=(const CursorPositionGuard&) = delete;

 private:
  Screen& screen_;
  int row_, col_;
};

// Any one variable held by reference.  The variable must outlive the guard.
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

// The current record and controlling order of one work area.  A record the table no
// longer has leaves the area at its end, as any move there would.
class RecordGuard {
 public:
  explicit RecordGuard(db::WorkArea& area)
      : area_(area), order_(area.order()), record_(area.recno()), atEnd_(area.eof()) {}
  ~RecordGuard() {
    area_.setOrder(order_);
    // Nothing to report from a destructor: a failed move leaves the area at its end.
    if (atEnd_) {
      area_.goBottom().ignoreError();
      area_.skip(1).ignoreError();
    } else {
      area_.goTo(record_).ignoreError();
    }
  }
  RecordGuard(const RecordGuard&) = delete;
  RecordGuard& operator=(const RecordGuard&) = delete;

 private:
  db::WorkArea& area_;
  int order_;
  uint32_t record_;
  bool atEnd_;
};

// The relations of one work area.  Putting them back moves the tables that follow it,
// as setting a relation does: a guard of such a table's record made before this one
// puts that record back afterwards.
class RelationGuard {
 public:
  explicit RelationGuard(db::WorkArea& area) : area_(area), saved_(area.relations()) {}
  ~RelationGuard() {
    area_.clearRelations();
    // Relations that were set compile again; nothing to report from a destructor.
    for (const db::Relation& r : saved_) area_.setRelation(r.expr, r.child).ignoreError();
  }
  RelationGuard(const RelationGuard&) = delete;
  RelationGuard& operator=(const RelationGuard&) = delete;

 private:
  db::WorkArea& area_;
  std::vector<db::Relation> saved_;
};

}  // namespace ql
