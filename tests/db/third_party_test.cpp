// The knowledge base as another xBase library wrote it: deleted records, a link to a
// missing ailment, descriptions that differ only in letter case, equal keys in the
// writer's own order and a three-level SDESC.NTX.  Every index is walked and sought
// in agreement with the keys recomputed from its table.
#include <algorithm>
#include <map>

#include "db/ntx_index.h"
#include "tests/db/db_fixture.h"

namespace ql::db {
namespace {

using testing::ScratchDir;
using Entry = std::pair<std::string, uint32_t>;

struct IndexDef {
  const char* table;
  const char* index;
  const char* expr;
};
const IndexDef kIndexes[] = {
    {"SYMPTOMS", "SDESC", "upper(s_desc)"},
    {"SYMPTOMS", "SNO", "s_no"},
    {"AILMENTS", "ADESC", "upper(a_desc)"},
    {"AILMENTS", "ANO", "a_no"},
    {"XREF", "XAO", "a_no+occurs"},
    {"XREF", "XSO", "s_no+occurs"},
    {"HELPTEXT", "HELPTEXT", "upper(helpkey)"},
};

class ThirdPartyKb : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing::exists(testing::thirdPartyKb() + "/SDESC.NTX")) GTEST_SKIP() << "no fixtures";
    testing::copyDir(testing::thirdPartyKb(), dir.path());
  }
  // Every record's key, computed from the table itself, with its deleted mark.
  std::vector<std::pair<Entry, bool>> recomputed(Database& db, const std::string& expr) {
    std::vector<std::pair<Entry, bool>> out;
    WorkArea* a = db.currentArea();
    for (uint32_t r = 1; r <= a->recCount(); ++r) {
      EXPECT_TRUE(a->goTo(r).ok());
      Value k;
      EXPECT_TRUE(db.eval(expr, k).ok());
      out.push_back({{k.str(), r}, a->deleted()});
    }
    return out;
  }
  std::vector<Entry> walk(Database& db, bool backwards) {
    std::vector<Entry> out;
    WorkArea* a = db.currentArea();
    EXPECT_TRUE((backwards ? a->goBottom() : a->goTop()).ok());
    while (!(backwards ? a->bof() : a->eof()) && out.size() <= a->recCount()) {
      out.push_back({a->currentKey(), a->recno()});
      EXPECT_TRUE(a->skip(backwards ? -1 : 1).ok());
    }
    if (backwards) std::reverse(out.begin(), out.end());
    return out;
  }
  ScratchDir dir;
};

TEST_F(ThirdPartyKb, EveryIndexWalksBothWaysInAgreementWithItsTable) {
  for (bool hide : {false, true}) {
    for (const IndexDef& d : kIndexes) {
      Database db(dir.path());
      db.setHideDeleted(hide);
      ASSERT_TRUE(db.use(d.table, true).ok()) << d.table;
      WorkArea* a = db.currentArea();
      ASSERT_TRUE(a->setIndexes({d.index}).ok()) << d.index;
      EXPECT_EQ(a->indexKey(), d.expr);
      std::vector<Entry> expect;
      for (const auto& [e, del] : recomputed(db, d.expr)) {
        if (!(hide && del)) expect.push_back(e);
      }
      const std::vector<Entry> forwards = walk(db, false);
      EXPECT_EQ(walk(db, true), forwards) << d.index;
      // Keys never decrease; equal keys come in the writer's order, which is not ours.
      for (size_t i = 1; i < forwards.size(); ++i) {
        ASSERT_LE(forwards[i - 1].first, forwards[i].first) << d.index << " at " << i;
      }
      std::vector<Entry> sorted = forwards;
      std::sort(sorted.begin(), sorted.end());
      std::sort(expect.begin(), expect.end());
      EXPECT_EQ(sorted, expect) << d.index << " hide " << hide;

      // Seeks: the first entry in walk order whose key begins at or after the probe.
      std::vector<std::string> probes = {"", "0", "Z", "\xff"};
      for (size_t i = 0; i < forwards.size(); i += 7) {
        const std::string& k = forwards[i].first;
        for (size_t len : {1u, 2u, 3u, 5u}) probes.push_back(k.substr(0, len));
        probes.push_back(k);
        probes.push_back(k.substr(0, 2) + "~");
      }
      for (const std::string& p : probes) {
        size_t at = 0;
        while (at < forwards.size() && forwards[at].first.compare(0, p.size(), p) < 0) ++at;
        ASSERT_TRUE(a->seek(p, true).ok()) << p;
        if (at == forwards.size()) {
          EXPECT_TRUE(a->eof()) << d.index << " \"" << p << "\"";
          continue;
        }
        EXPECT_EQ(a->recno(), forwards[at].second) << d.index << " \"" << p << "\"";
        EXPECT_EQ(a->found(), forwards[at].first.compare(0, p.size(), p) == 0) << p;
      }
    }
  }
}

