#include "colours/colour_startup.h"

#include <gtest/gtest.h>

#include "tests/colours/config_fixture.h"
#include "tests/kb/peer_process.h"

namespace ql {
namespace {

using testing_support::TempDir;
using testing_support::writeConfig;

// As start-up has it when the colours are set up: another work area is current and no
// table is open yet.
class StartupColours : public ::testing::Test {
 protected:
  TempDir dir;
  HeadlessBackend backend;
  Console console{backend};
  db::Database tables{dir.path()};

  void SetUp() override { tables.select(3); }

  void expectNothingOpenAndAreaKept() {
    EXPECT_EQ(tables.current(), 3);
    for (int area = 1; area <= 5; ++area) EXPECT_EQ(tables.area(area), nullptr) << area;
    EXPECT_EQ(backend.keysLeft(), 0u);
  }
};

TEST_F(StartupColours, StoredColoursAreComposedTrimmedAndTheTableClosedAgain) {
  writeConfig(dir.path(), "On ",
              {"BG/N", "B/BG", "W/B   ", "GR+/B", "BG+/B", "W+/R", "B/BG", "R/W", "B/W", "BG/N"});
  const ColourState colours = startupColours(console, tables, false);
  EXPECT_EQ(colours.scheme,
            withDerivedColours({"BG/N,N/BG"_colours, "B/BG,W/B"_colours, "GR+/B"_colours,
                                "BG+/B,W+/R"_colours, "B/BG,R/W"_colours, "B/W"_colours,
                                "BG/N"_colours}));
  EXPECT_FALSE(colours.monochrome);
  EXPECT_TRUE(colours.shadows);
  expectNothingOpenAndAreaKept();
}

// No configuration table exists here: opening it would end in the error prompt, so a
// quiet return shows that the monochrome choice never reads it.
TEST_F(StartupColours, MonochromeDisplayOrSlashMTakesTheMonochromeSchemeWithoutTheTable) {
  struct Case {
    bool colourDisplay;
    bool asked;
  } cases[] = {{false, false}, {true, true}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.asked);
    backend.setColourCapable(c.colourDisplay);
    const ColourState colours = startupColours(console, tables, c.asked);
    EXPECT_EQ(colours.scheme, builtinMonochromeScheme());
    EXPECT_TRUE(colours.monochrome);
    EXPECT_FALSE(colours.shadows);
    expectNothingOpenAndAreaKept();
  }
}

TEST_F(StartupColours, ConfigurationHeldElsewhereAndGivenUpGivesTheBuiltInScheme) {
  writeConfig(dir.path(), "On ", monochromeElementColours());
  kb::test::PeerHolder peer(dir.path(), "config", /*exclusive=*/true);
  ASSERT_TRUE(peer.holds());
  backend.type("q");
  const ColourState colours = startupColours(console, tables, false);
  EXPECT_EQ(colours.scheme, builtinColourScheme());
  EXPECT_EQ(colours.scheme.help, "BG/N,B/W"_colours);
  EXPECT_FALSE(colours.monochrome);
  EXPECT_TRUE(colours.shadows);
  expectNothingOpenAndAreaKept();
}

}  // namespace
}  // namespace ql
