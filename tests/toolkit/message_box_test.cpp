// The message box: the exit question, answers, the notice and what it puts back.
#include "toolkit/message_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/toolkit/window_fixture.h"
#include "toolkit/text_layout.h"

namespace ql {
namespace {

class MessageBox : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    console.screen.setColour("W/N,N/W"_colours);
    console.screen.setCursorVisible(true);
    console.screen.moveCursor(3, 7);
  }

  bool exitQuestion() {
    return askYesNo(console, {10, 13, 15, 67},
                    std::string(kLineBreak) + centred("Exit to DOS?", 54),
                    {"B/W"_colours, Frame::DoubleTopBottom, Animation::Fast, true, kHighTone,
                     " Are you Sure?  (Y/N) "});
  }

  void expectCallerStateBack() {
    EXPECT_EQ(console.screen.colour().text().substr(0, 7), "W/N,N/W");
    EXPECT_TRUE(console.screen.cursorVisible());
    EXPECT_EQ(console.screen.cursorRow(), 3);
    EXPECT_EQ(console.screen.cursorCol(), 7);
  }

  Screen shownAtWait(size_t i) const {
    Screen shown;
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        shown.put(r, c, backend.seen[i][static_cast<size_t>(r * kCols + c)]);
    return shown;
  }
};

TEST_F(MessageBox, ExitQuestionIsDrawnAsTheMainMenuAsksIt) {
  backend.keys({'n'});
  exitQuestion();
  ASSERT_EQ(backend.seen.size(), 1u);
  const Screen shown = shownAtWait(0);
  EXPECT_EQ(screenText(shown, 10, 13, 15, 67),
            "╒══════════════╡ Are you Sure?  (Y/N) ╞═══════════════╕\n"
            "│                                                     │\n"
            "│                     Exit to DOS?                    │\n"
            "│                                                     │\n"
            "│                                                     │\n"
            "╘═════════════════════════════════════════════════════╛");
  EXPECT_EQ(shown.at(12, 40).attr, 0x71);  // B/W
  EXPECT_EQ(shown.at(14, 68).attr, 0x08);  // shadow
  EXPECT_EQ(shown.at(16, 20).attr, 0x08);
  EXPECT_FALSE(backend.cursorSeen[0]);
  EXPECT_EQ(backend.tones(), std::vector<int>{9000});
}

TEST_F(MessageBox, OnlyYAnswersYesAndTheScreenComesBackEveryTime) {
  struct Case {
    int key;
    bool yes;
  };
  const std::vector<Case> cases = {{'Y', true},      {'y', true},  {key::kEsc, false},
                                   {'n', false},     {'N', false}, {key::kEnter, false},
                                   {key::kF1, false}};
  for (const Case& c : cases) {
    SetUp();
    // F1 answers the question like any other key, even where help is available.
    console.setHelpHandler([](std::string_view) {});
    backend.keys({c.key});
    EXPECT_EQ(exitQuestion(), c.yes) << c.key;
    EXPECT_TRUE(screenIsPattern()) << c.key;
    expectCallerStateBack();
  }
}

TEST_F(MessageBox, ClicksDoNotAnswer) {
  backend.click(12, 40);      // on the question
  backend.doubleClick(2, 2);  // beside it
  backend.keys({'y'});
  EXPECT_TRUE(exitQuestion());
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(backend.seen.size(), 1u);  // one wait, for the key that answered
}

TEST_F(MessageBox, KeysTypedAheadDoNotAnswer) {
  console.keyboard.put('Y');
  backend.keys({'n'});
  EXPECT_FALSE(exitQuestion());
  EXPECT_EQ(backend.discards(), 1);
  EXPECT_EQ(backend.tones().size(), 1u);  // the tone sounds when the box opens only
}

TEST_F(MessageBox, ANoticeStaysUntilTheCallerClosesIt) {
  Window notice = showNotice(
      console, {9, 26, 13, 77}, std::string(kLineBreak) + centred("Message Goes Here", 50),
      {{}, Frame::DoubleTopBottom, Animation::Fast, true, kSilent, " Sample Dialog "});
  EXPECT_TRUE(notice.isOpen());
  EXPECT_EQ(notice.savedArea(), (Rect{9, 26, 14, 78}));
  EXPECT_EQ(row(11, 43, 59), "Message Goes Here");
  EXPECT_EQ(attr(11, 43), 0x07);  // "" is the colour in effect
  EXPECT_EQ(backend.keysLeft(), 0u);
  expectCallerStateBack();
  notice.close();
  EXPECT_TRUE(screenIsPattern());
}

TEST_F(MessageBox, TextIsWrappedInsideTheFrameAndCut) {
  backend.keys({'x'});
  askYesNo(console, {5, 5, 8, 16}, "one two three four five six seven eight nine ten",
           {"W/B"_colours, Frame::Single, Animation::None, false, kSilent, ""});
  EXPECT_EQ(screenText(shownAtWait(0), 5, 5, 8, 16),
            "┌──────────┐\n"
            "│one two   │\n"
            "│three four│\n"
            "└──────────┘");
}

TEST_F(MessageBox, OneRowBoxShowsItsTextOnThatRow) {
  Window notice = showNotice(console, {20, 30, 20, 45}, "Working",
                             {"W/B"_colours, Frame::None, Animation::None, false, kSilent, ""});
  EXPECT_EQ(row(20, 30, 45), " Working        ");
  EXPECT_EQ(console.screen.at(19, 31), pattern[19 * kCols + 31]);
  EXPECT_EQ(console.screen.at(21, 31), pattern[21 * kCols + 31]);
}

}  // namespace
}  // namespace ql
