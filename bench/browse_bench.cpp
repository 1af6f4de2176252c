// The record list on a symptom-like table of 1,000,000 records, beside the same
// operations on a table of the knowledge base's size (250 records): opening the list
// (until the first key wait), PgDn, Ctrl-PgDn, Down, and a find (a soft seek of an
// 8-character prefix answered with a repaint).  Every one has to stay well under one
// frame of 16 ms.
//
// Keys are timed inside one running list: the benchmark's backend hands out a key each
// time the list waits, and the time until the next wait is that key's cost.
#include <benchmark/benchmark.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/table_writer.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "tests/support/temp_dir.h"
#include "toolkit/record_browser.h"

namespace ql {
namespace {

// Deterministic pseudo-random numbers, so that every run browses the same table.
class Lcg {
 public:
  explicit Lcg(uint32_t seed) : x_(seed) {}
  uint32_t next() {
    x_ = x_ * 1664525u + 1013904223u;
    return x_ >> 8;
  }

 private:
  uint32_t x_;
};

const std::vector<std::string>& words() {
  static const std::vector<std::string> w = {
      "Sneezing",  "coughing", "Lethargy",  "vomiting",  "Diarrhoea", "itching",  "Hair",
      "loss",      "Weight",   "gain",      "Fever",     "swelling",  "Limping",  "pale",
      "Gums",      "drooling", "Squinting", "eye",       "Discharge", "nasal",    "Thirst",
      "excessive", "Appetite", "poor",      "Breathing", "rapid",     "Ear",      "scratching",
      "Skin",      "lumps",    "Urination", "frequent",  "Hiding",    "restless", "Tail",
      "chasing",   "Yowling",  "at",        "night",     "Grooming",  "over",     "Bad",
      "breath",    "Nose",     "dry",       "Paw",       "licking",   "Coat",     "dull"};
  return w;
}

std::string description(Lcg& rng, uint32_t n) {
  std::string d;
  const auto& w = words();
  int count = 2 + static_cast<int>(rng.next() % 4);
  for (int i = 0; i < count; ++i) {
    if (!d.empty()) d += ' ';
    d += w[rng.next() % w.size()];
  }
  d += " #" + std::to_string(n);
  return d;
}

// A backend that shows nothing and has no keys.
class Silent : public Backend {
 public:
  void present(const Screen&) override {}
  int readKey(int) override { throw Shutdown{}; }
  void discardInput() override {}
  void tone(int, int) override {}
  void pause(int) override {}
  bool colourCapable() const override { return true; }
};

// SYMPTOMS.DBF with its description index SDESC, written once per size into a scratch
// directory that goes when the program ends.
class SymptomTable {
 public:
  explicit SymptomTable(uint32_t records) {
    if (scratch_.str().empty()) return;
    dir_ = scratch_.str();
    std::vector<db::FieldInfo> fields = {{"S_NO", 'C', 7, 0}, {"S_DESC", 'C', 60, 0}};
    std::vector<std::vector<Value>> rows;
    rows.reserve(records);
    Lcg rng(records);
    for (uint32_t i = 1; i <= records; ++i)
      rows.push_back({Value(std::to_string(i)), Value(description(rng, i))});
    if (!db::writeTable(dir_ + "/SYMPTOMS.DBF", fields, rows).ok()) return;
    rows.clear();
    rows.shrink_to_fit();
    db::Database db(dir_);
    if (!db.use("SYMPTOMS", false).ok()) return;
    ok_ = db.createIndex("SDESC", "upper(s_desc)").ok();
  }
  SymptomTable(const SymptomTable&) = delete;
  SymptomTable& operator=(const SymptomTable&) = delete;

  bool ok() const { return ok_; }
  const std::string& dir() const { return dir_; }

  static SymptomTable& of(uint32_t records) {
    static std::map<uint32_t, std::unique_ptr<SymptomTable>> tables;
    auto& t = tables[records];
    if (!t) t = std::make_unique<SymptomTable>(records);
    return *t;
  }

 private:
  testing_support::TempDir scratch_;  // goes when the program ends
  std::string dir_;
  bool ok_ = false;
};

// Hands the list one measured key per benchmark iteration, and before it whatever
// unmeasured key puts the list back where the measured key has work to do.
class KeyDriver : public Backend {
 public:
  using SetUpKey = std::function<int()>;  // 0: none needed

  KeyDriver(benchmark::State& state, int measured) : state_(state), measured_(measured) {}

  void present(const Screen&) override {}
  int readKey(int) override {
    const auto now = std::chrono::steady_clock::now();
    if (timing_) {
      state_.SetIterationTime(std::chrono::duration<double>(now - started_).count());
      timing_ = false;
    }
    if (setUp) {
      if (int k = setUp()) return k;
    }
    if (!state_.KeepRunning()) return key::kEsc;
    timing_ = true;
    started_ = std::chrono::steady_clock::now();
    return measured_;
  }
  void discardInput() override {}
  void tone(int, int) override {}
  void pause(int) override {}
  bool colourCapable() const override { return true; }

  SetUpKey setUp;

