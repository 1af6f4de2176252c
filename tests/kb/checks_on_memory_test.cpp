// The checks read the knowledge base through the engine's file system, as the program
// does: a knowledge base in memory is checked exactly as on the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "db/memory_file_system.h"
#include "kb/kb_check.h"
#include "kb/tables.h"
#include "tests/kb/kb_test_support.h"

namespace ql::kb {
namespace {

using namespace test;

class ChecksInMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(buildSample(dir.str()), "");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      memory.setFile("kb/" + entry.path().filename().string(), readFile(entry.path()));
  }
  // Opens every table the checks read, in memory.
  void openAll(db::Database& db) {
    std::vector<const TableDef*> all;
    for (const TableDef& t : tables()) all.push_back(&t);
    for (const TableDef* t : {&urgentTable(), &wordsTable(), &tiersTable()}) all.push_back(t);
    for (const TableDef* t : all) {
      db::WorkArea* table = nullptr;
      ASSERT_TRUE(db.open(t->name, true, table).ok()) << t->name;
    }
  }
  ScratchDir dir;
  db::MemoryFileSystem memory;
};

TEST_F(ChecksInMemory, TheSampleHoldsAndADamagedIndexPageIsFound) {
  {
    db::Database db(memory, "kb");
    openAll(db);
    const db::Status indexes = checkIndexes(db);
    EXPECT_TRUE(indexes.ok()) << indexes.message();
    const db::Status content = checkContent(db);
    EXPECT_TRUE(content.ok()) << content.message();
  }
  // The first tree page's count says more entries than the page holds.
  std::string ntx = memory.contents("kb/SDESC.NTX");
  ASSERT_GT(ntx.size(), 1026u);
  ntx[1024] = '\xFF';
  ntx[1025] = '\x7F';
  memory.setFile("kb/SDESC.NTX", ntx);
  db::Database db(memory, "kb");
  openAll(db);
  const db::Status damaged = checkIndexes(db);
  EXPECT_EQ(damaged.code(), db::Status::Code::Corruption);
  EXPECT_EQ(damaged.message().rfind("SDESC.NTX: ", 0), 0u) << damaged.message();
}

}  // namespace
}  // namespace ql::kb
