// The maintainer's index rebuild beside its peer, on a knowledge base generated here
// whose symptom table holds 1,000,000 records (S_NO distinct, S_DESC a few mixed-case
// words and a distinct tag), the other tables small or empty.
//   ours: `quelor-kb reindex DIR` run as its own process: the two symptom indexes, the
//         word index (WORDS.DBF and WORDS.NTX made from every description) and the small
//         tables' indexes; its peak memory is the process's own (its maximum resident
//         set, as the kernel reports it when it ends)
//   words: the descriptions' words alone, as the remake asks for them (the normaliser's
//          share of ours)
//   sqlite: the same records in one table; CREATE INDEX on the number and on
//           upper(description), and an FTS5 index of the descriptions, rebuilt
// QUELOR_BENCH_KEEP=1 keeps the generated directory (its name is printed).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "bench/raw_table.h"
#include "db/status.h"
#include "db/table_writer.h"
#include "kb/tables.h"
#include "kb/word_index.h"

#ifdef QUELOR_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace {

constexpr uint32_t kSymptoms = 1000000;
constexpr uint32_t kAilments = 1000;
constexpr int kNoWidth = 4, kDescWidth = 60;

struct Catalogue {
  std::vector<std::string> no, desc;
};

// Numbers of four characters in base 36, so that a million of them are distinct.
std::string numberOf(uint32_t i) {
  static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string s(kNoWidth, '0');
  for (int p = kNoWidth - 1; p >= 0; --p, i /= 36) s[static_cast<size_t>(p)] = digits[i % 36];
  return s;
}

Catalogue generate(uint32_t count, uint32_t seed) {
  std::mt19937 rng(seed);
  const char* words[] = {"fever",    "ITCHY",    "Ear",       "mites",    "Limp",
                         "coughing", "Vomiting", "hair",      "loss",     "Thirst",
                         "pale",     "Gums",     "sneezing",  "weight",   "Swollen",
                         "paw",      "eye",      "Discharge", "lethargy", "Caf\x82"};
  Catalogue c;
  c.no.resize(count);
  c.desc.resize(count);
  std::vector<uint32_t> nums(count);
  for (uint32_t i = 0; i < count; ++i) nums[i] = i;
  std::shuffle(nums.begin(), nums.end(), rng);
  char tag[16];
  for (uint32_t i = 0; i < count; ++i) {
    c.no[i] = numberOf(nums[i]);
    std::string s;
    const int n = 2 + static_cast<int>(rng() % 3);
    for (int w = 0; w < n; ++w) {
      s += words[rng() % 20];
      s += ' ';
    }
    std::snprintf(tag, sizeof tag, "#%07u", i);
    s += tag;
    s.resize(kDescWidth, ' ');
    c.desc[i] = s;
  }
  return c;
}

void writeCatalogue(const std::string& path, const char* noField, const char* descField,
                    const Catalogue& c) {
  ql::bench::RawTable table({{noField, kNoWidth}, {descField, kDescWidth}});
  table.reserve(c.no.size());
  for (size_t i = 0; i < c.no.size(); ++i) table.add({c.no[i], c.desc[i]});
  if (!table.write(path)) std::abort();
}

struct KnowledgeBase {
  std::string dir;
};

const KnowledgeBase& knowledgeBase() {
  static KnowledgeBase* kb = [] {
    auto* kb = new KnowledgeBase;
    char templ[] = "/tmp/quelor-reindex-bench-XXXXXX";
    if (!::mkdtemp(templ)) std::abort();
    kb->dir = templ;
    if (std::getenv("QUELOR_BENCH_KEEP")) {
      std::fprintf(stderr, "data in %s\n", kb->dir.c_str());
    } else {
      std::atexit([] {
        std::string cmd = "rm -rf '" + knowledgeBase().dir + "'";
        if (std::system(cmd.c_str()) != 0)
          std::fprintf(stderr, "could not remove %s\n", cmd.c_str());
      });
    }
    writeCatalogue(kb->dir + "/SYMPTOMS.DBF", "S_NO", "S_DESC", generate(kSymptoms, 20261213));
    writeCatalogue(kb->dir + "/AILMENTS.DBF", "A_NO", "A_DESC", generate(kAilments, 7));
    // The tables the rebuild opens besides the catalogues, empty.
    for (std::string_view name : {"xref", "helptext", "urgent", "tiers"}) {
      const ql::kb::TableDef* t = ql::kb::findTable(name);
      const ql::db::Status st =
          ql::db::writeTable(kb->dir + "/" + ql::kb::tableFileName(*t), t->fields, {});
      if (!st.ok()) {
        std::fprintf(stderr, "%s\n", st.message().c_str());
        std::abort();
      }
    }
    return kb;
  }();
  return *kb;
}

double gSqliteMs = 0, gWordsMs = 0;

double msOf(const benchmark::State& s, double totalSeconds) {
  return totalSeconds * 1000.0 / static_cast<double>(std::max<int64_t>(s.iterations(), 1));
}

#ifdef QUELOR_HAVE_SQLITE
void exec(sqlite3* db, const char* sql) {
  char* why = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &why) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s: %s\n", sql, why ? why : "?");
    std::abort();
  }
}

