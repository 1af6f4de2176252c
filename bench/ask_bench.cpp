// "Describe the problem" and the ranking of signs at scale, each beside its peer in the
// same run:
//   - an owner's text of five phrases read and answered (the phrases' signs found, the
//     ailments ranked, the advice): what quelor-kb ask and the phrases window compute,
//     in CPU time, on the shipped knowledge base beside the five searches alone, and on
//     1,000,000 symptoms and 10,000,000 links beside one pass over every link;
//   - the ranking window ("What it may be") for 10 marked signs over those links, timed
//     until it is on the screen, beside the same pass.
// The big symptoms' wordings are the shipped ones, each with a number of its own, so
// words are as frequent as in the knowledge base; each symptom has ten links.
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
#include "kb/describe_query.h"
#include "kb/kb_tool.h"
#include "kb/tables.h"
#include "kb/word_index.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "tests/support/temp_dir.h"
#include "views/comparison_window.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using namespace bench;

constexpr uint32_t kSymptoms = 1000000;
constexpr uint32_t kAilments = 100000;
constexpr uint32_t kLinksPerSymptom = 10;  // 10,000,000 links
constexpr int kMarked = 10;
// Five phrases, as an owner types them.
constexpr const char* kOwnerText =
    "drinking loads, peeing a lot, lost weight, sick now and then, bad breath";

// 1,000,000 symptoms with their word index, 100,000 ailments, 10,000,000 links and the
// tiers of every sign and ailment, built once.
struct BigKnowledgeBase {
  testing_support::TempDir dir;
  bool ok = false;
  std::vector<std::string> marked;  // signs to mark, as their numbers
  BigKnowledgeBase() {
    const std::vector<std::string> wordings = shippedWordings();
    if (wordings.empty() || dir.str().empty()) return;
    const std::string d = dir.str();
    std::mt19937 rng(20261215);
    {
      RawTable symptoms({{"S_NO", 7}, {"S_DESC", 60}});
      RawTable words({{"KIND", 1}, {"WORD", 12}, {"NO", 4}, {"REC", 8, 'N'}});
      symptoms.reserve(kSymptoms);
      for (uint32_t rec = 1; rec <= kSymptoms; ++rec) {
        std::string desc = wordings[rng() % wordings.size()];
        desc = desc.substr(0, 52) + " #" + std::to_string(rec);
        symptoms.add({number(rec, 7), desc});
        const std::string recText = std::to_string(rec);
        for (const std::string& w : kb::wordsToIndex(desc)) words.add({"S", w, "", recText});
      }
      if (!symptoms.write(d + "/SYMPTOMS.DBF") || !words.write(d + "/WORDS.DBF")) return;
    }
    {
      RawTable ailments({{"A_NO", 6}, {"A_DESC", 60}});
      RawTable tiers({{"KIND", 1}, {"NO", 7}, {"TIER", 5}, {"COMMON", 10}, {"PER10K", 8, 'N'}});
      const char* tierNames[] = {"now", "today", "soon", "watch"};
      const char* common[] = {"common", "occasional", "rare"};
      for (uint32_t a = 1; a <= kAilments; ++a) {
        ailments.add({number(a, 6), "Ailment " + std::to_string(a)});
        tiers.add({"A", number(a, 6), tierNames[rng() % 4], common[rng() % 3], ""});
      }
      for (uint32_t s = 1; s <= kSymptoms; ++s)
        tiers.add({"S", number(s, 7), tierNames[rng() % 4], "", ""});
      if (!ailments.write(d + "/AILMENTS.DBF") || !tiers.write(d + "/TIERS.DBF")) return;
    }
    {
      RawTable links({{"A_NO", 6}, {"S_NO", 7}, {"OCCURS", 1}});
      links.reserve(static_cast<size_t>(kSymptoms) * kLinksPerSymptom);
      for (uint32_t s = 1; s <= kSymptoms; ++s) {
        const std::string no = number(s, 7);
        for (uint32_t l = 0; l < kLinksPerSymptom; ++l) {
          const char code[2] = {static_cast<char>('1' + rng() % 3), 0};
          links.add({number(1 + rng() % kAilments, 6), no, code});
        }
      }
      if (!links.write(d + "/XREF.DBF")) return;
    }
    for (int m = 0; m < kMarked; ++m) marked.push_back(number(1 + rng() % kSymptoms, 7));
    db::Database db(d);
    ok = buildIndex(db, "SYMPTOMS", "SNO", "s_no") && buildIndex(db, "AILMENTS", "ANO", "a_no") &&
         buildIndex(db, "XREF", "XAO", "a_no+occurs") &&
         buildIndex(db, "XREF", "XSO", "s_no+occurs") &&
         buildIndex(db, "WORDS", "WORDS", "kind+word+str(rec,8)") &&
         buildIndex(db, "TIERS", "TIERS", "kind+no");
  }
  static BigKnowledgeBase& get() {
    static BigKnowledgeBase b;
    return b;
  }
};

// The tables as the program has them, each index at the order the schema gives it: the
// big knowledge base has no description indexes, so the number index stands in their
// place (neither query reads them).
bool openTables(db::Database& db, bool big) {
  db.setHideDeleted(true);
  for (const kb::TableDef* t :
       {kb::findTable("symptoms"), kb::findTable("ailments"), kb::findTable("xref")}) {
    std::vector<std::string> indexes = kb::indexNames(*t);
    if (big && t->name != "xref") indexes.front() = indexes.back();
    db.selectFree();
    if (!db.use(t->name, true).ok() || !db.currentArea()->setIndexes(indexes).ok()) return false;
  }
  db.selectFree();
  return db.use("WORDS", true).ok() && db.currentArea()->setIndexes({"WORDS"}).ok();
}

