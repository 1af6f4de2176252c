#include <gtest/gtest.h>

#include "app/program.h"
#include "app/sound_switch.h"
#include "platform/keys.h"
#include "platform/run_error.h"
#include "tests/app/app_fixture.h"

namespace ql {
namespace {

using testing::AppScenario;

constexpr uint8_t kTileAttr = 0x03;   // BG/N
constexpr uint8_t kTitleAttr = 0x30;  // N/BG, the tile colour inverted
constexpr uint8_t kMenuAttr = 0x31;   // B/BG
constexpr uint8_t kBarAttr = 0x17;    // W/B
constexpr uint8_t kHotOffBar = 0x3E;  // GR+/BG
constexpr uint8_t kHotOnBar = 0x1E;   // GR+/B

class MainMenu : public AppScenario {
 protected:
  // Runs the program (no argument: the colour scheme and the graphics title) with the
  // scripted keys; returns the screen of every key wait.
  const std::vector<Screen>& run(std::initializer_list<int> keys, const char* arg = "") {
    backend_.recordScreens(true);
    backend_.keys(keys);
    end_ = runProgram(console_, tables(), {asksForMonochrome(arg)});
    return backend_.screensAtWaits();
  }
  static std::string text(const Screen& s, int r, int l = 0, int rr = kCols - 1) {
    return screenText(s, r, l, r, rr);
  }
  ProgramEnd end_;
};

TEST_F(MainMenu, TitleThenTiledScreenWithTitleLineAndMenu) {
  const auto& waits = run({' ', 'E'});
  ASSERT_GE(waits.size(), 2u);
  const Screen& menu = waits[1];
  EXPECT_EQ(text(menu, 0), std::string(36, ' ') + "Que-Lor " + std::string(36, ' '));
  EXPECT_EQ(menu.at(0, 0).attr, kTitleAttr);
  EXPECT_EQ(menu.at(5, 0).ch, 177);
  EXPECT_EQ(menu.at(23, 79).ch, 177);
  EXPECT_EQ(menu.at(23, 79).attr, kTileAttr);

  EXPECT_EQ(text(menu, 9, 31, 47), "┌──┤Main Menu├──┐");
  EXPECT_EQ(text(menu, 10, 31, 47), "│  Symptoms     │");
  EXPECT_EQ(text(menu, 14, 31, 47), "│  Exit         │");
  EXPECT_EQ(text(menu, 15, 31, 47), "└───────────────┘");
  EXPECT_EQ(menu.at(10, 32).attr, kBarAttr);  // the bar on item 1 spans the interior
  EXPECT_EQ(menu.at(10, 46).attr, kBarAttr);
  EXPECT_EQ(menu.at(10, 34).attr, kHotOnBar);  // the hot letter S
  EXPECT_EQ(menu.at(11, 34).attr, kHotOffBar);
  EXPECT_EQ(menu.at(11, 40).attr, kMenuAttr);

  // E leaves at once: the screen is cleared, the cursor on, the colours the default.
  EXPECT_EQ(end_.reason, ProgramEnd::Reason::Normal);
  EXPECT_EQ(screen().at(10, 32).ch, ' ');
  EXPECT_TRUE(screen().cursorVisible());
  EXPECT_EQ(screen().colour(), "W/N,N/W,N/N,N/N,N/W"_colours);
}

// D, a key beside the five items: "Describe the problem" opens, and the menu comes back
// on the item last chosen; the items themselves stay as they are.
TEST_F(MainMenu, DDescribesTheProblemBesideTheFiveItems) {
  backend_.recordScreens(true);
  backend_.keys({' ', key::kDown, 'd'});
  backend_.type("sneezing");
  backend_.keys({key::kEnter, key::kEsc, 'E'});
  end_ = runProgram(console_, tables(), {false});
  const auto& waits = backend_.screensAtWaits();
  bool prompt = false, phrases = false;
  for (const Screen& s : waits) {
    prompt =
        prompt || text(s, 8).find(" Describe the problem    (Esc to cancel) ") != std::string::npos;
    phrases =
        phrases || text(s, 5).find("sneezing                 -> Sneezing") != std::string::npos;
  }
  EXPECT_TRUE(prompt);
  EXPECT_TRUE(phrases);
  const Screen& back = waits[waits.size() - 1];
  EXPECT_EQ(back.at(10, 32).attr, kBarAttr) << "the bar on Symptoms, as at the start";
  EXPECT_EQ(text(back, 10, 31, 47), "│  Symptoms     │");
  EXPECT_EQ(text(back, 14, 31, 47), "│  Exit         │");
  EXPECT_EQ(text(back, 15, 31, 47), "└───────────────┘");
}

TEST_F(MainMenu, EscAsksExitToDosAndOnlyYLeaves) {
  const auto& waits = run({' ', key::kEsc, 'n', key::kDown, key::kEsc, 'y'});
  ASSERT_GE(waits.size(), 6u);
  const Screen& question = waits[2];
  // The 54-character text wraps in the 53 columns of the box: its last blank is cut.
  EXPECT_EQ(text(question, 12, 14, 66),
            std::string(21, ' ') + "Exit to DOS?" + std::string(20, ' '));
  EXPECT_NE(text(question, 10, 13, 67).find(" Are you Sure?  (Y/N) "), std::string::npos);
  EXPECT_EQ(question.at(12, 20).attr, 0x71);  // B/W
  EXPECT_EQ(question.at(11, 68).attr, 0x08);  // shadow
  // After "n" the menu comes back with the bar on the first item.
  const Screen& back = waits[3];
  EXPECT_EQ(back.at(10, 32).attr, kBarAttr);
  EXPECT_EQ(back.at(11, 68).ch, 177);
  EXPECT_EQ(back.at(11, 68).attr, kTileAttr);
  EXPECT_EQ(end_.reason, ProgramEnd::Reason::Normal);
  // The exit question is silent while the sound switch is "Off".
  EXPECT_TRUE(console_.tones().empty());
}

TEST_F(MainMenu, ProgramInfoShowsAbout2AndF1ShowsMain) {
  const auto& waits = run({' ', 'P', ' ', key::kF1, ' ', 'E'});
  ASSERT_GE(waits.size(), 5u);
  EXPECT_NE(text(waits[2], 5, 11, 68).find("Topic ABOUT_2 line one."), std::string::npos);
  EXPECT_NE(text(waits[4], 5, 11, 68).find("Topic MAIN line one."), std::string::npos);
  // Back in the menu after Program Info, the bar is on that item.
  EXPECT_EQ(waits[3].at(13, 32).attr, kBarAttr);
}

TEST_F(MainMenu, ProgramInfoLeadsOnToTheSourcesFirstAidItsSecondPageAndWhatPeopleCatchByAKey) {
  const auto& waits =
      run({' ', 'P', 'S', ' ', 'P', 'f', ' ', 'P', 'f', 'n', ' ', 'P', 'p', ' ', 'P', 'x', 'E'});
  std::vector<std::string> topics;
  for (const Screen& s : waits) {
    const std::string all = screenText(s);
    const size_t at = all.find("Topic ");
    if (at != std::string::npos)
      topics.push_back(all.substr(at + 6, all.find(' ', at + 6) - at - 6));
  }
  EXPECT_EQ(topics,
            (std::vector<std::string>{"ABOUT_2", "SOURCES", "ABOUT_2", "FIRSTAID", "ABOUT_2",
                                      "FIRSTAID", "FIRSTAID_2", "ABOUT_2", "ZOONOSES", "ABOUT_2"}));
  EXPECT_EQ(backend_.keysLeft(), 0u);
}

TEST(SoundSwitch, TonesSoundOnlyWhileTheSwitchIsOn) {
  struct Case {
    const char* stored;
    int hz;               // what a 9000 Hz tone becomes
    const char* flipped;  // what flipping stores
  } cases[] = {{"Off", 0, "On "},
               {"On ", 9000, "Off"},
               {"On", 9000, "Off"},
               {"", 0, "Off"},
               {"xyz", 0, "Off"}};
  for (const auto& c : cases) {
    const SoundSwitch sound(c.stored);
    EXPECT_EQ(sound.filter(kHighTone).hz, c.hz) << c.stored;
    EXPECT_EQ(sound.flipped(), c.flipped) << c.stored;
  }
}

TEST_F(MainMenu, OnlyTheWholeArgumentSlashMChoosesTheTextTitleAndMonochrome) {
  struct Case {
    const char* arg;
    bool mono;
  } cases[] = {{"/m", true}, {"/M", true}, {"/MONO", false}, {"/M2", false}, {"", false}};
  for (const auto& c : cases) {
    const auto& waits = run({' ', 'E'}, c.arg);
    ASSERT_GE(waits.size(), 2u) << c.arg;
    const Screen& menu = waits[waits.size() - 1];
    // The tiles: white on black in monochrome, cyan on black in the colour scheme.
    EXPECT_EQ(menu.at(5, 0).attr, c.mono ? 0x07 : kTileAttr) << c.arg;
  }
}

}  // namespace
}  // namespace ql

