#include "colours/colour_setup.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "db/faulty_file_system.h"
#include "platform/keys.h"
#include "tests/colours/config_fixture.h"

namespace ql {
namespace {

using testing_support::ConfiguredProgram;
using testing_support::storedColours;
using testing_support::TempDir;
using testing_support::writeConfig;

uint8_t attr(const char* pair) { return readColourText(pair).pair.attribute(); }

ElementColours with(ElementColours colours, int element, const char* value) {
  colours[element - 1] = readColourSetting(value).standard();
  return colours;
}

// Keys that pick W/B for A) Background, which starts on BG/N.
const std::vector<int> kPickWhiteOnBlue = {'A',         key::kDown,  key::kDown, key::kHome,
                                           key::kRight, key::kRight, key::kEnter};

std::vector<int> operator+(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class ColourSetupTest : public ::testing::Test {
 protected:
  TempDir dir;
  HeadlessBackend backend;

  void press(const std::vector<int>& keys) {
    for (int k : keys) backend.keys({k});
  }
};

TEST_F(ColourSetupTest, EveryWayOutLeavesTheSettingsTableMonoAndShadowsAsDocumented) {
  const ElementColours defaults = defaultElementColours();
  const ElementColours mono = monochromeElementColours();
  const ElementColours whiteOnBlue = with(defaults, 1, "W/B");
  struct Case {
    const char* what;
    std::vector<int> keys;
    ElementColours settingsFrom;  // the colours the seven settings are composed of
    ElementColours table;
    bool mono;
    bool monoAtEntry = false;
    ElementColours stored = defaultElementColours();
  } cases[] = {
      {"pick, save", kPickWhiteOnBlue + std::vector<int>{'N'}, whiteOnBlue, whiteOnBlue, false},
      {"pick, abandon", kPickWhiteOnBlue + std::vector<int>{'O'}, defaults, defaults, false},
      {"pick, Esc answered y", kPickWhiteOnBlue + std::vector<int>{key::kEsc, 'y'}, defaults,
       defaults, false},
      {"Esc answered n, then abandon", {key::kEsc, 'n', 'o'}, defaults, defaults, false},
      {"monochrome, save", {'M', 'y', 'N'}, mono, mono, true},
      {"monochrome, Esc answered Y", {'M', 'y', key::kEsc, 'Y'}, defaults, defaults, true},
      {"monochrome, abandon", {'M', 'y', 'O'}, defaults, defaults, false},
      {"defaults answered n", {'L', 'n', 'O'}, defaults, defaults, false},
      {"defaults over stored monochrome, save",
       {'l', 'y', 'n'},
       defaults,
       defaults,
       false,
       false,
       mono},
      {"hot keys left with Esc, save",
       {'D', key::kEsc, 'N'},
       with(defaults, 4, "GR+/B"),
       with(defaults, 4, "GR+/B"),
       false},
      {"started monochrome, abandon", {'O'}, defaults, defaults, true, true},
      {"started monochrome, pick, Esc answered y",
       kPickWhiteOnBlue + std::vector<int>{key::kEsc, 'y'}, defaults, defaults, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir scratch;
    HeadlessBackend keys;
    writeConfig(scratch.path(), "On ", c.stored);
    ConfiguredProgram program(keys, scratch.path());
    program.colours.monochrome = c.monoAtEntry;
    program.tables.select(3);
    program.console.screen.setColour("GR/RB,W/N"_colours);
    for (int k : c.keys) keys.keys({k});

    EXPECT_TRUE(program.colourSetup());
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(program.colours.scheme, composeScheme(c.settingsFrom));
    EXPECT_EQ(storedColours(scratch.path()), c.table);
    EXPECT_EQ(program.colours.monochrome, c.mono);
    EXPECT_EQ(program.colours.shadows, !c.mono);
    EXPECT_EQ(program.tables.current(), 3);
    EXPECT_EQ(program.console.screen.colour(), "GR/RB,W/N,N/N,N/N,N/W"_colours);
  }
}

TEST_F(ColourSetupTest, PickedColourTakesEffectAtOnceButIsStoredOnlyBySave) {
  writeConfig(dir.path(), "On ", defaultElementColours());
  ConfiguredProgram program(backend, dir.path());
  press(kPickWhiteOnBlue);
  EXPECT_THROW(program.colourSetup(), Shutdown);  // back in the menu, waiting
  const Screen& s = backend.lastPresented();
  EXPECT_EQ(program.colours.scheme.tile, "W/B,B/W"_colours);
  EXPECT_EQ(s.at(24, 79), (Cell{0xB1, attr("W/B")}));
  EXPECT_EQ(s.at(1, 0), (Cell{0xB1, attr("W/B")}));
  EXPECT_EQ(s.text(0), std::string(36, ' ') + "Que-Lor " + std::string(36, ' '));
  EXPECT_EQ(s.at(0, 0).attr, attr("B/W"));
  EXPECT_EQ(s.at(2, 2).ch, 0xDA) << "menu box";
  EXPECT_NE(s.text(2, 2, 26).find("Area to Change"), std::string::npos);
  EXPECT_EQ(s.text(3, 4, 25), "A) Background         ");
  EXPECT_EQ(s.at(3, 5).attr, attr("W/B")) << "the bar stays on the last choice";
  EXPECT_EQ(storedColours(dir.path()), defaultElementColours());
}

TEST_F(ColourSetupTest, PickerShowsTheKeyLegendWithHotKeyNames) {
  struct Case {
    int key;
    std::string legend;
    std::vector<int> hotColumns;
    int plainColumn;
  } cases[] = {
      {'D',
       std::string(6, ' ') + "\x1A\x1B=Change Color   Enter=Select   Esc=Quit" +
           std::string(6, ' '),
       {32, 33, 50, 54, 65, 67},
       34},
      {'E',
       " \x1A\x1B=Foregrnd   \x19\x18=Backgrnd   Enter=Select   Esc=Quit ",
       {27, 28, 41, 42, 55, 59, 70, 72},
       29},
  };
  for (const auto& c : cases) {
    TempDir scratch;
    HeadlessBackend keys;
    writeConfig(scratch.path(), "On ", defaultElementColours());
    ConfiguredProgram program(keys, scratch.path());
    keys.keys({c.key});
    EXPECT_THROW(program.colourSetup(), Shutdown);  // waiting in the picker
    const Screen& s = keys.lastPresented();
    EXPECT_EQ(s.text(23, 26, 78), c.legend);
    for (int col : c.hotColumns) EXPECT_EQ(s.at(23, col).attr, attr("GR+/BG")) << col;
    EXPECT_EQ(s.at(23, c.plainColumn).attr, attr("B/BG"));
    EXPECT_EQ(s.at(23, 25).ch, 0xB1) << "nothing left of the legend";
  }
}

TEST_F(ColourSetupTest, QuestionsAppearInTheStoredDialogColour) {
  struct Case {
    int key;
    std::string text;  // as far as the centred question goes
  } cases[] = {
      {key::kEsc, std::string(19, ' ') + "Abandon Changes?"},
      {'L', std::string(10, ' ') + "Replace All Colors with Defaults?"},
      {'M', std::string(9, ' ') + "Replace All Colors with MonoChrome?"},
  };
  for (const auto& c : cases) {
    TempDir scratch;
    HeadlessBackend keys;
    testing_support::ColourTexts stored = testing_support::textsOf(defaultElementColours());
    stored[8] = "B/W       ";
    writeConfig(scratch.path(), "On ", stored);
    ConfiguredProgram program(keys, scratch.path());
    // I) Dialog Box changed to W+/B first: the questions still use the stored B/W.
    keys.keys({'I', key::kDown, key::kEnter, c.key});
    EXPECT_THROW(program.colourSetup(), Shutdown);
    const Screen& s = keys.lastPresented();
    EXPECT_EQ(program.colours.scheme.dialog, "W+/B"_colours);
    EXPECT_EQ(s.at(9, 13), (Cell{0xD5, attr("B/W")}));
    EXPECT_EQ(s.at(13, 67), (Cell{0xBE, attr("B/W")}));
    EXPECT_NE(s.text(9, 13, 67).find(" Are you Sure?  (Y/N) "), std::string::npos);
    EXPECT_EQ(s.text(11, 14, 66).substr(0, c.text.size()), c.text);
    EXPECT_EQ(s.at(14, 20).attr, attr("N+")) << "shadow";
    EXPECT_EQ(keys.tones().back(), 9000) << "tone 3 while sound is on";
  }
}

TEST_F(ColourSetupTest, RefusedLockKeepsTheTableButTheColoursStayInEffect) {
  writeConfig(dir.path(), "On ", defaultElementColours());
  ConfiguredProgram program(backend, dir.path());
  db::Database other(dir.path());
  ASSERT_TRUE(other.use("config", true).ok());
  ASSERT_TRUE(other.currentArea()->goTop().ok());
  ASSERT_TRUE(other.currentArea()->lockRecord().ok());
  press({'M', 'y', 'N', ' ', 'q'});  // one retry, then give up
  EXPECT_TRUE(program.colourSetup());
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(storedColours(dir.path()), defaultElementColours());
  EXPECT_EQ(program.colours.scheme, composeScheme(monochromeElementColours()));
  EXPECT_FALSE(program.colours.shadows);
}

// A disk that fails part-way through the scheme: a box gives the reason and asks; Y
// stores the whole scheme, N leaves the table as it was and the colours in effect.
TEST_F(ColourSetupTest, AFailedSaveSaysWhyAndOffersToTryAgain) {
  for (int answer : {'y', 'n'}) {
    SCOPED_TRACE(static_cast<char>(answer));
    TempDir scratch;
    HeadlessBackend keys;
    writeConfig(scratch.path(), "On ", defaultElementColours());
    db::FaultyFileSystem disk(db::FileSystem::posix());
    ConfiguredProgram program(keys, scratch.path(), &disk);
    disk.failNth(db::FaultyFileSystem::Op::Write, 3);
    keys.recordScreens(true);
    for (int k : kPickWhiteOnBlue + std::vector<int>{'N', answer}) keys.keys({k});
    EXPECT_TRUE(program.colourSetup());
    EXPECT_EQ(keys.keysLeft(), 0u);
    const std::string box = testing_support::screenShowing(keys, "could not be saved");
    EXPECT_NE(box.find("Input/output error"), std::string::npos) << box;
    EXPECT_NE(box.find("Try again? (Y/N)"), std::string::npos) << box;
    EXPECT_EQ(storedColours(scratch.path()),
              answer == 'y' ? with(defaultElementColours(), 1, "W/B") : defaultElementColours());
    EXPECT_EQ(program.colours.scheme.tile, "W/B,B/W"_colours);
  }
}

TEST_F(ColourSetupTest, ATableThatCanOnlyBeReadIsNotTouchedAndTheUserTold) {
  writeConfig(dir.path(), "On ", defaultElementColours());
  db::MemoryFileSystem disk;
  testing_support::readOnlyCopy(dir.path(), disk, "kb");
  const auto before = disk.snapshot();
  ConfiguredProgram program(backend, "kb", &disk);
  backend.recordScreens(true);
  press(kPickWhiteOnBlue + std::vector<int>{'N', ' '});
  EXPECT_TRUE(program.colourSetup());
  EXPECT_EQ(backend.keysLeft(), 0u);
  // Named as the program names it, in a box titled for what it says (it asks nothing).
  const std::string box =
      testing_support::screenShowing(backend, "Settings cannot be saved in this directory");
  EXPECT_NE(box.find("│ kb "), std::string::npos) << box;
  EXPECT_NE(box.find(" Color Setup "), std::string::npos) << box;
  EXPECT_EQ(box.find("Are you Sure"), std::string::npos) << box;
  EXPECT_EQ(disk.snapshot(), before);
}

TEST_F(ColourSetupTest, MonochromeDisplayOnlyShowsTheRefusal) {
  writeConfig(dir.path(), "On ", defaultElementColours());
  ConfiguredProgram program(backend, dir.path());
  backend.setColourCapable(false);
  const ColourScheme before = program.colours.scheme;
  EXPECT_THROW(program.colourSetup(), Shutdown);  // the box waits for its key
  const Screen& s = backend.lastPresented();
  EXPECT_EQ(s.at(10, 11), (Cell{0xD5, attr("W+/N")}));
  EXPECT_EQ(s.text(12, 12, 66), " Sorry, color cannot be changed on MonoChrome systems  ");
  EXPECT_EQ(backend.tones().back(), 50);

  backend.keys({'x'});
  EXPECT_FALSE(program.colourSetup());
  EXPECT_EQ(program.colours.scheme, before);
  EXPECT_EQ(storedColours(dir.path()), defaultElementColours());
}

TEST_F(ColourSetupTest, WithoutTheConfigurationTableNothingIsEdited) {
  writeConfig(dir.path(), "On ", defaultElementColours());
  ConfiguredProgram program(backend, dir.path());
  program.tables.select(1);
  program.tables.closeCurrent();
  const auto before = program.console.screen.cells();
  backend.keys({'O'});
  EXPECT_FALSE(program.colourSetup());
  EXPECT_EQ(backend.keysLeft(), 1u);
  EXPECT_EQ(program.console.screen.cells(), before);
}

// A backend for a copy of the program that keeps answering the lock notice.
class RetryingBackend : public HeadlessBackend {
 public:
  int readKey(int timeoutMs) override {
    if (keysLeft() > 0) return HeadlessBackend::readKey(timeoutMs);
    if (++retries_ > 200000) throw Shutdown{};
    usleep(200);
    return ' ';
  }

 private:
  int retries_ = 0;
};

TEST_F(ColourSetupTest, TwoCopiesSavingAtOnceLeaveOneCompleteScheme) {
  writeConfig(dir.path(), "Off", defaultElementColours());
  int start[2];
  ASSERT_EQ(pipe(start), 0);
  pid_t children[2];
  for (int copy = 0; copy < 2; ++copy) {
    children[copy] = fork();
    ASSERT_GE(children[copy], 0);
    if (children[copy] == 0) {
      close(start[1]);
      char go;
      if (read(start[0], &go, 1) != 1) _exit(2);
      RetryingBackend keys;
      ConfiguredProgram program(keys, dir.path());
      int failures = 0;
      for (int round = 0; round < 40; ++round) {
        keys.type(copy == 0 ? "LyN" : "MyN");
        try {
          if (!program.colourSetup()) ++failures;
        } catch (const Shutdown&) {
          ++failures;
        }
      }
      _exit(failures == 0 ? 0 : 1);
    }
  }
  close(start[0]);
  ASSERT_EQ(write(start[1], "gg", 2), 2);
  close(start[1]);
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const ElementColours stored = storedColours(dir.path());
  EXPECT_TRUE(stored == defaultElementColours() || stored == monochromeElementColours());
  EXPECT_EQ(testing_support::storedConfig(dir.path())["CFG_SOUND"], "Off");
}

}  // namespace
}  // namespace ql