// The owner's text read and answered, as quelor-kb ask does it; false when it failed.
bool askOnce(db::Database& db, size_t& ailments) {
  kb::WordSearch search(db);  // the lexicon read for each answer, as the tool reads it
  kb::SignFinder finder(search);
  kb::Description description;
  if (!kb::describe(finder, kOwnerText, description).ok()) return false;
  kb::WhatItMayBe answer;
  if (!kb::whatItMayBe(db, kb::chosenSigns(description), answer).ok()) return false;
  ailments = answer.ranking.ailments.size();
  return answer.howSoon.has_value();
}

void runAsk(benchmark::State& state, const std::string& dir, bool big) {
  db::Database db(dir);
  if (!openTables(db, big)) {
    state.SkipWithError("the tables could not be opened");
    return;
  }
  size_t ailments = 0;
  for (auto _ : state) {
    if (!askOnce(db, ailments)) {
      state.SkipWithError("the text was not answered");
      return;
    }
  }
  state.counters["ailments"] = static_cast<double>(ailments);
}

// The five phrases' searches alone: the part of an answer that is the word search's.
void searchesAlone(benchmark::State& state, const std::string& dir, bool big) {
  db::Database db(dir);
  if (!openTables(db, big)) {
    state.SkipWithError("the tables could not be opened");
    return;
  }
  for (auto _ : state) {
    kb::WordSearch search(db);
    kb::SignFinder finder(search);
    kb::Description description;
    if (!kb::describe(finder, kOwnerText, description).ok()) {
      state.SkipWithError("the search failed");
      return;
    }
    benchmark::DoNotOptimize(description);
  }
}

void BM_AskShippedSearchesAlone(benchmark::State& state) {
  Shipped& shipped = Shipped::get();
  if (!shipped.ok) {
    state.SkipWithError("could not build the shipped knowledge base");
    return;
  }
  searchesAlone(state, shipped.dir.str() + "/kb", false);
}

void BM_Ask1M10MSearchesAlone(benchmark::State& state) {
  BigKnowledgeBase& big = BigKnowledgeBase::get();
  if (!big.ok || !withShippedLexicon(big.dir.str())) {
    state.SkipWithError("could not build the big knowledge base");
    return;
  }
  searchesAlone(state, big.dir.str(), true);
}

void BM_AskShipped(benchmark::State& state) {
  Shipped& shipped = Shipped::get();
  if (!shipped.ok) {
    state.SkipWithError("could not build the shipped knowledge base");
    return;
  }
  runAsk(state, shipped.dir.str() + "/kb", false);
}

void BM_Ask1M10M(benchmark::State& state) {
  BigKnowledgeBase& big = BigKnowledgeBase::get();
  if (!big.ok || !withShippedLexicon(big.dir.str())) {
    state.SkipWithError("could not build the big knowledge base");
    return;
  }
  runAsk(state, big.dir.str(), true);
}

// The ranking window for 10 marked signs, until it is on the screen.
void BM_Ranking10M(benchmark::State& state) {
  BigKnowledgeBase& big = BigKnowledgeBase::get();
  db::Database db(big.dir.str());
  if (!big.ok || !openTables(db, true)) {
    state.SkipWithError("could not build the big knowledge base");
    return;
  }
  ColourState colours{composeScheme(defaultElementColours())};
  HelpContext help;
  SignMarks marks;
  kb::EmergencySigns emergencies;
  for (const std::string& sign : big.marked) marks.toggle(sign);
  kb::WordSearch words(db);
  for (auto _ : state) {
    FirstWait keys;
    Console console(keys);
    ViewContext view{console, db, colours, help, marks, emergencies, words};
    keys.started = std::chrono::steady_clock::now();
    try {
      showComparison(view);
    } catch (const Shutdown&) {
    }
    state.SetIterationTime(keys.elapsed);
  }
  kb::Ranking ranking;
  if (!kb::rankAilments(db, marks.numbers(), ranking).ok()) {
    state.SkipWithError("the ranking failed");
    return;
  }
  state.counters["ailments"] = static_cast<double>(ranking.ailments.size());
}

// The peer: one pass over every link, keeping the codes of the marked signs' links.
void BM_Links10MOnePass(benchmark::State& state) {
  BigKnowledgeBase& big = BigKnowledgeBase::get();
  db::Database db(big.dir.str());
  if (!big.ok || !db.use("XREF", true).ok()) {
    state.SkipWithError("could not build the big knowledge base");
    return;
  }
  const std::set<std::string> marked(big.marked.begin(), big.marked.end());
  db::WorkArea* links = db.currentArea();
  size_t found = 0;
  for (auto _ : state) {
    std::map<std::string, std::string> codes;
    for (db::Status st = links->goTop(); st.ok() && !links->eof(); st = links->skip(1)) {
      if (marked.count(links->field("S_NO").str()))
        codes[links->field("A_NO").str()] += links->field("OCCURS").str();
    }
    found = codes.size();
  }
  state.counters["ailments"] = static_cast<double>(found);
}

BENCHMARK(BM_AskShipped)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_AskShippedSearchesAlone)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_Ask1M10M)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Ask1M10MSearchesAlone)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_Ranking10M)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_Links10MOnePass)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
}  // namespace ql
