#include "app/startup.h"

#include "colours/colour_startup.h"
#include "kb/tables.h"
#include "platform/run_error.h"
#include "toolkit/table_open.h"

namespace ql {

namespace {
// The keyboard holds at most one key typed ahead.
constexpr size_t kTypeahead = 1;
}  // namespace

std::vector<std::string> tooFewHandlesMessage(int freeHandles, long limit) {
  const std::string limitText = limit < 0 ? std::string("unlimited") : std::to_string(limit);
  return {
      "",
      "",
      " Sorry, this program needs at least " + std::to_string(kMinimumHandles) +
          " free FILE HANDLES; only " + std::to_string(freeHandles) + " are free.",
      "",
      "   Please be sure:",
      "",
      "     1) the limit of open files is high enough (\"ulimit -n\" now says " + limitText + ")",
      "",
      "     2) the shell that starts it allows more: \"ulimit -n 1024\" (or more)",
      "",
      "",
      "A limit raised with \"ulimit -n\" holds for that shell and what it starts: ",
      "start the program again from the same shell."};
}

bool openKnowledgeBase(Console& console, db::Database& db, SoundSwitch& sound) {
  for (const kb::TableDef& table : kb::tables()) {
    db::WorkArea* area = openTable(console, db, table.name);
    if (area == nullptr) return false;
    if (table.indexes.empty()) {
      // The configuration table: its one record holds the sound switch.
      sound =
          SoundSwitch(area->goTop().ok() ? area->field(kb::Config::kSound).str() : std::string());
      continue;
    }
    for (;;) {
      const db::Status st = area->setIndexes(kb::indexNames(table));
      if (st.ok()) break;
      askRetry(console, "Open error " + aliasOf(table.name) + " index: " + st.message());
    }
    // An empty table stands at its end: its lists show their empty bar.
    area->goTop().ignoreError();
  }
  openWordIndex(db);
  return true;
}

void openWordIndex(db::Database& db) {
  const kb::TableDef& words = kb::wordsTable();
  if (!db.hasTable(words.name)) return;
  // Derived data only: without it the word search reads the descriptions themselves.
  db::WorkArea* table = nullptr;
  if (!db.open(words.name, /*shared=*/true, table).ok()) return;
  if (!table->setIndexes(kb::indexNames(words)).ok()) db.close(*table);
}

kb::EmergencySigns loadEmergencySigns(Console& console, db::Database& db) {
  const kb::TableDef& table = kb::urgentTable();
  if (!db.hasTable(table.name)) return {};
  db::WorkArea* area = openTable(console, db, table.name);
  if (area == nullptr) return {};
  kb::EmergencySigns flags;
  for (;;) {
    const db::Status st = kb::readEmergencySigns(*area, flags);
    if (st.ok()) break;
    askRetry(console, "Read error " + aliasOf(table.name) + ": " + st.message());
  }
  db.close(*area);
  return flags;
}

bool startUp(Console& console, db::Database& db, AppState& state, bool monochromeAsked) {
  db.setHideDeleted(true);  // deleted records appear in no view
  console.keyboard.setTypeahead(kTypeahead);
  console.screen.setCursorVisible(false);
  state.colours = startupColours(console, db, monochromeAsked);
  if (!openKnowledgeBase(console, db, state.sound)) return false;
  state.emergencies = loadEmergencySigns(console, db);
  return true;
}

}  // namespace ql
