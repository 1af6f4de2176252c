// Moving through a table in natural and index order: begin- and end-of-file, hidden
// deleted records in both directions, seeks, order switches and relations.
#include <climits>

#include "tests/db/db_fixture.h"

namespace ql::db {
namespace {

using testing::C;
using testing::ScratchDir;
using Recs = std::vector<std::string>;

// PETS: recno, NO, NAME; records 3 and 6 are deleted.  By upper(name):
// ABYSSINIAN 7, BENGAL 5, CALICO 3*, GINGER 2, SIAMESE 6*, TABBY 1, TABBY 4.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<bool> deleted = {false, false, true, false, false, true, false};
    ASSERT_TRUE(testing::writeTextTable(dir.file("PETS.DBF"), {C("NO", 3), C("NAME", 10)},
                                        {{"003", "Tabby"},
                                         {"001", "ginger"},
                                         {"005", "Calico"},
                                         {"002", "tabby"},
                                         {"004", "Bengal"},
                                         {"006", "Siamese"},
                                         {"007", "Abyssinian"}},
                                        &deleted)
                    .ok());
    ASSERT_TRUE(db.use("pets", false).ok());
    ASSERT_TRUE(db.createIndex("pname", "upper(name)").ok());
    ASSERT_TRUE(db.createIndex("pno", "no").ok());
    db.closeAll();
    ASSERT_TRUE(db.use("PETS", true).ok());
    a = db.currentArea();
    ASSERT_TRUE(a->setIndexes({"PNAME", "pno"}).ok());
    db.setHideDeleted(true);
  }
  Recs recnos(bool backwards = false) { return testing::walk(db, "str(recno(),1)", backwards); }

  ScratchDir dir;
  Database db{dir.path()};
  WorkArea* a = nullptr;
};

TEST_F(Navigation, WalksInEveryOrderAndDirectionPassingOverHiddenRecords) {
  struct Case {
    int order;
    bool hide;
    Recs forwards;
  } cases[] = {
      {1, true, {"7", "5", "2", "1", "4"}},
      {1, false, {"7", "5", "3", "2", "6", "1", "4"}},
      {2, true, {"2", "4", "1", "5", "7"}},
      {0, true, {"1", "2", "4", "5", "7"}},
      {0, false, {"1", "2", "3", "4", "5", "6", "7"}},
  };
  for (const Case& c : cases) {
    a->setOrder(c.order);
    db.setHideDeleted(c.hide);
    EXPECT_EQ(recnos(), c.forwards) << "order " << c.order << " hide " << c.hide;
    Recs back(c.forwards.rbegin(), c.forwards.rend());
    EXPECT_EQ(recnos(true), back) << "order " << c.order << " hide " << c.hide;
  }
}

TEST_F(Navigation, SkipSetsBeginAndEndOfFileAsTheRunTimeDoes) {
  enum Start { Top, Bottom, Eof, Rec3, Rec6 };
  struct Case {
    const char* what;
    Start start;
    long n;
    uint32_t recno;
    bool bof, eof;
  } cases[] = {
      {"back from the first", Top, -1, 7, true, false},
      {"far back from the last", Bottom, -10, 7, true, false},
      {"forward from the first", Top, 1, 5, false, false},
      {"two forward", Top, 2, 2, false, false},
      {"two back", Bottom, -2, 2, false, false},
      {"past the last", Bottom, 1, 8, false, true},
      {"far past the last", Top, 10, 8, false, true},
      {"forward at end", Eof, 1, 8, false, true},
      {"back from end", Eof, -1, 4, false, false},
      {"forward from a hidden record", Rec3, 1, 2, false, false},
      {"back from a hidden record", Rec3, -1, 5, false, false},
      {"forward from another hidden one", Rec6, 1, 1, false, false},
      {"back from another hidden one", Rec6, -1, 2, false, false},
      {"zero re-reads", Rec3, 0, 3, false, false},
      {"the most negative count", Rec3, LONG_MIN, 7, true, false},
      {"the largest count", Top, LONG_MAX, 8, false, true},
  };
  for (const Case& c : cases) {
    switch (c.start) {
      case Top:
        ASSERT_TRUE(a->goTop().ok());
        break;
      case Bottom:
        ASSERT_TRUE(a->goBottom().ok());
        break;
      case Eof:
        ASSERT_TRUE(a->goTo(0).ok());
        break;
      case Rec3:
        ASSERT_TRUE(a->goTo(3).ok());
        break;
      case Rec6:
        ASSERT_TRUE(a->goTo(6).ok());
        break;
    }
    ASSERT_TRUE(a->skip(c.n).ok()) << c.what;
    EXPECT_EQ(a->recno(), c.recno) << c.what;
    EXPECT_EQ(a->bof(), c.bof) << c.what;
    EXPECT_EQ(a->eof(), c.eof) << c.what;
  }
  ASSERT_TRUE(a->goBottom().ok());
  ASSERT_TRUE(a->skip(1).ok());
  EXPECT_EQ(a->field("NAME").str(), std::string(10, ' '));  // the phantom record is blank
  EXPECT_EQ(a->currentKey(), std::string(10, ' '));
}

