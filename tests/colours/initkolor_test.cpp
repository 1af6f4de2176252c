#include "colours/initkolor.h"

#include <gtest/gtest.h>

#include "colours/composition.h"
#include "tests/colours/config_fixture.h"
#include "tests/kb/peer_process.h"

namespace ql {
namespace {

using testing_support::TempDir;
using testing_support::writeConfig;

// A run time as start-up has it when the colours are set up: the toolkit constants
// exist, another work area is current and no table is open yet.
class InitColoursTest : public ::testing::Test {
 protected:
  TempDir dir;
  HeadlessBackend backend;
  Runtime rt{backend, dir.path()};

  void SetUp() override {
    PMANINIT_(rt);
    rt.db.select(3);
  }

  void expectNothingOpenAndAreaKept() {
    EXPECT_EQ(rt.db.current(), 3);
    for (int area = 1; area <= 5; ++area) EXPECT_EQ(rt.db.area(area), nullptr) << area;
    EXPECT_EQ(backend.keysLeft(), 0u);
  }
};

TEST_F(InitColoursTest, StoredColoursAreComposedTrimmedAndTheTableClosedAgain) {
  writeConfig(dir.path(), "On ",
              {"BG/N", "B/BG", "W/B   ", "GR+/B", "BG+/B", "W+/R", "B/BG", "R/W", "B/W", "BG/N"});
  EXPECT_TRUE(INITKOLOR(rt));
  EXPECT_EQ(currentSettings(rt), (ColourSettings{"BG/N,N/BG", "B/BG,W/B", "GR+/B", "BG+/B,W+/R",
                                                 "B/BG,R/W", "B/W", "BG/N"}));
  EXPECT_FALSE(rt.env.publicValue("MONO").log());
  EXPECT_TRUE(rt.env.publicValue("SHADOW").log());
  expectNothingOpenAndAreaKept();
}

// No configuration table exists here: opening it would end in the run time's prompt,
// so a quiet return shows that the monochrome choice never reads it.
TEST_F(InitColoursTest, MonochromeAdapterOrSlashMTakesTheMonochromeSchemeWithoutTheTable) {
  struct Case {
    bool colourAdapter;
    const char* arg;
  } cases[] = {{false, ""}, {true, "/m"}, {true, "/M"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arg);
    backend.setColourCapable(c.colourAdapter);
    rt.env.setPublic("CMDLINE", c.arg);
    rt.env.setPublic("SHADOW", true);
    EXPECT_TRUE(INITKOLOR(rt));
    EXPECT_EQ(currentSettings(rt), builtinMonochromeScheme());
    EXPECT_TRUE(rt.env.publicValue("MONO").log());
    EXPECT_FALSE(rt.env.publicValue("SHADOW").log());
    expectNothingOpenAndAreaKept();
  }
}

TEST_F(InitColoursTest, ConfigurationHeldElsewhereAndGivenUpGivesTheBuiltInScheme) {
  writeConfig(dir.path(), "On ", monochromeElementColours());
  kb::test::PeerHolder peer(dir.path(), "config", /*exclusive=*/true);
  ASSERT_TRUE(peer.holds());
  backend.type("q");
  EXPECT_TRUE(INITKOLOR(rt));
  EXPECT_EQ(currentSettings(rt), builtinColourScheme());
  EXPECT_EQ(rt.env.publicValue("HELPCO").str(), "BG/N,B/W");
  EXPECT_FALSE(rt.env.publicValue("MONO").log());
  EXPECT_TRUE(rt.env.publicValue("SHADOW").log());
  expectNothingOpenAndAreaKept();
}

}  // namespace
}  // namespace ql
