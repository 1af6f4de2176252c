#include "toolkit/netuse.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/db/table_writer.h"
#include "platform/headless.h"
#include "platform/run_error.h"
#include "tests/kb/kb_test_support.h"
#include "tests/kb/peer_process.h"

namespace ql {
namespace {

using kb::test::PeerHolder;
using kb::test::ScratchDir;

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

class NetUseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(
        db::writeTable(dir.str("CONFIG.DBF"), {{"CFG_SOUND", 'C', 3, 0}}, {{Value("On ")}}).ok());
    rt.screen.setColour("GR+/N,W/R");
    rt.screen.say(12, 20, "text under the notice");
    before = rt.screen.save(0, 0, kRows - 1, kCols - 1);
    colour = rt.screen.colour();
  }
  // The screen and the colour setting are as they were before the call.
  void expectRestored() {
    EXPECT_EQ(rt.screen.save(0, 0, kRows - 1, kCols - 1), before);
    EXPECT_EQ(rt.screen.colour(), colour);
  }

  ScratchDir dir;
  HookedBackend backend;
  Runtime rt{backend, dir.str()};
  std::string before, colour;
};

TEST_F(NetUseTest, AFreeTableOpensAtOnceWithoutANotice) {
  EXPECT_TRUE(NETUSE_(rt, Value("config")));
  ASSERT_NE(rt.db.currentArea(), nullptr);
  EXPECT_EQ(rt.db.currentArea()->alias(), "CONFIG");
  EXPECT_EQ(backend.keysLeft(), 0u);
  expectRestored();
}

TEST_F(NetUseTest, HeldElsewhereShowsTheNoticeUntilQ) {
  PeerHolder peer(dir.str(), "config", /*exclusive=*/true);
  ASSERT_TRUE(peer.holds());
  backend.recordScreens(true);
  backend.type("xq");
  EXPECT_FALSE(NETUSE_(rt, Value("config"), Value(true)));
  EXPECT_EQ(rt.db.currentArea(), nullptr);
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

TEST_F(NetUseTest, AnyKeyOpensOnceTheOtherCopyLetsGo) {
  PeerHolder peer(dir.str(), "config", /*exclusive=*/false);  // shared blocks exclusive
  ASSERT_TRUE(peer.holds());
  backend.onWait = [&](const Screen&) { peer.release(); };
  backend.type(" ");
  EXPECT_TRUE(NETUSE_(rt, Value("CONFIG.DBF"), Value(false)));
  EXPECT_EQ(backend.keysLeft(), 0u);
  expectRestored();
}

TEST_F(NetUseTest, MandatoryModeCountsItsRetriesWithoutAKey) {
  PeerHolder peer(dir.str(), "config", /*exclusive=*/true);
  ASSERT_TRUE(peer.holds());
  std::vector<std::string> counters;
  backend.onPause = [&](const Screen& s) {
    counters.push_back(screenText(s, 13, 19, 13, 60));
    EXPECT_EQ(screenText(s, 11, 19, 11, 57), " File CONFIG is LOCKED by another user!");
    if (counters.size() == 3) peer.release();
  };
  // A logical that is not passed as one takes its default: `shared` "yes" is true.
  EXPECT_TRUE(NETUSE_(rt, Value("config"), Value("yes"), Value(true)));
  ASSERT_EQ(counters.size(), 3u);
  EXPECT_EQ(counters[0], "    Retry number 0                        ");
  EXPECT_EQ(counters[1], "    Retry number 1                        ");
  EXPECT_EQ(counters[2], "    Retry number 2                        ");
  expectRestored();
}

TEST_F(NetUseTest, OtherOpenFailuresGoToTheRunTimePrompt) {
  backend.type("n");
  EXPECT_THROW(NETUSE_(rt, Value("missing")), ProgramAbort);
  db::Status why;
  EXPECT_FALSE(netUse(rt, "missing", true, false, why));  // the tool's form: no prompt
  EXPECT_FALSE(why.ok());
  EXPECT_FALSE(why.isInUse());
  EXPECT_FALSE(NETUSE_(rt, Value(3)));  // no table name: nothing to open
}

TEST(NetUseAlias, IsTheBareUpperCaseFileName) {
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
