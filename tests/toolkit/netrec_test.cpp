#include "toolkit/netrec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <thread>

#include "platform/db/table_writer.h"
#include "platform/headless.h"
#include "tests/kb/kb_test_support.h"
#include "tests/kb/peer_process.h"
#include "toolkit/netuse.h"

namespace ql {
namespace {

using kb::test::PeerHolder;
using kb::test::ScratchDir;

class NetRecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(db::writeTable(dir.str("CONFIG.DBF"),
                               {{"CFG_SOUND", 'C', 3, 0}, {"COUNT", 'N', 8, 0}},
                               {{Value("On "), Value(0)}})
                    .ok());
    ASSERT_TRUE(db::writeTable(dir.str("ITEMS.DBF"), {{"NAME", 'C', 40, 0}},
                               {{Value("A name far longer than twenty-six characters")}})
                    .ok());
    db::Database maker(dir.str());
    ASSERT_TRUE(maker.use("items", false).ok());
    ASSERT_TRUE(maker.createIndex("ITEMNAME", "upper(name)").ok());
  }

  ScratchDir dir;
  HeadlessBackend backend;
  Runtime rt{backend, dir.str()};
};

TEST_F(NetRecTest, AFreeRecordLocksAtOnceWithoutANotice) {
  ASSERT_TRUE(NETUSE_(rt, Value("config")));
  const std::string before = rt.screen.save(0, 0, kRows - 1, kCols - 1);
  EXPECT_TRUE(NETREC_(rt));
  EXPECT_EQ(rt.screen.save(0, 0, kRows - 1, kCols - 1), before);
  // Held by this copy: another copy is refused until it is unlocked.
  PeerHolder peer(dir.str(), "config", /*exclusive=*/false, /*lockRecno=*/1);
  EXPECT_FALSE(peer.holds());
}

// The record key line: the controlling index's key cut to 26 characters, or NO KEY.
TEST_F(NetRecTest, NoticeShowsTheRecordKeyUntilQ) {
  struct Case {
    const char* table;
    const char* index;  // "" for none
    const char* keyLine;
  } cases[] = {
      {"config", "", " Record Key: NO KEY"},
      {"items", "ITEMNAME", " Record Key: A NAME FAR LONGER THAN TWE"},
  };
  for (const Case& c : cases) {
    rt.db.closeAll();
    ASSERT_TRUE(NETUSE_(rt, Value(c.table)));
    if (*c.index) {
      ASSERT_TRUE(rt.db.currentArea()->setIndexes({c.index}).ok());
    }
    ASSERT_TRUE(rt.db.currentArea()->goTop().ok());

    PeerHolder peer(dir.str(), c.table, /*exclusive=*/false, /*lockRecno=*/1);
    ASSERT_TRUE(peer.holds());
    rt.screen.setColour("W/N");
    const std::string before = rt.screen.save(0, 0, kRows - 1, kCols - 1);
    backend.recordScreens(true);
    backend.type("Q");
    EXPECT_FALSE(NETREC_(rt, Value(false))) << c.table;
    EXPECT_EQ(rt.screen.save(0, 0, kRows - 1, kCols - 1), before);
    EXPECT_EQ(rt.screen.colour().substr(0, 4), "W/N,");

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

TEST_F(NetRecTest, AnEmptyWorkAreaHasNothingToLock) {
  EXPECT_FALSE(NETREC_(rt, Value(true)));
  EXPECT_EQ(backend.presents(), 0);
}

// A backend for many processes at once: the mandatory mode's pause really waits a little.
class NappingBackend : public HeadlessBackend {
 public:
  void pause(int) override { usleep(200); }
};

// Eight copies each add one to a counter and flip the sound switch 200 times, each
// change made under the record lock: not one update is lost.
TEST_F(NetRecTest, ConcurrentCopiesLoseNoUpdateUnderTheLock) {
  constexpr int kCopies = 8, kRounds = 200;
  std::vector<pid_t> pids;
  for (int i = 0; i < kCopies; ++i) {
    const pid_t pid = fork();
    if (pid == 0) {
      int failures = 0;
      {
        NappingBackend quiet;
        Runtime copy(quiet, dir.str());
        if (!NETUSE_(copy, Value("config"))) _exit(2);
        db::WorkArea* config = copy.db.currentArea();
        for (int round = 0; round < kRounds; ++round) {
          if (!NETREC_(copy, Value(true))) ++failures;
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
  ASSERT_TRUE(NETUSE_(rt, Value("config")));
  db::WorkArea* config = rt.db.currentArea();
  ASSERT_TRUE(config->goTop().ok());
  EXPECT_EQ(config->field("COUNT").num(), kCopies * kRounds);
  EXPECT_EQ(config->field("CFG_SOUND").str(), "On ");  // an even number of flips
}

}  // namespace
}  // namespace ql
