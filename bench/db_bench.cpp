// Table engine speed beside its peers, on data generated here: 1,000,000 records of
// NO (C6, distinct numbers in shuffled order) and DESC (C60, a few mixed-case words and
// a distinct tag).
//   index build on upper(desc): ours, sqlite's CREATE INDEX, a plain std::sort
//   100,000 exact-key seeks: ours, sqlite's indexed lookups of the same keys
//   opening a table with its index: 1,000 records against 1,000,000 (no scan)
// QUELOR_BENCH_KEEP=1 keeps the generated directory (its name is printed), so that the
// built indexes can be checked with the independent checker afterwards.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench/raw_table.h"
#include "db/data_file.h"
#include "db/database.h"
#include "db/expr.h"

#ifdef QUELOR_HAVE_SQLITE
#include <sqlite3.h>
#endif

namespace {

using ql::db::Database;
using ql::db::Status;

constexpr uint32_t kBig = 1000000;
constexpr uint32_t kSmall = 1000;
constexpr uint32_t kSeeks = 100000;
constexpr int kNoWidth = 6, kDescWidth = 60;

void check(const Status& s, const char* what) {
  if (!s.ok()) {
    std::fprintf(stderr, "%s: %s\n", what, s.message().c_str());
    std::abort();
  }
}

struct Data {
  std::string dir;
  std::vector<std::string> no, desc;  // record n at n - 1
  std::vector<std::string> probes;    // NO values to seek, in random order
};

void writeDbf(const std::string& path, const Data& d, uint32_t count) {
  ql::bench::RawTable table({{"NO", kNoWidth}, {"DESC", kDescWidth}});
  table.reserve(count);
  for (uint32_t i = 0; i < count; ++i) table.add({d.no[i], d.desc[i]});
  if (!table.write(path)) std::abort();
}

const Data& data() {
  static Data* d = [] {
    auto* d = new Data;
    char templ[] = "/tmp/quelor-bench-XXXXXX";
    if (!::mkdtemp(templ)) std::abort();
    d->dir = templ;
    if (std::getenv("QUELOR_BENCH_KEEP")) {
      std::fprintf(stderr, "data in %s\n", d->dir.c_str());
    } else {
      std::atexit([] {
        std::string cmd = "rm -rf '" + data().dir + "'";
        if (std::system(cmd.c_str()) != 0)
          std::fprintf(stderr, "could not remove %s\n", cmd.c_str());
      });
    }
    std::mt19937 rng(20261212);
    std::vector<uint32_t> nums(kBig);
    for (uint32_t i = 0; i < kBig; ++i) nums[i] = i;
    std::shuffle(nums.begin(), nums.end(), rng);
    const char* words[] = {"fever",    "ITCHY",    "Ear",       "mites",    "Limp",
                           "coughing", "Vomiting", "hair",      "loss",     "Thirst",
                           "pale",     "Gums",     "sneezing",  "weight",   "Swollen",
                           "paw",      "eye",      "Discharge", "lethargy", "Caf\x82"};
    d->no.resize(kBig);
    d->desc.resize(kBig);
    char buf[16];
    for (uint32_t i = 0; i < kBig; ++i) {
      std::snprintf(buf, sizeof buf, "%06u", nums[i]);
      d->no[i] = buf;
      std::string s;
      const int n = 2 + static_cast<int>(rng() % 3);
      for (int w = 0; w < n; ++w) {
        s += words[rng() % 20];
        s += ' ';
      }
      std::snprintf(buf, sizeof buf, "#%07u", i);
      s += buf;
      s.resize(kDescWidth, ' ');
      d->desc[i] = s;
    }
    for (uint32_t i = 0; i < kSeeks; ++i) d->probes.push_back(d->no[rng() % kBig]);
    writeDbf(d->dir + "/BIG.DBF", *d, kBig);
    writeDbf(d->dir + "/SMALL.DBF", *d, kSmall);
    return d;
  }();
  return *d;
}

// Peer figures, measured first, printed beside ours.
double gSqliteBuildMs = 0, gSortMs = 0, gSqliteSeekMs = 0, gSmallOpenUs = 0;

double msOf(const benchmark::State& s, double totalSeconds) {
  return totalSeconds * 1000.0 / static_cast<double>(s.iterations());
}

// --------------------------------------------------------------- index build

void BM_BuildIndexStdSort(benchmark::State& state) {
  const Data& d = data();
  std::vector<std::pair<std::string, uint32_t>> base(kBig);
  for (uint32_t i = 0; i < kBig; ++i) {
    std::string k = d.desc[i];
    for (char& c : k) c = ql::db::upperByte(c);
    base[i] = {std::move(k), i + 1};
  }
  double total = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto pairs = base;
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    std::sort(pairs.begin(), pairs.end());
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    benchmark::DoNotOptimize(pairs.data());
  }
  gSortMs = msOf(state, total);
  state.counters["ms"] = gSortMs;
  state.SetLabel("in-memory sort of the (key, record) pairs");
}

