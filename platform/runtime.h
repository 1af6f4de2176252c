// The run time every procedure works in: the screen model, the keyboard, the
// variables and named procedures, the tables, and the program-wide settings.
// One Runtime per running program (or per test scenario), passed by reference.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/db/database.h"
#include "platform/env.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace ql {

// The run time's SET switches that the program fixes or saves and restores.
struct Settings {
  bool scoreboard = true;  // status messages of entry fields
  bool exact = false;      // exact comparison of texts
  bool confirm = false;    // typing past the end of an entry field does not leave it
  bool cancel = true;      // the user abort key
  bool arrowsEndEntry = false;
  bool softSeek = false;  // a failed index search stops at the next greater key
};

struct ToneRecord {
  int hz;
  int ms;
};

class Runtime {
 public:
  Runtime(Backend& backend, std::string directory = ".");

  Backend& backend;
  Screen screen;
  Keyboard keyboard;
  Env env;
  db::Database db;
  Settings settings;

  // Shows the screen model through the backend.
  void show();

  // --- key waits (the screen is shown before waiting)
  int waitKey();                 // without limit
  int inkey(int timeoutMs = 0);  // 0 when no key came in time
  // Waits without limit, serving hot keys: F1 calls the procedure HELP (when one is
  // registered) with the procedure in progress, its line and the entry field's name,
  // and the wait goes on.
  int waitKeyHot();
  int lastKey() const { return keyboard.lastKey(); }

  // --- sound and pauses
  void tone(int hz, int ms);
  const std::vector<ToneRecord>& tones() const { return tones_; }
  void pause(int ms);

  // --- the procedure in progress, for PROCNAME() and the help hot key
  class ProcScope {
   public:
    ProcScope(Runtime& rt, std::string name);
    ~ProcScope();
    ProcScope(const ProcScope&) = delete;
    ProcScope& operator=(const ProcScope&) = delete;

   private:
    Runtime& rt_;
  };
  std::string procName() const;
  // Name of the entry field being edited (upper case), "" when none.
  std::string readVar;

  // Seconds since midnight, with hundredths.
  static double seconds();

 private:
  std::vector<std::string> procs_;
  std::vector<ToneRecord> tones_;
};

}  // namespace ql