TEST_F(Navigation, GoToDoesNotPassOverHiddenRecords) {
  ASSERT_TRUE(a->goTo(6).ok());
  EXPECT_EQ(a->recno(), 6u);
  EXPECT_TRUE(a->deleted());
  EXPECT_FALSE(a->eof());
  EXPECT_EQ(a->field("NAME").str(), "Siamese   ");
  for (uint32_t bad : {0u, 8u, 1000u}) {
    ASSERT_TRUE(a->goTo(bad).ok());
    EXPECT_TRUE(a->eof()) << bad;
    EXPECT_EQ(a->recno(), 8u) << bad;
  }
}

TEST_F(Navigation, SeekFindsTheLeftmostMatchAndPassesOverHiddenRecords) {
  struct Case {
    const char* key;
    bool soft, hide;
    bool found, eof;
    uint32_t recno;
  } cases[] = {
      {"TABBY", false, true, true, false, 1},
      {"TAB", false, true, true, false, 1},
      {"TABBY     XX", false, true, true, false, 1},  // cut to the key size
      {"G", false, true, true, false, 2},
      {"", false, true, true, false, 7},
      {"CALICO", false, true, false, true, 8},   // hidden: not found
      {"CALICO", true, true, false, false, 2},   // soft: the next visible key
      {"CALICO", false, false, true, false, 3},  // visible when not hidden
      {"C", true, true, false, false, 2},
      {"AAA", true, true, false, false, 7},
      {"ZZZ", true, true, false, true, 8},
      {"tabby", false, true, false, true, 8},  // keys are upper case
      {"S", false, true, false, true, 8},
      {"S", true, true, false, false, 1},
      {"SIAMESE", false, false, true, false, 6},
  };
  for (const Case& c : cases) {
    db.setHideDeleted(c.hide);
    ASSERT_TRUE(a->seek(c.key, c.soft).ok()) << c.key;
    EXPECT_EQ(a->found(), c.found) << c.key << " soft " << c.soft;
    EXPECT_EQ(a->eof(), c.eof) << c.key << " soft " << c.soft;
    EXPECT_EQ(a->recno(), c.recno) << c.key << " soft " << c.soft;
    EXPECT_FALSE(a->bof()) << c.key;
  }
  // A seek leaves the cursor where later skips continue from.
  db.setHideDeleted(true);
  ASSERT_TRUE(a->seek("TABBY", false).ok());
  ASSERT_TRUE(a->skip(1).ok());
  EXPECT_EQ(a->recno(), 4u);
  EXPECT_FALSE(a->found());  // a move clears it
  ASSERT_TRUE(a->seek("GINGER", false).ok());
  ASSERT_TRUE(a->skip(-1).ok());
  EXPECT_EQ(a->recno(), 5u);
}