 private:
  benchmark::State& state_;
  int measured_;
  bool timing_ = false;
  std::chrono::steady_clock::time_point started_;
};

// The symptom list's list area: rows 3 to 18, columns 3 to 76.
constexpr Rect kListArea{3, 3, 18, 76};
constexpr long kListLines = kListArea.bottom - kListArea.top + 1;

// Where the list's moves end, by record number: the measured keys are sent from the
// first page and sent back there once they have nothing left to do.
struct Landmarks {
  uint32_t first = 0;          // the first record in the index order
  uint32_t last = 0;           // the last one
  uint32_t lastPageFirst = 0;  // the first record on the last page
};

bool openSymptoms(db::Database& db, Console& console, benchmark::State& state,
                  Landmarks* marks = nullptr) {
  SymptomTable& table = SymptomTable::of(static_cast<uint32_t>(state.range(0)));
  if (!table.ok() || !db.use("SYMPTOMS", true).ok() ||
      !db.currentArea()->setIndexes({"SDESC"}).ok()) {
    state.SkipWithError("could not build the symptom table");
    return false;
  }
  db.setHideDeleted(true);
  console.screen.setColour("W/B,GR+/R"_colours);
  db::WorkArea* area = db.currentArea();
  bool moved = true;
  if (marks) {
    moved = area->goBottom().ok();
    marks->last = area->recno();
    moved = moved && area->skip(-(kListLines - 1)).ok();
    marks->lastPageFirst = area->recno();
  }
  moved = moved && area->goTop().ok();
  if (marks) marks->first = area->recno();
  if (!moved) {
    state.SkipWithError("could not move in the symptom table");
    return false;
  }
  state.counters["records"] = area->recCount();
  return true;
}

BrowseLine symptomLine(db::Database& db) {
  db::WorkArea* area = db.currentArea();
  return [area] { return area->field("S_DESC").str(); };
}

// The key handler of a key benchmark, with the symptom table.
using KeyAnswer = std::function<BrowseAnswer(const BrowseEvent&, db::WorkArea&)>;

// Carry on after every key, end on Esc.
BrowseAnswer resumeUntilEsc(const BrowseEvent& e, db::WorkArea&) {
  return e.status == BrowseStatus::Unhandled && e.key == key::kEsc ? BrowseAnswer::Terminate
                                                                   : BrowseAnswer::Resume;
}

// Runs the list with `measured` as the timed key; `setUp` picks the unmeasured key
// from the table's current record.
void runKeyBenchmark(benchmark::State& state, int measured,
                     const std::function<int(uint32_t current, const Landmarks&)>& setUp,
                     const KeyAnswer& answer = resumeUntilEsc) {
  KeyDriver driver(state, measured);
  Console console(driver);
  db::Database db(SymptomTable::of(static_cast<uint32_t>(state.range(0))).dir());
  Landmarks marks;
  if (!openSymptoms(db, console, state, &marks)) return;
  db::WorkArea* area = db.currentArea();
  if (setUp) driver.setUp = [&] { return setUp(area->recno(), marks); };
  RecordBrowserOptions options;
  options.onKey = [&](const BrowseEvent& e) { return answer(e, *area); };
  // A failed read ends the list early: the timings then show it.
  browseRecords(console, db, *area, kListArea, symptomLine(db), options).ignoreError();
}

void BM_OpenList(benchmark::State& state) {
  Silent backend;
  Console console(backend);
  db::Database db(SymptomTable::of(static_cast<uint32_t>(state.range(0))).dir());
  if (!openSymptoms(db, console, state)) return;
  // The list is open once its first page is drawn and the handler is asked; ending it
  // there is the last thing before the first key wait.
  RecordBrowserOptions options;
  options.onKey = [](const BrowseEvent&) { return BrowseAnswer::Terminate; };
  db::WorkArea* area = db.currentArea();
  const BrowseLine line = symptomLine(db);
  for (auto _ : state) {
    if (!area->goTop().ok()) {
      state.SkipWithError("could not move in the symptom table");
      return;
    }
    // A failed read ends the list early: the timings then show it.
    browseRecords(console, db, *area, kListArea, line, options).ignoreError();
  }
}

// After every PgDn the first line of the page is lit: on the last page, back to the first.
void BM_PgDn(benchmark::State& state) {
  runKeyBenchmark(state, key::kPgDn, [](uint32_t current, const Landmarks& m) {
    return current == m.lastPageFirst ? key::kCtrlPgUp : 0;
  });
}

void BM_CtrlPgDn(benchmark::State& state) {
  runKeyBenchmark(state, key::kCtrlPgDn, [](uint32_t current, const Landmarks& m) {
    return current != m.first ? key::kCtrlPgUp : 0;
  });
}

// Down within the page and past its edge (a scroll of one row), as they come.
void BM_Down(benchmark::State& state) {
  runKeyBenchmark(state, key::kDown, [](uint32_t current, const Landmarks& m) {
    return current == m.last ? key::kCtrlPgUp : 0;
  });
}

// F: the handler seeks the next 8-character prefix softly, as the find prompt does, and
// answers Repaint; the list rebuilds its page around the record found.
void BM_Find(benchmark::State& state) {
  Lcg rng(7);
  runKeyBenchmark(state, 'F', nullptr, [&rng](const BrowseEvent& e, db::WorkArea& area) {
    if (e.status != BrowseStatus::Unhandled) return BrowseAnswer::Resume;
    if (e.key == key::kEsc) return BrowseAnswer::Terminate;
    std::string prefix = words()[rng.next() % words().size()];
    for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    prefix.resize(8, ' ');
    // Past the last entry the list stands on the last one, as after the find prompt.
    if (area.seek(prefix, true).ok() && area.eof()) (void)area.goBottom();
    return BrowseAnswer::Repaint;
  });
}

BENCHMARK(BM_OpenList)->Arg(1000000)->Arg(250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PgDn)->Arg(1000000)->Arg(250)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlPgDn)->Arg(1000000)->Arg(250)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Down)->Arg(1000000)->Arg(250)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Find)->Arg(1000000)->Arg(250)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ql
