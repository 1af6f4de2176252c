#include "kb/repair.h"

#include <algorithm>
#include <functional>

#include "db/data_file.h"
#include "db/file_names.h"
#include "db/file_system.h"
#include "db/replacing_writer.h"
#include "db/table_writer.h"
#include "kb/default_settings.h"
#include "kb/index_rebuild.h"
#include "kb/table_health.h"
#include "kb/tables.h"
#include "platform/message_text.h"
#include "platform/text.h"
#include "toolkit/table_open.h"

namespace ql::kb {

namespace {

constexpr char kSettingsAside[] = "CONFIG.BAD";

// What a table in a directory is like.
struct Judgement {
  enum class Health { Sound, Missing, Damaged } health = Health::Sound;
  std::string why;  // for a damaged one: what is wrong, as the engine says it
  bool sound() const { return health == Health::Sound; }
};

std::string memoFileName(const TableDef& t) { return nameKey(t.name) + ".DBT"; }

// Judges table `t` of `db`'s directory, opening it exclusively (shared with `shared`,
// for a directory that is only read) and closing it again.
// Fails only when the user gave up while another copy held it.
db::Status judgeTable(Console& console, db::Database& db, const TableDef& t, bool shared,
                      Judgement& out) {
  out = {};
  std::string file;
  db::Status st = db::findNoCase(db.fileSystem(), db.directory(), tableFileName(t), file);
  if (!st.ok()) return st;
  if (file.empty()) {
    out.health = Judgement::Health::Missing;
    out.why = tableFileName(t) + " is missing";
    return db::Status::Ok();
  }
  {
    ScopedTable table(db);
    st = openTableOrSayWhy(console, db, t.name, table.slot(),
                           {shared ? Access::Shared : Access::Exclusive, Waiting::AskUser});
    if (st.isInUse()) return st;
    if (st.ok()) {
      const std::string fault = faultOfOpenTable(*table, t);
      if (!fault.empty()) st = db::Status::Corruption(tableFileName(t) + ": " + fault);
    }
  }
  if (!st.ok()) {
    out.health = Judgement::Health::Damaged;
    out.why = st.message();
  }
  return db::Status::Ok();
}

// The one spelling a file goes in under: upper case, with any other spelling of it
// removed once the new file is in place (it would be found beside it).
db::Status dropOtherSpellings(db::Database& db, const std::string& file) {
  return db::removeCaseVariants(db.fileSystem(), db.directory(), file, file);
}

class Repair {
 public:
  Repair(Console& console, db::Database& db, const RepairOptions& options, std::ostream& progress,
         RepairReport& report)
      : console_(console),
        db_(db),
        fs_(db.fileSystem()),
        progress_(progress),
        report_(report),
        installed_(fs_, options.installed) {
    useInstalled_ = !options.installed.empty() && options.installed != db.directory();
  }

  db::Status run() {
    db_.closeAll();
    db::Status st;
    for (const TableDef* t : everyTable()) {
      switch (t->origin) {
        case TableOrigin::Settings:
          st = settings(*t);
          break;
        case TableOrigin::Shipped:
          st = shipped(*t);
          break;
        case TableOrigin::Derived:
          st = derived(*t);
          break;
      }
      db_.closeAll();
      if (!st.ok()) return st;
    }
    return indexes();
  }

 private:
  bool unsound(const TableDef& t) const {
    return std::find(unsound_.begin(), unsound_.end(), &t) != unsound_.end();
  }

  std::string path(const std::string& file) const { return db::joinPath(db_.directory(), file); }

  void say(const std::string& line) { progress_ << '\n' << line << std::flush; }

  // A sound copy of `t` in the installed knowledge base, to restore from.
  bool installedHasSound(const TableDef& t) {
    if (!useInstalled_) return false;
    Judgement there;
    // The installed files are only read: another copy reading them is no hindrance.
    if (!judgeTable(console_, installed_, t, /*shared=*/true, there).ok()) return false;
    installed_.closeAll();
    return there.sound();
  }

  // Holds the old table while its files are replaced, so that no running copy of the
  // program is switched to new files under its feet; a missing one needs no hold.
  db::Status hold(const TableDef& t, std::unique_ptr<db::DataFile>& held) {
    db::Status st = holdTableOrSayWhy(console_, db_, t.name, held);
    return st.code() == db::Status::Code::NotFound ? db::Status::Ok() : st;
  }

  // Puts the installed knowledge base's `file` (in whatever spelling it has there) in
  // place here under the upper-case name.
  db::Status fromInstalled(const std::string& file) {
    std::string there;
    db::Status st = db::findNoCase(fs_, installed_.directory(), file, there);
    if (st.ok())
      st = db::copyFileReplacing(fs_, db::joinPath(installed_.directory(), there), path(file));
    if (st.ok()) st = dropOtherSpellings(db_, file);
    return st;
  }

  db::Status restore(const TableDef& t) {
    std::unique_ptr<db::DataFile> held;
    db::Status st = hold(t, held);
    // The memo file first: a table is never in place before the texts it points at.
    if (st.ok() && hasMemo(t)) st = fromInstalled(memoFileName(t));
    if (st.ok()) st = fromInstalled(tableFileName(t));
    return st;
  }