TEST_F(Navigation, OrderSwitchKeepsTheRecordAndSkipsFollowTheNewOrder) {
  EXPECT_EQ(a->order(), 1);
  EXPECT_EQ(a->indexCount(), 2);
  EXPECT_EQ(a->indexKey(), "upper(name)");
  ASSERT_TRUE(a->seek("GINGER", false).ok());
  EXPECT_EQ(a->currentKey(), "GINGER    ");
  a->setOrder(2);
  EXPECT_EQ(a->indexKey(), "no");
  EXPECT_EQ(a->currentKey(), "001");
  EXPECT_EQ(a->recno(), 2u);
  ASSERT_TRUE(a->skip(1).ok());
  EXPECT_EQ(a->recno(), 4u);  // 002
  a->setOrder(0);
  EXPECT_EQ(a->indexKey(), "");
  EXPECT_EQ(a->currentKey(), "");
  ASSERT_TRUE(a->skip(1).ok());
  EXPECT_EQ(a->recno(), 5u);  // natural order, 3 hidden
  EXPECT_EQ(a->seek("001", false).code(), Status::Code::Invalid);
  a->setOrder(7);  // no such order: nothing changes
  EXPECT_EQ(a->order(), 0);
}

TEST_F(Navigation, EmptyTableIsAtBothEnds) {
  ASSERT_TRUE(testing::writeTextTable(dir.file("EMPTY.DBF"), {C("K", 4)}, {}).ok());
  db.selectFree();
  ASSERT_TRUE(db.use("empty", false).ok());
  ASSERT_TRUE(db.createIndex("ek", "k").ok());
  WorkArea* e = db.currentArea();
  ASSERT_TRUE(e->setIndexes({"EK"}).ok());
  for (int order : {0, 1}) {
    e->setOrder(order);
    ASSERT_TRUE(e->goTop().ok());
    EXPECT_TRUE(e->eof() && e->bof()) << order;
    EXPECT_EQ(e->recno(), 1u);
    ASSERT_TRUE(e->skip(-1).ok());
    EXPECT_TRUE(e->eof() && e->bof()) << order;
    ASSERT_TRUE(e->goBottom().ok());
    EXPECT_TRUE(e->eof()) << order;
  }
  ASSERT_TRUE(e->seek("", true).ok());
  EXPECT_TRUE(e->eof());
  EXPECT_FALSE(e->found());
}

TEST_F(Navigation, AllHiddenBehavesLikeEmpty) {
  std::vector<bool> deleted = {true, true};
  ASSERT_TRUE(
      testing::writeTextTable(dir.file("GONE.DBF"), {C("K", 2)}, {{"a"}, {"b"}}, &deleted).ok());
  db.selectFree();
  ASSERT_TRUE(db.use("gone", true).ok());
  WorkArea* g = db.currentArea();
  ASSERT_TRUE(g->goTop().ok());
  EXPECT_TRUE(g->eof() && g->bof());
  ASSERT_TRUE(g->goTo(2).ok());
  ASSERT_TRUE(g->skip(-1).ok());
  EXPECT_TRUE(g->bof());
  EXPECT_TRUE(g->eof());
}

TEST_F(Navigation, RelationsMoveTheChildAfterEveryMoveOfTheParent) {
  ASSERT_TRUE(testing::writeTextTable(dir.file("LINKS.DBF"), {C("NO", 3), C("OCC", 1)},
                                      {{"002", "1"}, {"009", "2"}, {"005", "3"}, {"007", "1"}})
                  .ok());
  a->setOrder(2);  // the child seeks in its controlling order
  ASSERT_EQ(db.selectFree(), 2);
  ASSERT_TRUE(db.use("links", true).ok());
  WorkArea* links = db.currentArea();
  EXPECT_EQ(links->setRelation("no", "nobody").code(), Status::Code::Invalid);
  EXPECT_EQ(links->setRelation("nope", "pets").code(), Status::Code::Invalid);
  ASSERT_TRUE(links->setRelation("no", "pets").ok());
  // Setting the relation already positions the child.
  EXPECT_EQ(a->recno(), 4u);

  struct Step {
    uint32_t pets;
    bool eof;
    const char* line;
  } steps[] = {
      {4, false, "1 tabby     "},
      {8, true, "2           "},  // a link to a missing pet: blank fields
      {8, true, "3           "},  // a link to a hidden pet
      {7, false, "1 Abyssinian"},
  };
  ASSERT_TRUE(links->goTop().ok());
  for (const Step& s : steps) {
    Value line;
    ASSERT_TRUE(db.eval("occ + ' ' + pets->name", line).ok());
    EXPECT_EQ(line.str(), s.line);
    EXPECT_EQ(a->recno(), s.pets) << s.line;
    EXPECT_EQ(a->eof(), s.eof) << s.line;
    EXPECT_EQ(a->found(), !s.eof) << s.line;
    ASSERT_TRUE(links->skip(1).ok());
  }
  // Backward moves, goTo and seeks of the parent move the child too.
  ASSERT_TRUE(links->goTo(1).ok());
  EXPECT_EQ(a->recno(), 4u);
  ASSERT_TRUE(links->skip(-1).ok());
  EXPECT_TRUE(links->bof());
  EXPECT_EQ(a->recno(), 4u);
  links->clearRelations();
  ASSERT_TRUE(links->goTo(4).ok());
  EXPECT_EQ(a->recno(), 4u);  // no longer follows
}

