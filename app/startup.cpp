#include "app/startup.h"

#include "colours/colour_startup.h"
#include "kb/default_settings.h"
#include "kb/tables.h"
#include "platform/message_text.h"
#include "toolkit/failure_prompt.h"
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
    if (table.origin == kb::TableOrigin::Settings && !db.hasTable(table.name)) {
      // None could be written at start: the defaults hold for this run.
      sound = SoundSwitch(std::string(kb::Config::kDefaultSound));
      continue;
    }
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
      askRetryAfterFailure(console, db, "Open error " + aliasOf(table.name) + " index", st);
    }
    // An empty table stands at its end: its lists show their empty bar.
    area->goTop().ignoreError();
  }
  return true;
}

std::string openWordIndex(db::Database& db) {
  const kb::TableDef& words = kb::wordsTable();
  const std::string file = kb::tableFileName(words);
  // Derived data only: without it the word search reads the descriptions themselves,
  // which is slower, so the user is told once.
  const std::string without = ": the word search reads every description instead";
  if (!db.hasTable(words.name))
    return withCure(file + ", the word index, is missing from " + db.directory() + without,
                    db.directory());
  db::WorkArea* table = nullptr;
  db::Status st = db.open(words.name, /*shared=*/true, table);
  if (st.ok()) {
    st = table->setIndexes(kb::indexNames(words));
    if (!st.ok()) db.close(*table);
  }
  if (st.ok()) return "";
  return withCure("The word index cannot be read (" + st.message() + ")" + without, db.directory());
}

kb::EmergencySigns loadEmergencySigns(Console& console, db::Database& db, std::string& notice) {
  notice.clear();
  const kb::TableDef& table = kb::urgentTable();
  if (!db.hasTable(table.name)) {
    notice =
        withCure(kb::tableFileName(table) + ", the emergency flags, is missing from " +
                     db.directory() + ": no sign is shown as one that needs a veterinarian now",
                 db.directory());
    return {};
  }
  db::WorkArea* area = openTable(console, db, table.name);
  if (area == nullptr) return {};
  kb::EmergencySigns flags;
  for (;;) {
    const db::Status st = kb::readEmergencySigns(*area, flags);
    if (st.ok()) break;
    askRetryAfterFailure(console, db, "Read error " + aliasOf(table.name), st);
  }
  db.close(*area);
  return flags;
}

std::string settingsOnStart(db::Database& db) {
  const kb::TableDef& settings = *kb::findTable(kb::Config::kName);
  if (db.hasTable(settings.name)) return "";
  const std::string file = kb::tableFileName(settings);
  const db::Status st = kb::writeDefaultSettings(db);
  if (st.ok())
    return file + ", the settings, was missing from " + db.directory() +
           ": a new one holds the default colours and sound";
  return file + ", the settings, is missing from " + db.directory() +
         ", and a new one cannot be written there (" + st.message() +
         "): the default colours and sound hold for this run";
}

bool startUp(Console& console, db::Database& db, AppState& state, bool monochromeAsked) {
  db.setHideDeleted(true);  // deleted records appear in no view
  console.keyboard.setTypeahead(kTypeahead);
  console.screen.setCursorVisible(false);
  state.startNotices.clear();
  auto tell = [&](std::string notice) {
    if (!notice.empty()) state.startNotices.push_back(std::move(notice));
  };
  tell(settingsOnStart(db));
  state.colours = startupColours(console, db, monochromeAsked);
  if (!openKnowledgeBase(console, db, state.sound)) return false;
  tell(openWordIndex(db));
  state.words = std::make_unique<kb::WordSearch>(db);
  if (!state.words->lexiconTrouble().empty())
    tell(withCure(state.words->lexiconTrouble() +
                      ": the word search goes on without the owner lexicon, on the words alone",
                  db.directory()));
  std::string notice;
  state.emergencies = loadEmergencySigns(console, db, notice);
  tell(notice);
  return true;
}

}  // namespace ql