  db::Status settings(const TableDef& t) {
    say("checking " + tableFileName(t));
    Judgement j;
    db::Status st = judgeTable(console_, db_, t, false, j);
    if (!st.ok() || j.sound()) return st;
    std::unique_ptr<db::DataFile> held;
    st = hold(t, held);
    std::string old;
    if (st.ok() && j.health == Judgement::Health::Damaged) {
      // Kept beside, so that settings someone wants back are not lost with the damage.
      st = db::findNoCase(fs_, db_.directory(), tableFileName(t), old);
      if (st.ok()) st = db::copyFileReplacing(fs_, path(old), path(kSettingsAside));
    }
    if (!st.ok()) return st;
    st = installedHasSound(t) ? fromInstalled(tableFileName(t)) : writeDefaultSettings(db_);
    if (!st.ok()) return st;
    report_.done.push_back(j.health == Judgement::Health::Missing
                               ? tableFileName(t) +
                                     " was missing: a new one holds the default settings"
                               : tableFileName(t) + " was damaged (" + j.why + "): it is kept as " +
                                     kSettingsAside + ", and a new one holds the default settings");
    return db::Status::Ok();
  }

  db::Status shipped(const TableDef& t) {
    say("checking " + tableFileName(t));
    Judgement j;
    db::Status st = judgeTable(console_, db_, t, false, j);
    if (!st.ok() || j.sound()) return st;
    if (installedHasSound(t)) {
      st = restore(t);
      if (!st.ok()) return st;
      report_.done.push_back(
          tableFileName(t) +
          (j.health == Judgement::Health::Missing ? " was missing"
                                                  : " was damaged (" + j.why + ")") +
          ": restored from the installed knowledge base in " + installed_.directory());
      return db::Status::Ok();
    }
    if (&t == &tiersTable() && j.health == Judgement::Health::Missing) {
      // A knowledge base made before the tiers: the program does without them.
      report_.notes.push_back(j.why + ": the knowledge base was made without the tiers");
      return db::Status::Ok();
    }
    if (&t == &lexiconTable() && j.health == Judgement::Health::Missing) {
      // Made before the owner lexicon: the word search goes on with the words alone.
      report_.notes.push_back(j.why + ": the knowledge base was made without the owner lexicon");
      return db::Status::Ok();
    }
    unsound_.push_back(&t);
    report_.cannot.push_back(
        j.why + "; " +
        (useInstalled_ ? "the installed knowledge base in " + installed_.directory() +
                             " has no sound copy of it"
                       : std::string("no installed knowledge base to restore it from")) +
        "; build the knowledge base again from its sources: quelor-kb build SRC " +
        shellWord(db_.directory()));
    return db::Status::Ok();
  }

  db::Status derived(const TableDef& t) {
    say("making " + tableFileName(t) + " again");
    for (std::string_view from : t.madeFrom) {
      const TableDef* source = findTable(from);
      if (unsound(*source)) {
        unsound_.push_back(&t);
        report_.cannot.push_back(tableFileName(t) + " cannot be made again while " +
                                 tableFileName(*source) + " is damaged");
        return db::Status::Ok();
      }
      if (!db_.hasTable(from)) {
        report_.notes.push_back(tableFileName(t) + " is not made: the knowledge base has no " +
                                tableFileName(*source));
        return db::Status::Ok();
      }
    }
    const bool wasThere = db_.hasTable(t.name);
    const db::Status st = remakeDerivedTable(console_, db_, t);
    if (st.ok() && !wasThere)
      report_.done.push_back(tableFileName(t) + " was missing: it is made again");
    return st;
  }

  db::Status indexes() {
    int built = 0;
    for (const TableDef* t : everyTable()) {
      if (t->indexes.empty() || unsound(*t)) continue;
      std::string file;
      db::Status st = db::findNoCase(fs_, db_.directory(), tableFileName(*t), file);
      if (!st.ok()) return st;
      if (file.empty()) continue;  // a table the knowledge base does without
      st = rebuildTableIndexes(console_, db_, *t, [&](const IndexDef& index) {
        say("creating index " + std::string(index.name) + ".NTX");
        ++built;
      });
      db_.closeAll();
      if (st.isInUse()) return st;
      // A table judged sound that fails now was damaged meanwhile, or cannot be written:
      // named, and the other indexes built all the same.
      if (!st.ok()) report_.cannot.push_back(st.message());
    }
    report_.done.push_back(std::to_string(built) + " indexes built again");
    return db::Status::Ok();
  }

  Console& console_;
  db::Database& db_;
  db::FileSystem& fs_;
  std::ostream& progress_;
  RepairReport& report_;
  db::Database installed_;
  bool useInstalled_ = false;
  std::vector<const TableDef*> unsound_;  // damaged, and not made good
};

}  // namespace

db::Status repairKnowledgeBase(Console& console, db::Database& db, const RepairOptions& options,
                               std::ostream& progress, RepairReport& report) {
  report = {};
  Repair repair(console, db, options, progress, report);
  const db::Status st = repair.run();
  db.closeAll();
  return st;
}

}  // namespace ql::kb