namespace ql {
namespace {

TEST_F(MainMenu, AMissingFileGetsTheRetryPromptAndNEndsTheProgramWithTheReason) {
  struct Case {
    const char* file;
    const char* named;
  } cases[] = {{"SYMPTOMS.DBF", "SYMPTOMS"}, {"SDESC.NTX", "SDESC"}};
  for (const auto& c : cases) {
    const std::filesystem::path file = dir_ / c.file;
    const std::filesystem::path aside = dir_ / "aside";
    std::filesystem::rename(file, aside);
    backend_.recordScreens(true);
    backend_.keys({'y', 'N'});  // Y tries again (still missing), N gives up
    std::string reason;
    try {
      runProgram(console_, tables(), {true});
    } catch (const ProgramAbort& a) {
      reason = a.reason;
    }
    EXPECT_NE(reason.find(c.named), std::string::npos) << reason;
    // The prompt's rows from row 0 down: the file, that it is missing, and the cure.
    const Screen& prompt = backend_.screensAtWaits().back();
    const std::string rows = screenText(prompt, 0, 0, 3, kCols - 1);
    EXPECT_NE(rows.find("Retry? (Y/N)"), std::string::npos) << rows;
    EXPECT_NE(rows.find(std::string(c.file) + " is missing from"), std::string::npos) << rows;
    EXPECT_NE(reason.find("repair it with: quelor-kb repair " + dir_.string()), std::string::npos)
        << reason;
    std::filesystem::rename(aside, file);
    tables().closeAll();
  }
}

}  // namespace
}  // namespace ql
