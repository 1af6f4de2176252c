#include "app/housekeeping_menu.h"

#include <gtest/gtest.h>

#include "db/faulty_file_system.h"
#include "platform/keys.h"
#include "tests/colours/config_fixture.h"

namespace ql {
namespace {

using testing_support::ConfiguredProgram;
using testing_support::readOnlyCopy;
using testing_support::screenShowing;
using testing_support::storedConfig;
using testing_support::TempDir;
using testing_support::writeConfig;

// The program as start-up leaves it over a configuration table: the housekeeping
// menu's surroundings.
struct Housekeeping {
  Housekeeping(HeadlessBackend& backend, const std::string& dir, db::FileSystem* fs = nullptr)
      : program(backend, dir, fs) {
    state.colours = program.colours;
    state.sound = SoundSwitch(program.sound);
  }
  void menu() { runHousekeepingMenu(app); }
  ConfiguredProgram program;
  AppState state;
  AppContext app{program.console, program.tables, state};
  Screen& screen() { return program.console.screen; }
};

class HousekeepingMenu : public ::testing::Test {
 protected:
  TempDir dir;
  HeadlessBackend backend;

  std::unique_ptr<Housekeeping> start(const char* sound) {
    writeConfig(dir.path(), sound, defaultElementColours());
    return std::make_unique<Housekeeping>(backend, dir.path());
  }
};

TEST_F(HousekeepingMenu, MenuBoxItemsAndTitle) {
  auto program = start("Off");
  EXPECT_THROW(program->menu(), Shutdown);
  const Screen& s = backend.lastPresented();
  EXPECT_EQ(s.at(13, 49).ch, 0xDA);
  EXPECT_EQ(s.at(17, 74).ch, 0xD9);
  EXPECT_NE(s.text(13, 49, 74).find("HouseKeeping"), std::string::npos);
  EXPECT_EQ(s.text(14, 51, 73), " Color Setup           ");
  EXPECT_EQ(s.text(15, 51, 73), " Sound Off             ");
  EXPECT_EQ(s.text(16, 51, 73), " Exit                  ");
  EXPECT_EQ(s.at(14, 55).attr, "W/B"_pair.attribute()) << "bar on item 1";
  EXPECT_EQ(s.at(18, 60).attr, "N+"_pair.attribute()) << "shadow";
}

TEST_F(HousekeepingMenu, SoundSwitchFlipsStoresAndKeepsTheMenuOpen) {
  auto program = start("Off");
  program->program.tables.select(3);
  backend.keys({'S'});
  EXPECT_THROW(program->menu(), Shutdown);  // the menu is open again
  const Screen& again = backend.lastPresented();
  EXPECT_EQ(again.text(15, 51, 73), " Sound On              ");
  EXPECT_EQ(again.at(15, 55).attr, "W/B"_pair.attribute()) << "bar on the switch";
  EXPECT_EQ(program->state.sound.stored(), "On ");
  EXPECT_EQ(storedConfig(dir.path())["CFG_SOUND"], "On ");
  // The switch is written to CONFIG itself: whatever work area was selected stays so.
  EXPECT_EQ(program->program.tables.current(), 3);

  backend.keys({'s', 'E'});
  program->menu();
  EXPECT_EQ(program->state.sound.stored(), "Off");
  EXPECT_EQ(storedConfig(dir.path())["CFG_SOUND"], "Off");
  EXPECT_EQ(storedConfig(dir.path())["UTILECO"], "BG/N      ") << "colours untouched";

  backend.keys({'S', key::kEsc});
  program->menu();
  HeadlessBackend nextRun;
  ConfiguredProgram next(nextRun, dir.path());
  EXPECT_EQ(next.sound, "On ") << "the next start keeps it";
}

TEST_F(HousekeepingMenu, RefusedLockFlipsTheSwitchForThisRunOnly) {
  auto program = start("Off");
  db::Database other(dir.path());
  ASSERT_TRUE(other.use("config", true).ok());
  ASSERT_TRUE(other.currentArea()->goTop().ok());
  ASSERT_TRUE(other.currentArea()->lockRecord().ok());
  backend.keys({'S', ' ', 'Q', 'E'});
  program->menu();
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(program->state.sound.stored(), "On ");
  EXPECT_EQ(storedConfig(dir.path())["CFG_SOUND"], "Off");
}

// A disk that will not take the switch: a box gives the reason and asks; Y tries again
// (the switch is stored once the disk lets it), N keeps it for this run only.
TEST_F(HousekeepingMenu, AFailedWriteOfTheSwitchSaysWhyAndOffersToTryAgain) {
  for (int answer : {'Y', 'N'}) {
    SCOPED_TRACE(static_cast<char>(answer));
    TempDir scratch;
    HeadlessBackend keys;
    writeConfig(scratch.path(), "Off", defaultElementColours());
    db::FaultyFileSystem disk(db::FileSystem::posix());
    Housekeeping program(keys, scratch.path(), &disk);
    disk.failNth(db::FaultyFileSystem::Op::Write, 1, db::FaultyFileSystem::Fault::NoSpace);
    keys.recordScreens(true);
    keys.keys({'S', answer, 'E'});
    program.menu();
    EXPECT_EQ(keys.keysLeft(), 0u);
    const std::string box = screenShowing(keys, "could not be saved");
    EXPECT_NE(box.find("No space left on device"), std::string::npos) << box;
    EXPECT_EQ(storedConfig(scratch.path())["CFG_SOUND"], answer == 'Y' ? "On " : "Off");
    EXPECT_EQ(program.state.sound.stored(), "On ");
  }
}

TEST_F(HousekeepingMenu, WhereTheSettingsCanOnlyBeReadTheSwitchStaysAndTheUserIsTold) {
  writeConfig(dir.path(), "Off", defaultElementColours());
  db::MemoryFileSystem disk;
  readOnlyCopy(dir.path(), disk, "kb");
  const auto before = disk.snapshot();
  Housekeeping program(backend, "kb", &disk);
  backend.recordScreens(true);
  backend.keys({'S', ' ', 'E'});
  program.menu();
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_NE(screenShowing(backend, "Settings cannot be saved in this directory"), "");
  EXPECT_NE(screenShowing(backend, " Sound Off "), "") << "the menu still says Off";
  EXPECT_EQ(program.state.sound.stored(), "Off");
  EXPECT_EQ(disk.snapshot(), before);
}

TEST_F(HousekeepingMenu, HotKeysEscAndExit) {
  struct Case {
    std::vector<int> keys;
    const char* sound;  // the switch afterwards
    bool reopen;        // "H" waits in the keyboard buffer
  } cases[] = {
      {{'C', 'O'}, "Off", true},
      {{'c', 'O'}, "Off", true},
      {{'S', 'E'}, "On ", false},
      {{'s', 'e'}, "On ", false},
      {{'E'}, "Off", false},
      {{key::kEsc}, "Off", false},
      {{key::kDown, key::kDown, key::kEnter}, "Off", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<char>(c.keys[0]));
    TempDir scratch;
    HeadlessBackend keys;
    writeConfig(scratch.path(), "Off", defaultElementColours());
    Housekeeping program(keys, scratch.path());
    Console& console = program.program.console;
    console.screen.say(15, 60, "under the menu");
    const auto before = console.screen.cells();
    for (int k : c.keys) keys.keys({k});
    program.menu();
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(program.state.sound.stored(), c.sound);
    EXPECT_EQ(console.keyboard.pending(), c.reopen);
    if (c.reopen) {
      EXPECT_EQ(console.keyboard.next(0), 'H');
    } else {
      EXPECT_EQ(console.screen.cells(), before) << "the menu box is gone";
    }
  }
}

TEST_F(HousekeepingMenu, HelpTopicIsHousekeepInTheMenuAndColorInTheColourSetup) {
  auto program = start("On ");
  std::vector<std::string> topics;
  program->program.console.setHelpHandler(
      [&](std::string_view) { topics.push_back(program->state.help.topic()); });
  backend.keys({key::kF1, 'C', key::kF1, 'O'});
  program->menu();
  EXPECT_EQ(topics, (std::vector<std::string>{"HOUSEKEEP", "COLOR"}));
  EXPECT_EQ(program->state.help.topic(), "?") << "the topic before the menu is back";
}

TEST(SoundItem, IsTwentyThreeCharactersWithTheSwitchValue) {
  EXPECT_EQ(soundItem("On "), " Sound On              ");
  EXPECT_EQ(soundItem("Off"), " Sound Off             ");
  EXPECT_EQ(soundItem("On"), " Sound On              ");
  EXPECT_EQ(soundItem("Off").size(), 23u);
}

}  // namespace
}  // namespace ql
