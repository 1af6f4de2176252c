// The word search at scale, timed until its window is on the screen, beside its peer in
// the same run: on 1,000,000 symptoms through the word index, beside the same search
// reading every description (the program's way without an index); and on the shipped
// knowledge base.  (The ranking of marked signs and "Describe the problem" are in
// ask_bench.cpp.)
// The symptoms' wordings are the shipped ones, each with a number of its own, so words
// are as frequent as in the knowledge base.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_kb.h"
#include "bench/raw_table.h"
#include "colours/colour_scheme.h"
#include "db/database.h"
#include "kb/kb_tool.h"
#include "kb/word_index.h"
#include "kb/word_search.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "tests/support/temp_dir.h"
#include "views/word_search_window.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using namespace bench;

constexpr uint32_t kSymptoms = 1000000;
constexpr uint32_t kAilments = 100000;
constexpr uint32_t kLinksPerSymptom = 10;  // 10,000,000 links
constexpr int kMarked = 10;

// 1,000,000 symptoms with their word index, built once.
struct BigSymptoms {
  testing_support::TempDir dir;
  bool ok = false;
  BigSymptoms() {
    const std::vector<std::string> wordings = shippedWordings();
    if (wordings.empty() || dir.str().empty()) return;
    RawTable symptoms({{"S_NO", 7}, {"S_DESC", 60}});
    RawTable words({{"KIND", 1}, {"WORD", 12}, {"NO", 4}, {"REC", 8, 'N'}});
    symptoms.reserve(kSymptoms);
    std::mt19937 rng(20261213);
    for (uint32_t rec = 1; rec <= kSymptoms; ++rec) {
      std::string desc = wordings[rng() % wordings.size()];
      desc = desc.substr(0, 52) + " #" + std::to_string(rec);
      symptoms.add({number(rec, 7), desc});
      const std::string recText = std::to_string(rec);
      for (const std::string& w : kb::wordsToIndex(desc)) words.add({"S", w, "", recText});
    }
    if (!symptoms.write(dir.str() + "/SYMPTOMS.DBF") || !words.write(dir.str() + "/WORDS.DBF"))
      return;
    db::Database db(dir.str());
    ok = buildIndex(db, "WORDS", "WORDS", "kind+word+str(rec,8)");
  }
  static BigSymptoms& get() {
    static BigSymptoms b;
    return b;
  }
};

// Hands out the typed words and Enter, and times from the Enter to the next key wait:
// the search and the drawing of its window.  Then ends the screen.
class SearchDriver : public Backend {
 public:
  explicit SearchDriver(std::string typed) : typed_(std::move(typed)) {}
  void present(const Screen&) override {}
  int readKey(int) override {
    if (next_ < typed_.size()) return static_cast<unsigned char>(typed_[next_++]);
    if (!timing_) {
      timing_ = true;
      started_ = std::chrono::steady_clock::now();
      return key::kEnter;
    }
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    throw Shutdown{};
  }
  void discardInput() override {}
  void tone(int, int) override {}
  void pause(int) override {}
  bool colourCapable() const override { return true; }
  double elapsed = 0;

 private:
  std::string typed_;
  size_t next_ = 0;
  bool timing_ = false;
  std::chrono::steady_clock::time_point started_;
};

struct Session {
  ColourState colours{composeScheme(defaultElementColours())};
  HelpContext help;
  SignMarks marks;
  kb::EmergencySigns emergencies;
};

// One search in the symptom list's way, timed; false when it could not run.
bool timeSearch(db::Database& db, kb::WordSearch& words, const std::string& typed,
                benchmark::State& state, size_t& matches) {
  SearchDriver keys(typed);
  Console console(keys);
  Session s;
  ViewContext view{console, db, s.colours, s.help, s.marks, s.emergencies, words};
  try {
    searchByWords(view, symptomSide());
  } catch (const Shutdown&) {
  }
  state.SetIterationTime(keys.elapsed);
  kb::WordSearchAnswer found;
  if (!words.find(kb::kSymptomCatalogue, typed, found).ok()) return false;
  matches = found.candidates;
  return keys.elapsed > 0;
}

void runSearch(benchmark::State& state, const std::string& dir, bool withIndex,
               const std::string& typed) {
  db::Database db(dir);
  db.setHideDeleted(true);
  db.selectFree();
  if (!db.use("SYMPTOMS", true).ok()) {
    state.SkipWithError("no symptom table");
    return;
  }
  if (withIndex) {
    db.selectFree();
    if (!db.use("WORDS", true).ok() || !db.currentArea()->setIndexes({"WORDS"}).ok()) {
      state.SkipWithError("no word index");
      return;
    }
  }
  // Read once, as the program reads it at start-up.
  kb::WordSearch words(db);
  if (!words.lexiconTrouble().empty()) {
    state.SkipWithError(words.lexiconTrouble().c_str());
    return;
  }
  size_t matches = 0;
  for (auto _ : state) {
    if (!timeSearch(db, words, typed, state, matches)) {
      state.SkipWithError("the search did not show its window");
      return;
    }
  }
  state.counters["matches"] = static_cast<double>(matches);
}

void BM_WordSearch1M(benchmark::State& state, bool withIndex, const char* typed) {
  BigSymptoms& big = BigSymptoms::get();
  if (!big.ok || !withShippedLexicon(big.dir.str())) {
    state.SkipWithError("could not build the million symptoms");
    return;
  }
  runSearch(state, big.dir.str(), withIndex, typed);
}

void BM_WordSearchShipped(benchmark::State& state, const char* typed) {
  Shipped& shipped = Shipped::get();
  if (!shipped.ok) {
    state.SkipWithError("could not build the shipped knowledge base");
    return;
  }
  runSearch(state, shipped.dir.str() + "/kb", true, typed);
}

BENCHMARK_CAPTURE(BM_WordSearch1M, index_owner_three_words, true, "huge pee clumps")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_WordSearch1M, scan_owner_three_words, false, "huge pee clumps")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_WordSearch1M, index_two_words, true, "urine blood")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_WordSearch1M, scan_two_words, false, "urine blood")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_WordSearch1M, index_one_word, true, "urine")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_WordSearch1M, scan_one_word, false, "urine")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_WordSearchShipped, urine, "urine")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_WordSearchShipped, owner_three_words, "huge pee clumps")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);
BENCHMARK_CAPTURE(BM_WordSearchShipped, eye_disch, "eye disch")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

}  // namespace
}  // namespace ql