#ifdef QUELOR_HAVE_SQLITE
sqlite3* sqliteDb() {
  static sqlite3* db = [] {
    const Data& d = data();
    sqlite3* db = nullptr;
    if (sqlite3_open((d.dir + "/big.sqlite").c_str(), &db) != SQLITE_OK) std::abort();
    sqlite3_exec(db, "CREATE TABLE t(no TEXT, desc TEXT); BEGIN;", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO t(rowid, no, desc) VALUES (?, ?, ?)", -1, &ins, nullptr);
    for (uint32_t i = 0; i < kBig; ++i) {
      sqlite3_bind_int64(ins, 1, i + 1);
      sqlite3_bind_text(ins, 2, d.no[i].data(), kNoWidth, SQLITE_STATIC);
      sqlite3_bind_text(ins, 3, d.desc[i].data(), kDescWidth, SQLITE_STATIC);
      if (sqlite3_step(ins) != SQLITE_DONE) std::abort();
      sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(db, "COMMIT; CREATE INDEX tno ON t(no);", nullptr, nullptr, nullptr);
    return db;
  }();
  return db;
}

void BM_BuildIndexSqlite(benchmark::State& state) {
  sqlite3* db = sqliteDb();
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    if (sqlite3_exec(db, "CREATE INDEX tdesc ON t(upper(desc))", nullptr, nullptr, nullptr) !=
        SQLITE_OK) {
      state.SkipWithError(sqlite3_errmsg(db));
      break;
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.PauseTiming();
    sqlite3_exec(db, "DROP INDEX tdesc", nullptr, nullptr, nullptr);
    state.ResumeTiming();
  }
  gSqliteBuildMs = msOf(state, total);
  state.counters["ms"] = gSqliteBuildMs;
  state.SetLabel("sqlite CREATE INDEX ... (upper(desc))");
}
#endif

void BM_BuildIndexOurs(benchmark::State& state) {
  const Data& d = data();
  Database db(d.dir);
  check(db.use("big", false), "open");
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    check(db.createIndex("bigdesc", "upper(desc)"), "build");
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  const double ms = msOf(state, total);
  state.counters["ms"] = ms;
  char label[160];
  std::snprintf(label, sizeof label, "ours; sqlite %.0f ms (%.2fx ours), sort %.0f ms (ours %.2fx)",
                gSqliteBuildMs, gSqliteBuildMs / ms, gSortMs, ms / std::max(gSortMs, 1e-9));
  state.SetLabel(label);
}

// --------------------------------------------------------------- seeks

#ifdef QUELOR_HAVE_SQLITE
void BM_SeekSqlite(benchmark::State& state) {
  const Data& d = data();
  sqlite3* db = sqliteDb();
  sqlite3_stmt* q = nullptr;
  sqlite3_prepare_v2(db, "SELECT rowid FROM t WHERE no = ?", -1, &q, nullptr);
  int64_t sum = 0;
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (const std::string& k : d.probes) {
      sqlite3_bind_text(q, 1, k.data(), kNoWidth, SQLITE_STATIC);
      if (sqlite3_step(q) == SQLITE_ROW) sum += sqlite3_column_int64(q, 0);
      sqlite3_reset(q);
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  sqlite3_finalize(q);
  benchmark::DoNotOptimize(sum);
  gSqliteSeekMs = msOf(state, total);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSeeks);
  state.SetLabel("sqlite indexed lookups of the same keys");
}
#endif

void BM_SeekOurs(benchmark::State& state) {
  const Data& d = data();
  Database db(d.dir);
  check(db.use("big", false), "open");
  check(db.createIndex("bigno", "no"), "build");
  ql::db::WorkArea* a = db.currentArea();
  check(a->setIndexes({"bigno"}), "set index");
  uint64_t sum = 0;
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (const std::string& k : d.probes) {
      check(a->seek(k, false), "seek");
      if (!a->found()) std::abort();
      sum += a->recno();
    }
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSeeks);
  const double ms = msOf(state, total);
  char label[160];
  std::snprintf(label, sizeof label, "ours (seek + record read); sqlite %.0f ms (%.2fx ours)",
                gSqliteSeekMs, gSqliteSeekMs / ms);
  state.SetLabel(label);
}

// --------------------------------------------------------------- open

double openWithIndex(benchmark::State& state, const char* table, const char* index) {
  const Data& d = data();
  {
    Database db(d.dir);
    check(db.use(table, false), "open");
    check(db.createIndex(index, "no"), "build");
  }
  double total = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    Database db(d.dir);
    check(db.use(table, true), "open");
    check(db.currentArea()->setIndexes({index}), "set index");
    benchmark::DoNotOptimize(db.currentArea()->recno());
    db.closeAll();
    total += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  return total * 1e6 / static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}

void BM_OpenSmall(benchmark::State& state) {
  gSmallOpenUs = openWithIndex(state, "small", "smallno");
  state.SetLabel("1,000 records with their index");
}

void BM_OpenBig(benchmark::State& state) {
  const double us = openWithIndex(state, "big", "bigno");
  char label[160];
  std::snprintf(label, sizeof label, "1,000,000 records with their index; 1,000: %.1f us (%.2fx)",
                gSmallOpenUs, us / std::max(gSmallOpenUs, 1e-9));
  state.SetLabel(label);
}

}  // namespace

BENCHMARK(BM_BuildIndexStdSort)->Unit(benchmark::kMillisecond)->Iterations(2);
#ifdef QUELOR_HAVE_SQLITE
BENCHMARK(BM_BuildIndexSqlite)->Unit(benchmark::kMillisecond)->Iterations(2);
#endif
BENCHMARK(BM_BuildIndexOurs)->Unit(benchmark::kMillisecond)->Iterations(2);
#ifdef QUELOR_HAVE_SQLITE
BENCHMARK(BM_SeekSqlite)->Unit(benchmark::kMillisecond);
#endif
BENCHMARK(BM_SeekOurs)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenBig)->Unit(benchmark::kMicrosecond);