TEST_F(Navigation, DatabaseAreasAndAliases) {
  EXPECT_EQ(db.current(), 1);
  EXPECT_EQ(db.areaOf("pets"), 1);
  EXPECT_EQ(db.areaOf("nothing"), 0);
  EXPECT_EQ(db.selectFree(), 2);
  EXPECT_EQ(db.area(2), nullptr);
  EXPECT_EQ(db.use("pets", true).code(), Status::Code::Invalid);  // alias taken
  EXPECT_EQ(db.use("missing", true).code(), Status::Code::NotFound);
  EXPECT_FALSE(db.lastUseRefused());
  EXPECT_EQ(db.use("../pets", true).code(), Status::Code::Invalid);
  EXPECT_TRUE(db.selectAlias("PETS"));
  EXPECT_EQ(db.current(), 1);
  EXPECT_FALSE(db.selectAlias("links"));
  EXPECT_EQ(db.byAlias("Pets"), a);
  Value v;
  EXPECT_TRUE(db.eval("upper(name) + '|' + no", v).ok());
  EXPECT_EQ(v.str(), "ABYSSINIAN|007");
  db.closeCurrent();
  EXPECT_EQ(db.currentArea(), nullptr);
  EXPECT_EQ(db.selectFree(), 1);
  EXPECT_TRUE(db.eval("'text' + \"s\"", v).ok());  // nothing open: constants still work
  EXPECT_EQ(v.str(), "texts");
  EXPECT_EQ(db.eval("name", v).code(), Status::Code::Invalid);
}

TEST_F(Navigation, IndexFilesAreMatchedWithoutRegardToCaseAndCheckedOnOpen) {
  ::rename(dir.file("PNO.NTX").c_str(), dir.file("pno.ntx").c_str());
  EXPECT_TRUE(a->setIndexes({"Pno.ntx"}).ok());
  EXPECT_EQ(a->indexKey(), "no");
  EXPECT_EQ(a->setIndexes({"PNO", "NOSUCH"}).code(), Status::Code::NotFound);
  EXPECT_EQ(a->indexKey(), "no");  // a failed open keeps the indexes in force
  EXPECT_TRUE(a->setIndexes({}).ok());
  EXPECT_EQ(a->order(), 0);

  // Rebuilding under an upper-case name removes the old spelling.
  db.closeAll();
  ASSERT_TRUE(db.use("pets", false).ok());
  ASSERT_TRUE(db.createIndex("Pno", "no").ok());
  EXPECT_TRUE(testing::exists(dir.file("PNO.NTX")));
  EXPECT_FALSE(testing::exists(dir.file("pno.ntx")));
  ASSERT_TRUE(db.dropIndexFile("pno").ok());
  EXPECT_FALSE(testing::exists(dir.file("PNO.NTX")));
  EXPECT_TRUE(db.dropIndexFile("pno").ok());  // absent is fine
}

}  // namespace
}  // namespace ql::db
