#include "app/housekeep.h"

#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/colours/config_fixture.h"

namespace ql {
namespace {

using testing_support::ConfiguredProgram;
using testing_support::storedConfig;
using testing_support::TempDir;
using testing_support::writeConfig;

class HouseKeepTest : public ::testing::Test {
 protected:
  TempDir dir;
  HeadlessBackend backend;

  std::unique_ptr<ConfiguredProgram> start(const char* sound) {
    writeConfig(dir.path(), sound, defaultElementColours());
    return std::make_unique<ConfiguredProgram>(backend, dir.path());
  }
};

TEST_F(HouseKeepTest, MenuBoxItemsAndTitle) {
  auto program = start("Off");
  EXPECT_THROW(HOUSEKEEP(program->rt), Shutdown);
  const Screen& s = program->rt.screen;
  EXPECT_EQ(s.at(13, 49).ch, 0xDA);
  EXPECT_EQ(s.at(17, 74).ch, 0xD9);
  EXPECT_NE(s.text(13, 49, 74).find("HouseKeeping"), std::string::npos);
  EXPECT_EQ(s.text(14, 51, 73), " Color Setup           ");
  EXPECT_EQ(s.text(15, 51, 73), " Sound Off             ");
  EXPECT_EQ(s.text(16, 51, 73), " Exit                  ");
  EXPECT_EQ(s.at(14, 55).attr, parseColourPair("W/B")) << "bar on item 1";
  EXPECT_EQ(s.at(18, 60).attr, parseColourPair("N+")) << "shadow";
  EXPECT_EQ(program->rt.env.publicValue("HELPKEY").str(), "HOUSEKEEP");
}

TEST_F(HouseKeepTest, SoundSwitchFlipsStoresAndKeepsTheMenuOpen) {
  auto program = start("Off");
  Runtime& rt = program->rt;
  rt.db.select(3);
  backend.keys({'S'});
  EXPECT_THROW(HOUSEKEEP(rt), Shutdown);  // the menu is open again
  EXPECT_EQ(rt.screen.text(15, 51, 73), " Sound On              ");
  EXPECT_EQ(rt.screen.at(15, 55).attr, parseColourPair("W/B")) << "bar on the switch";
  EXPECT_EQ(rt.env.publicValue("CFG_SOUND").str(), "On ");
  EXPECT_EQ(storedConfig(dir.path())["CFG_SOUND"], "On ");
  EXPECT_EQ(rt.db.current(), 1) << "CONFIG stays selected";

  backend.keys({'s', 'E'});
  HOUSEKEEP(rt);
  EXPECT_EQ(rt.env.publicValue("CFG_SOUND").str(), "Off");
  EXPECT_EQ(storedConfig(dir.path())["CFG_SOUND"], "Off");
  EXPECT_EQ(storedConfig(dir.path())["UTILECO"], "BG/N      ") << "colours untouched";

  backend.keys({'S', key::kEsc});
  HOUSEKEEP(rt);
  HeadlessBackend nextRun;
  ConfiguredProgram next(nextRun, dir.path());
  EXPECT_EQ(next.rt.env.publicValue("CFG_SOUND").str(), "On ") << "the next start keeps it";
}

TEST_F(HouseKeepTest, RefusedLockFlipsTheSwitchForThisRunOnly) {
  auto program = start("Off");
  db::Database other(dir.path());
  ASSERT_TRUE(other.use("config", true).ok());
  other.currentArea()->goTop();
  ASSERT_TRUE(other.currentArea()->lockRecord());
  backend.keys({'S', ' ', 'Q', 'E'});
  HOUSEKEEP(program->rt);
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(program->rt.env.publicValue("CFG_SOUND").str(), "On ");
  EXPECT_EQ(storedConfig(dir.path())["CFG_SOUND"], "Off");
}

TEST_F(HouseKeepTest, HotKeysEscAndExit) {
  struct Case {
    std::vector<int> keys;
    const char* sound;  // CFG_SOUND afterwards
    bool reopen;        // "H" waits in the keyboard buffer
    const char* helpkey;
  } cases[] = {
      {{'C', 'O'}, "Off", true, "COLOR"},
      {{'c', 'O'}, "Off", true, "COLOR"},
      {{'S', 'E'}, "On ", false, "HOUSEKEEP"},
      {{'s', 'e'}, "On ", false, "HOUSEKEEP"},
      {{'E'}, "Off", false, "HOUSEKEEP"},
      {{key::kEsc}, "Off", false, "HOUSEKEEP"},
      {{key::kDown, key::kDown, key::kEnter}, "Off", false, "HOUSEKEEP"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.keys[0]));
    TempDir scratch;
    HeadlessBackend keys;
    writeConfig(scratch.path(), "Off", defaultElementColours());
    ConfiguredProgram program(keys, scratch.path());
    Runtime& rt = program.rt;
    rt.screen.say(15, 60, "under the menu");
    const auto before = rt.screen.cells();
    for (int k : c.keys) keys.keys({k});
    HOUSEKEEP(rt);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(rt.env.publicValue("CFG_SOUND").str(), c.sound);
    EXPECT_EQ(rt.env.publicValue("HELPKEY").str(), c.helpkey);
    EXPECT_EQ(rt.keyboard.pending(), c.reopen);
    if (c.reopen) {
      EXPECT_EQ(rt.keyboard.next(0), 'H');
    } else {
      EXPECT_EQ(rt.screen.cells(), before) << "the menu box is gone";
    }
  }
}

TEST_F(HouseKeepTest, HelpTopicIsHousekeepInTheMenuAndColorInTheColourSetup) {
  auto program = start("On ");
  std::vector<std::string> topics;
  program->rt.env.defineProc("HELP", [&](Runtime& r, const Args&) {
    topics.push_back(r.env.lookup("HELPKEY").str());
    return Value();
  });
  backend.keys({key::kF1, 'C', key::kF1, 'O'});
  HOUSEKEEP(program->rt);
  EXPECT_EQ(topics, (std::vector<std::string>{"HOUSEKEEP", "COLOR"}));
}

TEST(SoundItem, IsTwentyThreeCharactersWithTheSwitchValue) {
  EXPECT_EQ(soundItem("On "), " Sound On              ");
  EXPECT_EQ(soundItem("Off"), " Sound Off             ");
  EXPECT_EQ(soundItem("On"), " Sound On              ");
  EXPECT_EQ(soundItem("Off").size(), 23u);
}

}  // namespace
}  // namespace ql
