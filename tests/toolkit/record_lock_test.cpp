// Locking a record another copy of the program may hold: the notice with the record's
// key, and no lost update among copies that all write under the lock.
#include "toolkit/record_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "db/table_writer.h"
#include "platform/headless.h"
#include "tests/kb/peer_process.h"
#include "tests/support/temp_dir.h"
#include "toolkit/table_open.h"

namespace ql {
namespace {

using kb::test::PeerHolder;
using testing_support::TempDir;

class RecordLock : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db::writeTable(dir.file("CONFIG.DBF"),
                               {{"CFG_SOUND", 'C', 3, 0}, {"COUNT", 'N', 8, 0}},
                               {{Value("On "), Value(0)}})
                    .ok());
    ASSERT_TRUE(db::writeTable(dir.file("ITEMS.DBF"), {{"NAME", 'C', 40, 0}},
                               {{Value("A name far longer than twenty-six characters")}})
                    .ok());
    db::Database maker(dir.path());
    ASSERT_TRUE(maker.use("items", false).ok());
    ASSERT_TRUE(maker.createIndex("ITEMNAME", "upper(name)").ok());
  }

  TempDir dir;
  HeadlessBackend backend;
  Console console{backend};
  db::Database tables{dir.path()};
};

TEST_F(RecordLock, AFreeRecordLocksAtOnceWithoutANotice) {
  db::WorkArea* config = openTable(console, tables, "config");
  ASSERT_NE(config, nullptr);
  const std::string before = console.screen.save(0, 0, kRows - 1, kCols - 1);
  EXPECT_TRUE(lockRecord(console, tables, *config).ok());
  EXPECT_EQ(console.screen.save(0, 0, kRows - 1, kCols - 1), before);
  // Held by this copy: another copy is refused until it is unlocked.
  PeerHolder peer(dir.path(), "config", /*exclusive=*/false, /*lockRecno=*/1);
  EXPECT_FALSE(peer.holds());
}

// The record key line: the controlling index's key cut to 26 characters, or NO KEY.
TEST_F(RecordLock, NoticeShowsTheRecordKeyUntilQ) {
  struct Case {
    const char* table;
    const char* index;  // "" for none
    const char* keyLine;
  } cases[] = {
      {"config", "", " Record Key: NO KEY"},
      {"items", "ITEMNAME", " Record Key: A NAME FAR LONGER THAN TWE"},
  };
  for (const Case& c : cases) {
    tables.closeAll();
    db::WorkArea* table = openTable(console, tables, c.table);
    ASSERT_NE(table, nullptr);
    if (*c.index) {
      ASSERT_TRUE(table->setIndexes({c.index}).ok());
    }
    ASSERT_TRUE(table->goTop().ok());

    PeerHolder peer(dir.path(), c.table, /*exclusive=*/false, /*lockRecno=*/1);
    ASSERT_TRUE(peer.holds());
    console.screen.setColour("W/N"_colours);
    const std::string before = console.screen.save(0, 0, kRows - 1, kCols - 1);
    backend.recordScreens(true);
    backend.type("Q");
    EXPECT_EQ(lockRecord(console, tables, *table, Waiting::AskUser).code(),
              db::Status::Code::LockRefused)
        << c.table;
    EXPECT_EQ(console.screen.save(0, 0, kRows - 1, kCols - 1), before);
    EXPECT_EQ(console.screen.colour().text().substr(0, 4), "W/N,");

    const Screen& s = backend.screensAtWaits().back();
    EXPECT_EQ(screenText(s, 9, 19, 9, 61), "╔═════════════════════════════════════════╗");
    EXPECT_EQ(screenText(s, 10, 20, 10, 58), " This record is LOCKED by another user!");
    std::string keyRow = screenText(s, 12, 20, 12, 60);
    keyRow.erase(keyRow.find_last_not_of(' ') + 1);
    EXPECT_EQ(keyRow, c.keyLine);
    EXPECT_EQ(screenText(s, 14, 20, 14, 59), " Press ANY KEY to try again, \"Q\" to quit");
    EXPECT_EQ(s.at(12, 20).attr, 0x1F);
  }
}

TEST_F(RecordLock, AtTheEndOfTheTableThereIsNothingToLock) {
  db::WorkArea* config = openTable(console, tables, "config");
  ASSERT_NE(config, nullptr);
  ASSERT_TRUE(config->goBottom().ok());
  ASSERT_TRUE(config->skip(1).ok());
  EXPECT_EQ(lockRecord(console, tables, *config, Waiting::Insist).code(),
            db::Status::Code::Invalid);
  EXPECT_EQ(backend.presents(), 0);
}

// A backend for many processes at once: the insisting wait really waits a little.
class NappingBackend : public HeadlessBackend {
 public:
  void pause(int) override { usleep(200); }
};

// Eight copies each add one to a counter and flip the sound switch 200 times, each
// change made under the record lock: not one update is lost.
TEST_F(RecordLock, ConcurrentCopiesLoseNoUpdateUnderTheLock) {
  constexpr int kCopies = 8, kRounds = 200;
  std::vector<pid_t> pids;
  for (int i = 0; i < kCopies; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      int failures = 0;
      {
        NappingBackend quiet;
        Console copy(quiet);
        db::Database copyTables(dir.path());
        db::WorkArea* config = openTable(copy, copyTables, "config");
        if (config == nullptr) _exit(2);
        for (int round = 0; round < kRounds; ++round) {
          if (!lockRecord(copy, copyTables, *config, Waiting::Insist).ok()) ++failures;
          const double n = config->field("COUNT").num();
          const bool on = config->field("CFG_SOUND").str() == "On ";
          if (!config->replace("COUNT", Value(n + 1)).ok()) ++failures;
          if (!config->replace("CFG_SOUND", Value(on ? "Off" : "On ")).ok()) ++failures;
          config->unlockRecord();
        }
      }
      _exit(failures == 0 ? 0 : 1);
    }
    pids.push_back(pid);
  }
  for (pid_t pid : pids) {
    int status = -1;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  }
  db::WorkArea* config = openTable(console, tables, "config");
  ASSERT_NE(config, nullptr);
  ASSERT_TRUE(config->goTop().ok());
  EXPECT_EQ(config->field("COUNT").num(), kCopies * kRounds);
  EXPECT_EQ(config->field("CFG_SOUND").str(), "On ");  // an even number of flips
}

}  // namespace
}  // namespace ql