void BM_ReindexSqlite(benchmark::State& state) {
  const std::string dir = knowledgeBase().dir;
  sqlite3* db = nullptr;
  if (sqlite3_open((dir + "/symptoms.sqlite").c_str(), &db) != SQLITE_OK) std::abort();
  {
    const Catalogue c = generate(kSymptoms, 20261213);
    exec(db, "CREATE TABLE symptoms(s_no TEXT, s_desc TEXT); BEGIN;");
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO symptoms(rowid, s_no, s_desc) VALUES (?, ?, ?)", -1, &ins,
                       nullptr);
    for (uint32_t i = 0; i < kSymptoms; ++i) {
      sqlite3_bind_int64(ins, 1, i + 1);
      sqlite3_bind_text(ins, 2, c.no[i].data(), kNoWidth, SQLITE_STATIC);
      sqlite3_bind_text(ins, 3, c.desc[i].data(), kDescWidth, SQLITE_STATIC);
      if (sqlite3_step(ins) != SQLITE_DONE) std::abort();
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    exec(db, "COMMIT;");
  }
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    exec(db,
         "CREATE INDEX sno ON symptoms(s_no);"
         "CREATE INDEX sdesc ON symptoms(upper(s_desc));"
         "CREATE VIRTUAL TABLE words USING fts5(s_desc, content='symptoms', content_rowid='rowid');"
         "INSERT INTO words(words) VALUES('rebuild');");
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    exec(db, "DROP TABLE words; DROP INDEX sno; DROP INDEX sdesc;");
    state.ResumeTiming();
  }
  sqlite3_close(db);
  gSqliteMs = msOf(state, total);
  state.counters["ms"] = gSqliteMs;
  state.SetLabel("sqlite: two CREATE INDEX and an FTS5 index of the descriptions");
}
#endif

// The words of every description, one call each, as the word index's remake asks for
// them: the part of the rebuild that is the normaliser's, apart.
void BM_ReindexWordsOfDescriptions(benchmark::State& state) {
  const Catalogue symptoms = generate(kSymptoms, 20261213);
  const Catalogue ailments = generate(kAilments, 7);
  double total = 0;
  size_t words = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (const Catalogue* c : {&symptoms, &ailments})
      for (const std::string& desc : c->desc) words += ql::kb::wordsToIndex(desc).size();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  benchmark::DoNotOptimize(words);
  gWordsMs = msOf(state, total);
  state.counters["ms"] = gWordsMs;
  state.SetLabel("kb::wordsToIndex of every description, once each");
}

// The rebuild's own peak memory is the maximum resident set of its process, but a child
// forked from this process starts out with this one's pages (the generated data) counted
// as its own, and keeps that figure through exec.  So the tool is started by a launcher:
// this program run again, which at start-up, small as it is then, forks and runs the
// tool, and reports the tool's peak and time on its standard output.
constexpr char kLaunch[] = "QUELOR_BENCH_REINDEX";

struct Launcher {
  Launcher() {
    const char* dir = std::getenv(kLaunch);
    if (!dir) return;
    auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) ::_exit(2);
    if (pid == 0) {
      if (!std::freopen("/dev/null", "r", stdin) || !std::freopen("/dev/null", "w", stdout))
        ::_exit(127);
      ::execl(QUELOR_KB_TOOL, QUELOR_KB_TOOL, "reindex", dir, static_cast<char*>(nullptr));
      ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (::wait4(pid, &status, 0, &usage) != pid) ::_exit(2);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%ld %.3f\n", static_cast<long>(usage.ru_maxrss), ms);
    std::fflush(stdout);
    ::_exit(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 0 : 1);
  }
} gLauncher;

// Runs `quelor-kb reindex DIR` through the launcher: its time and its peak in KiB.
bool runReindex(const std::string& dir, double& ms, long& peakKiB) {
  const std::string cmd =
      std::string(kLaunch) + "='" + dir + "' /proc/" + std::to_string(::getpid()) + "/exe";
  FILE* p = ::popen(cmd.c_str(), "r");
  if (!p) return false;
  const bool read = std::fscanf(p, "%ld %lf", &peakKiB, &ms) == 2;
  return ::pclose(p) == 0 && read;
}

void BM_ReindexOurs(benchmark::State& state) {
  const std::string dir = knowledgeBase().dir;
  double total = 0;
  long peakKiB = 0;
  for (auto _ : state) {
    long peak = 0;
    double runMs = 0;
    if (!runReindex(dir, runMs, peak)) {
      state.SkipWithError("quelor-kb reindex failed");
      break;
    }
    state.SetIterationTime(runMs / 1000.0);
    total += runMs / 1000.0;
    peakKiB = std::max(peakKiB, peak);
  }
  const double ms = msOf(state, total);
  const double peakMiB = static_cast<double>(peakKiB) / 1024.0;
  state.counters["ms"] = ms;
  state.counters["peak_MiB"] = peakMiB;
  state.counters["sqlite_ms"] = gSqliteMs;
  state.counters["x_sqlite"] = ms / std::max(gSqliteMs, 1e-9);
  state.counters["words_ms"] = gWordsMs;
  char label[240];
  std::snprintf(label, sizeof label,
                "quelor-kb reindex: %.0f ms (%.0f of them the descriptions' words), peak %.1f "
                "MiB; sqlite %.0f ms (ours %.2fx sqlite's)",
                ms, gWordsMs, peakMiB, gSqliteMs, ms / std::max(gSqliteMs, 1e-9));
  state.SetLabel(label);
}

}  // namespace

BENCHMARK(BM_ReindexWordsOfDescriptions)->Unit(benchmark::kMillisecond)->Iterations(2);
#ifdef QUELOR_HAVE_SQLITE
BENCHMARK(BM_ReindexSqlite)->Unit(benchmark::kMillisecond)->Iterations(2);
#endif
BENCHMARK(BM_ReindexOurs)->Unit(benchmark::kMillisecond)->Iterations(2)->UseManualTime();
