// The record browser on a symptom-like table of 1,000,000 records, beside the same
// operations on a table of the knowledge base's size (250 records): opening the list
// (until the first key wait), PgDn, Ctrl-PgDn, Down, and a find (a soft seek of an
// 8-character prefix answered with REPAINT).  Every one has to stay well under one
// frame of 16 ms.
//
// Keys are timed inside one running list: the benchmark's backend hands out a key each
// time the list waits, and the time until the next wait is that key's cost.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/db/table_writer.h"
#include "platform/keys.h"
#include "platform/runtime.h"
#include "toolkit/dbbrow.h"
#include "toolkit/pmaninit.h"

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
    std::string tmpl = (std::filesystem::temp_directory_path() / "quelor-bench-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) return;
    dir_ = tmpl;
    std::vector<db::FieldInfo> fields = {{"S_NO", 'C', 7, 0}, {"S_DESC", 'C', 60, 0}};
    std::vector<std::vector<Value>> rows;
    rows.reserve(records);
    Lcg rng(records);
    for (uint32_t i = 1; i <= records; ++i)
      rows.push_back({Value(std::to_string(i)), Value(description(rng, i))});
    if (!db::writeTable(dir_ + "/SYMPTOMS.DBF", fields, rows).ok()) return;
    rows.clear();
    rows.shrink_to_fit();
    Silent none;
    Runtime rt(none, dir_);
    if (!rt.db.use("SYMPTOMS", false).ok()) return;
    ok_ = rt.db.createIndex("SDESC", "upper(s_desc)").ok();
  }
  ~SymptomTable() {
    std::error_code ec;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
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
  std::string dir_;
  bool ok_ = false;
};

// Hands the list one measured key per benchmark iteration, and before it whatever
// unmeasured key puts the list back where the measured key has work to do.
class KeyDriver : public Backend {
 public:
  using SetUpKey = std::function<int()>;  // 0: none needed

  KeyDriver(benchmark::State& state, int measured, SetUpKey setUp)
      : state_(state), measured_(measured), setUp_(std::move(setUp)) {}

  void present(const Screen&) override {}
  int readKey(int) override {
    const auto now = std::chrono::steady_clock::now();
    if (timing_) {
      state_.SetIterationTime(std::chrono::duration<double>(now - started_).count());
      timing_ = false;
    }
    if (setUp_) {
      if (int k = setUp_()) return k;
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

 private:
  benchmark::State& state_;
  int measured_;
  SetUpKey setUp_;
  bool timing_ = false;
  std::chrono::steady_clock::time_point started_;
};

// The symptom list's browse area: rows 3 to 18, columns 3 to 76.
Args listArgs(const char* userFunc) {
  return {Value(3),  Value(3),  Value(18), Value(76), Value("S_DESC"), Value(userFunc), Value(""),
          Value(""), Value(""), Value(""), Value(""), Value(""),       Value(""),       Value("")};
}

bool openSymptoms(Runtime& rt, benchmark::State& state) {
  SymptomTable& table = SymptomTable::of(static_cast<uint32_t>(state.range(0)));
  if (!table.ok() || !rt.db.use("SYMPTOMS", true).ok() ||
      !rt.db.currentArea()->setIndexes({"SDESC"}).ok()) {
    state.SkipWithError("could not build the symptom table");
    return false;
  }
  rt.db.setHideDeleted(true);
  rt.screen.setColour("W/B,GR+/R");
  rt.db.currentArea()->goTop();
  state.counters["records"] = rt.db.currentArea()->recCount();
  return true;
}

// The user function of the key benchmarks: carry on after every key, end on Esc.
Value resumeUntilEsc(Runtime& rt, const Args& a) {
  const int status = a.empty() ? 0 : a[0].toInt();
  return Value(status == kBrowseUnhandled && rt.lastKey() == key::kEsc ? TERMINATE : RESUME);
}

void runKeyBenchmark(benchmark::State& state, int measured, KeyDriver::SetUpKey setUp,
                     const std::function<void(Runtime&)>& prepare = nullptr) {
  KeyDriver driver(state, measured, std::move(setUp));
  Runtime rt(driver, SymptomTable::of(static_cast<uint32_t>(state.range(0))).dir());
  if (!openSymptoms(rt, state)) return;
  rt.env.defineProc("UF", resumeUntilEsc);
  if (prepare) prepare(rt);
  DBBROW(rt, listArgs("uf"));
}

void BM_OpenList(benchmark::State& state) {
  Silent backend;
  Runtime rt(backend, SymptomTable::of(static_cast<uint32_t>(state.range(0))).dir());
  if (!openSymptoms(rt, state)) return;
  // The list is open once its first page is drawn and the user function is asked;
  // ending it there is the last thing before the first key wait.
  rt.env.defineProc("STOP", [](Runtime&, const Args&) { return Value(TERMINATE); });
  db::WorkArea* area = rt.db.currentArea();
  for (auto _ : state) {
    area->goTop();
    DBBROW(rt, listArgs("stop"));
  }
}

void BM_PgDn(benchmark::State& state) {
  Runtime* rtSeen = nullptr;
  runKeyBenchmark(
      state, key::kPgDn,
      [&]() {
        const BrowseState* b = rtSeen ? activeBrowse(*rtSeen) : nullptr;
        return b && b->atEnd ? key::kCtrlPgUp : 0;
      },
      [&](Runtime& rt) { rtSeen = &rt; });
}

void BM_CtrlPgDn(benchmark::State& state) {
  Runtime* rtSeen = nullptr;
  runKeyBenchmark(
      state, key::kCtrlPgDn,
      [&]() {
        const BrowseState* b = rtSeen ? activeBrowse(*rtSeen) : nullptr;
        return b && !b->atTop ? key::kCtrlPgUp : 0;
      },
      [&](Runtime& rt) { rtSeen = &rt; });
}

// Down within the page and past its edge (a scroll of one row), as they come.
void BM_Down(benchmark::State& state) {
  Runtime* rtSeen = nullptr;
  runKeyBenchmark(
      state, key::kDown,
      [&]() {
        const BrowseState* b = rtSeen ? activeBrowse(*rtSeen) : nullptr;
        return b && b->atEnd && b->position == b->top + b->numLines - 1 ? key::kCtrlPgUp : 0;
      },
      [&](Runtime& rt) { rtSeen = &rt; });
}

// F: the user function seeks the next 8-character prefix softly, as the find prompt
// does, and answers REPAINT; the list rebuilds its page around the record found.
void BM_Find(benchmark::State& state) {
  Lcg rng(7);
  runKeyBenchmark(state, 'F', nullptr, [&](Runtime& rt) {
    rt.env.defineProc("UF", [&rng](Runtime& r, const Args& a) -> Value {
      const int status = a.empty() ? 0 : a[0].toInt();
      if (status != kBrowseUnhandled) return Value(RESUME);
      if (r.lastKey() == key::kEsc) return Value(TERMINATE);
      std::string prefix = words()[rng.next() % words().size()];
      for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      prefix.resize(8, ' ');
      db::WorkArea* area = r.db.currentArea();
      area->seek(prefix, true);
      if (area->eof()) area->goBottom();
      return Value(REPAINT);
    });
  });
}

BENCHMARK(BM_OpenList)->Arg(1000000)->Arg(250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PgDn)->Arg(1000000)->Arg(250)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CtrlPgDn)->Arg(1000000)->Arg(250)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Down)->Arg(1000000)->Arg(250)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Find)->Arg(1000000)->Arg(250)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ql
