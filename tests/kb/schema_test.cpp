// The schema's handles and the word index's key, against the table definitions and the
// files the engine writes from them.
#include "kb/schema.h"

#include <gtest/gtest.h>

#include <vector>

#include "db/database.h"
#include "kb/tables.h"
#include "tests/kb/kb_test_support.h"

namespace ql::kb {
namespace {

TEST(Schema, EveryIndexHandleIsItsPlaceInItsTablesDefinition) {
  struct Case {
    IndexHandle handle;
    int order;
  } cases[] = {
      {Symptoms::kByDesc, 1},   {Symptoms::kByNumber, 2}, {Ailments::kByDesc, 1},
      {Ailments::kByNumber, 2}, {Links::kByAilment, 1},   {Links::kBySymptom, 2},
      {HelpText::kByKey, 1},    {Urgent::kBySymptom, 1},  {Words::kByWord, 1},
      {Tiers::kByEntry, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.handle.order(), c.order) << c.handle.index.name;
    const TableDef* table = findTable(c.handle.table);
    ASSERT_NE(table, nullptr) << c.handle.table;
    const IndexDef& def = table->indexes.at(static_cast<size_t>(c.order - 1));
    EXPECT_EQ(def.keyExpr, c.handle.index.keyExpr) << c.handle.index.name;
  }
  EXPECT_EQ((IndexHandle{Symptoms::kName, {"NOSUCH", "s_no"}}.order()), 0);
}

TEST(Schema, TheWordKeyBuiltAndReadBackNamesTheRecordsTheIndexHolds) {
  test::ScratchDir dir;
  ASSERT_EQ(test::buildSample(dir.path().string()), "");
  db::Database db(dir.path().string());
  ASSERT_TRUE(db.use(Words::kName, true).ok());
  db::WorkArea* words = db.currentArea();
  ASSERT_TRUE(words->setIndexes({std::string(Words::kByWord.index.name)}).ok());
  words->setOrder(Words::kByWord.order());

  // Every word of every symptom: the key of each entry names the entry's own record.
  std::vector<std::pair<std::string, uint32_t>> entries;
  const db::Status st = words->visitIndexRange(wordKeyPrefix(kSymptomCatalogue.wordKind, ""),
                                               [&](std::string_view key, uint32_t recno) {
                                                 entries.emplace_back(key, recno);
                                                 return true;
                                               });
  ASSERT_TRUE(st.ok()) << st.message();
  ASSERT_FALSE(entries.empty());
  for (const auto& [key, recno] : entries) {
    ASSERT_TRUE(words->goTo(recno).ok());
    EXPECT_EQ(words->field(Words::kKind).str(), std::string(1, kSymptomCatalogue.wordKind));
    EXPECT_EQ(static_cast<uint32_t>(words->field(Words::kRecord).toInt()), recordOfWordKey(key))
        << key;
  }
  EXPECT_EQ(recordOfWordKey("S"), 0u);
  EXPECT_EQ(wordKeyPrefix('A', "INFLAMMATIONS"), "AINFLAMMATION");
}

}  // namespace
}  // namespace ql::kb
