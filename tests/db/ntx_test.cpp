// NTX indexes built by the engine: page layout as other tools expect it, trees of three
// and more levels, walks in both directions and partial-key seeks against brute force,
// and the independent checker's verdict.
#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "db/le.h"
#include "db/ntx_index.h"
#include "tests/db/db_fixture.h"

namespace ql::db {
namespace {

using testing::ScratchDir;
using Entry = std::pair<std::string, uint32_t>;

struct TreeShape {
  std::vector<Entry> inOrder;
  int depth = 0;
  std::string problem;  // empty when every page is sound
};

// An independent recursive reading of the file, to judge the writer by.
TreeShape readTree(const std::string& bytes) {
  TreeShape t;
  const auto* b = reinterpret_cast<const uint8_t*>(bytes.data());
  const size_t keySize = le16(b + 14), itemSize = le16(b + 12), m = le16(b + 18),
               half = le16(b + 20);
  const size_t first = 2 + 2 * (m + 1);
  std::set<uint32_t> seen;
  std::function<void(uint32_t, int, bool)> visit = [&](uint32_t off, int depth, bool root) {
    if (!t.problem.empty()) return;
    if (off % 1024 || off + 1024 > bytes.size() || !seen.insert(off).second) {
      t.problem = "bad or shared page " + std::to_string(off);
      return;
    }
    const uint8_t* p = b + off;
    const size_t n = le16(p);
    std::set<size_t> slots;
    for (size_t i = 0; i <= m; ++i) slots.insert(le16(p + 2 + 2 * i));
    for (size_t i = 0; i <= m; ++i) {
      if (!slots.count(first + i * itemSize)) t.problem = "offsets not a permutation";
    }
    if (n > m || (!root && n < half)) t.problem = "page fill " + std::to_string(n);
    const bool leaf = le32(p + le16(p + 2)) == 0;
    for (size_t i = 0; i <= n; ++i) {
      const uint8_t* item = p + le16(p + 2 + 2 * i);
      const uint32_t child = le32(item);
      if ((child == 0) != leaf) t.problem = "page mixes leaf and interior items";
      if (child) visit(child, depth + 1, false);
      if (i < n) {
        t.inOrder.emplace_back(std::string(reinterpret_cast<const char*>(item + 8), keySize),
                               le32(item + 4));
      }
    }
    if (leaf) {
      if (t.depth == 0) t.depth = depth;
      if (t.depth != depth) t.problem = "leaves at different depths";
    }
  };
  visit(le32(b + 4), 1, true);
  return t;
}

std::vector<Entry> walkIndex(const NtxIndex& ix, bool backwards) {
  std::vector<Entry> out;
  NtxCursor c;
  EXPECT_TRUE((backwards ? ix.last(c) : ix.first(c)).ok());
  while (c.atEntry()) {
    Entry e;
    EXPECT_TRUE(ix.entry(c, e.first, e.second).ok());
    out.push_back(e);
    EXPECT_TRUE((backwards ? ix.prev(c) : ix.next(c)).ok());
  }
  if (backwards) std::reverse(out.begin(), out.end());
  return out;
}

std::unique_ptr<NtxIndex> openIndex(const std::string& path) {
  std::unique_ptr<DataFile> f;
  EXPECT_TRUE(FileSystem::posix().open(path, FileSystem::Access::ReadOnly, f).ok());
  std::unique_ptr<NtxIndex> ix;
  Status s = NtxIndex::open(std::move(f), ix);
  EXPECT_TRUE(s.ok()) << s.message();
  return ix;
}

// Keys of `width` bytes over a small alphabet, with many duplicates and shared prefixes.
std::vector<char> makeKeys(uint32_t count, int width, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<char> keys(static_cast<size_t>(count) * width, ' ');
  for (uint32_t i = 0; i < count; ++i) {
    const int len = 1 + static_cast<int>(rng() % static_cast<unsigned>(std::min(width, 6)));
    for (int j = 0; j < len; ++j) keys[static_cast<size_t>(i) * width + j] = "ABCab\x82"[rng() % 6];
  }
  return keys;
}

TEST(NtxLayout, MaxItemsFollowTheCommonWriters) {
  const std::pair<int, int> cases[] = {{4, 70}, {5, 66}, {10, 50}, {40, 18}, {60, 12}, {250, 2}};
  for (auto [k, m] : cases) EXPECT_EQ(ntx::maxItemsFor(k), m) << "key size " << k;
}

TEST(NtxBuild, EveryCountGivesASoundTreeWalkedAlikeBothWays) {
  // Around the page size of a 4-byte key (70 per page) and its multiples.
  for (uint32_t count : {0u, 1u, 2u, 69u, 70u, 71u, 141u, 142u, 5000u, 5041u}) {
    ScratchDir dir;
    const std::vector<char> keys = makeKeys(count, 4, count);
    ASSERT_TRUE(writeNtxFile(FileSystem::posix(), dir.file("T.NTX"), "k", 4, keys, count).ok());
    const std::string bytes = testing::readFile(dir.file("T.NTX"));
    TreeShape shape = readTree(bytes);
    EXPECT_EQ(shape.problem, "") << count;

    std::vector<Entry> expect;
    for (uint32_t i = 0; i < count; ++i) expect.emplace_back(std::string(&keys[i * 4], 4), i + 1);
    std::sort(expect.begin(), expect.end());
    EXPECT_EQ(shape.inOrder, expect) << count;

    auto ix = openIndex(dir.file("T.NTX"));
    ASSERT_TRUE(ix);
    EXPECT_EQ(ix->depth(), shape.depth);
    EXPECT_EQ(walkIndex(*ix, false), expect) << count;
    EXPECT_EQ(walkIndex(*ix, true), expect) << count;
  }
}

TEST(NtxBuild, DeepTreeSeeksMatchBruteForceForEveryPrefix) {
  ScratchDir dir;
  const uint32_t count = 20000;  // 40-byte keys, 18 per page: four levels
  const std::vector<char> keys = makeKeys(count, 40, 7);
  ASSERT_TRUE(
      writeNtxFile(FileSystem::posix(), dir.file("DEEP.NTX"), "upper(s_desc)", 40, keys, count)
          .ok());
  const std::string bytes = testing::readFile(dir.file("DEEP.NTX"));
  const auto* h = reinterpret_cast<const uint8_t*>(bytes.data());
  EXPECT_EQ(le16(h), 6);
  EXPECT_EQ(le16(h + 2), 1);
  EXPECT_EQ(le32(h + 8), 0u);
  EXPECT_EQ(le16(h + 12), 48);
  EXPECT_EQ(le16(h + 14), 40);
  EXPECT_EQ(le16(h + 18), 18);
  EXPECT_EQ(le16(h + 20), 9);
  EXPECT_EQ(bytes.substr(22, 14), std::string("upper(s_desc)\0", 14));
  EXPECT_EQ(h[278], 0);

  TreeShape shape = readTree(bytes);
  ASSERT_EQ(shape.problem, "");
  EXPECT_GE(shape.depth, 4);
  auto ix = openIndex(dir.file("DEEP.NTX"));
  ASSERT_TRUE(ix);
  EXPECT_EQ(ix->expression(), "upper(s_desc)");
  ASSERT_EQ(walkIndex(*ix, false), shape.inOrder);
  ASSERT_EQ(walkIndex(*ix, true), shape.inOrder);

  // Probes: every prefix of some keys, and texts between keys.
  std::vector<std::string> probes = {"", "A", "B", "C", "a", "b", "\x82", "\xff", " ", "AAAAAAA"};
  for (size_t i = 0; i < shape.inOrder.size(); i += 997) {
    const std::string& k = shape.inOrder[i].first;
    for (size_t len = 1; len <= 8; ++len) probes.push_back(k.substr(0, len));
    probes.push_back(k.substr(0, 3) + "\x7f");
  }
  for (const std::string& p : probes) {
    size_t expect = 0;
    while (expect < shape.inOrder.size() && shape.inOrder[expect].first.compare(0, p.size(), p) < 0)
      ++expect;
    NtxCursor c;
    ASSERT_TRUE(ix->seek(p, c).ok());
    if (expect == shape.inOrder.size()) {
      EXPECT_FALSE(c.atEntry()) << p;
      continue;
    }
    Entry got;
    ASSERT_TRUE(c.atEntry()) << p;
    ASSERT_TRUE(ix->entry(c, got.first, got.second).ok());
    EXPECT_EQ(got, shape.inOrder[expect]) << "probe \"" << p << "\"";
    // The path a seek leaves continues the walk in both directions.
    if (expect + 1 < shape.inOrder.size()) {
      NtxCursor n = c;
      ASSERT_TRUE(ix->next(n).ok());
      ASSERT_TRUE(ix->entry(n, got.first, got.second).ok());
      EXPECT_EQ(got, shape.inOrder[expect + 1]) << p;
    }
    if (expect > 0) {
      ASSERT_TRUE(ix->prev(c).ok());
      ASSERT_TRUE(ix->entry(c, got.first, got.second).ok());
      EXPECT_EQ(got, shape.inOrder[expect - 1]) << p;
    }
  }
}

TEST(NtxBuild, IndependentCheckerAcceptsADeepIndexOverATable) {
  if (!testing::exists(testing::xbaseCheck()))
    GTEST_SKIP() << "no independent checker at " << testing::xbaseCheck();
  ScratchDir dir;
  std::vector<std::vector<Value>> rows;
  std::mt19937 rng(3);
  const char* words[] = {"Fever", "fever", "Caf\x82", "itch", "Limp", "lethargy", "ear", "Eye"};
  for (int i = 0; i < 3000; ++i) {
    std::string d = std::string(words[rng() % 8]) + " " + words[rng() % 8];
    if (i % 3) d += " " + std::to_string(rng() % 50);
    char no[8];
    std::snprintf(no, sizeof no, "%04d", static_cast<int>(rng() % 10000));
    rows.push_back({Value(no), Value(d)});
  }
  std::vector<bool> deleted(rows.size());
  for (size_t i = 0; i < deleted.size(); i += 17) deleted[i] = true;
  ASSERT_TRUE(writeTable(dir.file("SYMPTOMS.DBF"),
                         {testing::C("S_NO", 4), testing::C("S_DESC", 40)}, rows, &deleted)
                  .ok());
  Database db(dir.path());
  ASSERT_TRUE(db.use("symptoms", false).ok());
  ASSERT_TRUE(db.createIndex("sdesc", "upper(s_desc)").ok());
  ASSERT_TRUE(db.createIndex("sno", "s_no").ok());
  auto ix = openIndex(dir.file("SDESC.NTX"));
  ASSERT_TRUE(ix);
  EXPECT_GE(ix->depth(), 3);
  for (const char* index : {"SDESC.NTX", "SNO.NTX"}) {
    std::string out;
    EXPECT_EQ(testing::run("python3 " + testing::xbaseCheck() + " --index " +
                               dir.file("SYMPTOMS.DBF") + " " + dir.file(index),
                           &out),
              0)
        << out;
  }
  // The table is read, never written, by a build.
  EXPECT_EQ(db.currentArea()->recCount(), 3000u);
}

TEST(NtxBuild, KeyExpressionsThatCannotBeKeysAreRefused) {
  ScratchDir dir;
  ASSERT_TRUE(writeTable(dir.file("T.DBF"), {testing::C("A", 4), {"N", 'N', 5, 0}},
                         {{Value("x"), Value(1)}})
                  .ok());
  Database db(dir.path());
  ASSERT_TRUE(db.use("t", true).ok());
  EXPECT_EQ(db.createIndex("TA", "a").code(), Status::Code::LockRefused);  // shared
  ASSERT_TRUE(db.use("t", false).ok());
  struct Case {
    const char* expr;
    const char* mentions;
  } cases[] = {
      {"n", "does not give text"}, {"nosuch", "NOSUCH"},        {"zap(a)", "ZAP"},
      {"a +", "missing operand"},  {"space(0)", "key width 0"}, {"space(300)", "key width 300"},
  };
  for (const Case& c : cases) {
    Status s = db.createIndex("TA", c.expr);
    EXPECT_EQ(s.code(), Status::Code::Invalid) << c.expr;
    EXPECT_NE(s.message().find(c.mentions), std::string::npos) << s.message();
    EXPECT_NE(s.message().find("TA.NTX"), std::string::npos) << s.message();
  }
  EXPECT_EQ(testing::listDir(dir.path()).size(), 1u);  // nothing written
  EXPECT_TRUE(db.createIndex("TA", "a + str(n, 5)").ok());
  WorkArea* a = db.currentArea();
  ASSERT_TRUE(a->setIndexes({"ta"}).ok());
  EXPECT_EQ(a->currentKey(), "x       1");
}

}  // namespace
}  // namespace ql::db
