// Opening a table another copy of the program may hold: the notice, its answers, and
// what it puts back.
#include "toolkit/table_open.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "db/table_writer.h"
#include "platform/headless.h"
#include "platform/run_error.h"
#include "tests/kb/peer_process.h"
#include "tests/support/temp_dir.h"

namespace ql {
namespace {

using kb::test::PeerHolder;
using testing_support::TempDir;

// A headless backend that runs a hook at every key wait and every pause, so a scenario
// can let the other copy go at the right moment and see each notice.
class HookedBackend : public HeadlessBackend {
 public:
  std::function<void(const Screen&)> onWait, onPause;
  int readKey(int timeoutMs) override {
    if (onWait && timeoutMs < 0) onWait(lastPresented());
    return HeadlessBackend::readKey(timeoutMs);
  }
  void pause(int ms) override {
    HeadlessBackend::pause(ms);
    if (onPause) onPause(lastPresented());
  }
};

class TableOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        db::writeTable(dir.file("CONFIG.DBF"), {{"CFG_SOUND", 'C', 3, 0}}, {{Value("On ")}}).ok());
    console.screen.setColour("GR+/N,W/R"_colours);
    console.screen.say(12, 20, "text under the notice");
    before = console.screen.save(0, 0, kRows - 1, kCols - 1);
    colour = console.screen.colour();
  }
  // The screen and the colour setting are as they were before the call.
  void expectRestored() {
    EXPECT_EQ(console.screen.save(0, 0, kRows - 1, kCols - 1), before);
    EXPECT_EQ(console.screen.colour(), colour);
  }

  TempDir dir;
  HookedBackend backend;
  Console console{backend};
  db::Database tables{dir.path()};
  std::string before;
  ColourSetting colour;
};

TEST_F(TableOpen, AFreeTableOpensAtOnceWithoutANotice) {
  db::WorkArea* config = openTable(console, tables, "config");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->alias(), "CONFIG");
  EXPECT_EQ(tables.byAlias("config"), config);
  EXPECT_EQ(backend.keysLeft(), 0u);
  expectRestored();
}

TEST_F(TableOpen, HeldElsewhereShowsTheNoticeUntilQ) {
  PeerHolder peer(dir.path(), "config", /*exclusive=*/true);
  ASSERT_TRUE(peer.holds());
  backend.recordScreens(true);
  backend.type("xq");
  EXPECT_EQ(openTable(console, tables, "config", {Access::Shared}), nullptr);
  EXPECT_EQ(tables.byAlias("config"), nullptr);
  expectRestored();

  ASSERT_EQ(backend.screensAtWaits().size(), 2u);  // any key tried again: a second notice
  for (const Screen& s : backend.screensAtWaits()) {
    EXPECT_EQ(screenText(s, 10, 18, 14, 61),
              "╔══════════════════════════════════════════╗\n"
              "║ File CONFIG is LOCKED by another user!   ║\n"
              "║                                          ║\n"
              "║ Press ANY KEY to try again, \"Q\" to quit  ║\n"
              "╚══════════════════════════════════════════╝");
    EXPECT_EQ(s.at(11, 19).attr, 0x1F);  // W+/B
    EXPECT_EQ(s.at(10, 18).attr, 0x1F);
    EXPECT_EQ(s.at(12, 17).ch, ' ');  // nothing outside the area
  }
}

TEST_F(TableOpen, AnyKeyOpensOnceTheOtherCopyLetsGo) {
  PeerHolder peer(dir.path(), "config", /*exclusive=*/false);  // shared blocks exclusive
  ASSERT_TRUE(peer.holds());
  backend.onWait = [&](const Screen&) { peer.release(); };
  backend.type(" ");
  EXPECT_NE(openTable(console, tables, "CONFIG.DBF", {Access::Exclusive}), nullptr);
  EXPECT_EQ(backend.keysLeft(), 0u);
  expectRestored();
}

TEST_F(TableOpen, InsistingCountsItsRetriesWithoutAKey) {
  PeerHolder peer(dir.path(), "config", /*exclusive=*/true);
  ASSERT_TRUE(peer.holds());
  std::vector<std::string> counters;
  backend.onPause = [&](const Screen& s) {
    counters.push_back(screenText(s, 13, 19, 13, 60));
    EXPECT_EQ(screenText(s, 11, 19, 11, 57), " File CONFIG is LOCKED by another user!");
    if (counters.size() == 3) peer.release();
  };
  EXPECT_NE(openTable(console, tables, "config", {Access::Shared, Waiting::Insist}), nullptr);
  ASSERT_EQ(counters.size(), 3u);
  EXPECT_EQ(counters[0], "    Retry number 0                        ");
  EXPECT_EQ(counters[1], "    Retry number 1                        ");
  EXPECT_EQ(counters[2], "    Retry number 2                        ");
  expectRestored();
}

TEST_F(TableOpen, OtherOpenFailuresGoToTheErrorPrompt) {
  backend.type("n");
  EXPECT_THROW(openTable(console, tables, "missing"), ProgramAbort);
  // The tool's form: no prompt, the reason comes back.
  db::WorkArea* none = nullptr;
  const db::Status why = openTableOrSayWhy(console, tables, "missing", none);
  EXPECT_FALSE(why.ok());
  EXPECT_FALSE(why.isInUse());
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(openTable(console, tables, ""), nullptr);  // no table name: nothing to open
}

TEST(TableAlias, IsTheBareUpperCaseFileName) {
  struct Case {
    const char* dbf;
    const char* alias;
  } cases[] = {{"config", "CONFIG"},
               {"Xref.dbf", "XREF"},
               {"c:\\kb\\helptext.dbf", "HELPTEXT"},
               {"kb/symptoms", "SYMPTOMS"}};
  for (const Case& c : cases) EXPECT_EQ(aliasOf(c.dbf), c.alias) << c.dbf;
}

}  // namespace
}  // namespace ql