TEST_F(ThirdPartyKb, SdescIsThreeLevelsDeep) {
  std::unique_ptr<DataFile> f;
  ASSERT_TRUE(
      FileSystem::posix().open(dir.file("SDESC.NTX"), FileSystem::Access::ReadOnly, f).ok());
  std::unique_ptr<NtxIndex> ix;
  ASSERT_TRUE(NtxIndex::open(std::move(f), ix).ok());
  EXPECT_EQ(ix->depth(), 3);
  EXPECT_EQ(ix->header().maxItems, 18);
  EXPECT_EQ(ix->header().halfPage, 9);
}

TEST_F(ThirdPartyKb, LookupsTheViewsRelyOn) {
  Database db(dir.path());
  db.setHideDeleted(true);
  const std::pair<const char*, std::vector<std::string>> open[] = {{"CONFIG", {}},
                                                                   {"AILMENTS", {"ADESC", "ANO"}},
                                                                   {"SYMPTOMS", {"SDESC", "SNO"}},
                                                                   {"XREF", {"XAO", "XSO"}},
                                                                   {"HELPTEXT", {"HELPTEXT"}}};
  for (const auto& [table, indexes] : open) {
    db.selectFree();
    ASSERT_TRUE(db.use(table, true).ok()) << table;
    ASSERT_TRUE(db.currentArea()->setIndexes(indexes).ok()) << table;
  }
  // Descriptions equal but for letter case lie next to each other.
  db.selectAlias("SYMPTOMS");
  std::vector<std::string> descs = testing::walk(db, "s_desc");
  size_t caseTwins = 0;
  for (size_t i = 1; i < descs.size(); ++i) {
    if (descs[i] != descs[i - 1] && upperAscii(descs[i]) == upperAscii(descs[i - 1])) {
      ++caseTwins;
    }
  }
  EXPECT_GT(caseTwins, 0u);

  // Every live link relates to its ailment, or stands the ailment table at its end.
  db.byAlias("AILMENTS")->setOrder(2);
  db.selectAlias("XREF");
  WorkArea* xref = db.currentArea();
  ASSERT_TRUE(xref->setRelation("a_no", "ailments").ok());
  WorkArea* ail = db.byAlias("AILMENTS");
  size_t links = 0, missing = 0;
  for (Status s = xref->goTop(); s.ok() && !xref->eof(); s = xref->skip(1)) {
    ++links;
    EXPECT_FALSE(xref->deleted());
    if (ail->eof()) {
      ++missing;
      EXPECT_EQ(ail->field("A_DESC").str(), std::string(40, ' '));
    } else {
      EXPECT_EQ(ail->field("A_NO").str(), xref->field("A_NO").str());
    }
  }
  EXPECT_EQ(links, 532u);  // one of the 533 is deleted
  EXPECT_EQ(missing, 1u);

  // Help topics by upper-case key, with their memo texts.
  db.selectAlias("HELPTEXT");
  WorkArea* help = db.currentArea();
  ASSERT_TRUE(help->seek("MAIN", false).ok());
  ASSERT_TRUE(help->found());
  EXPECT_GT(help->field("HELPTEXT").str().size(), 10u);
  EXPECT_TRUE(help->field("TR").isNum());
}

TEST_F(ThirdPartyKb, OurRebuildOfAllSevenIndexesPassesTheChecker) {
  if (!testing::exists(testing::xbaseCheck()))
    GTEST_SKIP() << "no independent checker at " << testing::xbaseCheck();
  Database db(dir.path());
  for (const char* table : {"SYMPTOMS", "AILMENTS", "XREF", "HELPTEXT"}) {
    ASSERT_TRUE(db.use(table, false).ok());
    for (const IndexDef& d : kIndexes) {
      if (std::string(d.table) != table) continue;
      ASSERT_TRUE(db.dropIndexFile(d.index).ok());
      ASSERT_TRUE(db.createIndex(d.index, d.expr).ok()) << d.index;
    }
  }
  db.closeAll();
  std::string out;
  EXPECT_EQ(testing::run("python3 " + testing::xbaseCheck() + " " + dir.str(), &out), 0) << out;
}

}  // namespace
}  // namespace ql::db
