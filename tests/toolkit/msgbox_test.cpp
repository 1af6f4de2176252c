// The message box: the exit question, answers, the open form and what it puts back.
#include "toolkit/msgbox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/keys.h"
#include "tests/toolkit/window_fixture.h"
#include "toolkit/center.h"
#include "toolkit/pmaninit.h"
#include "toolkit/popbox.h"

namespace ql {
namespace {

class MessageBox : public testing::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    rt.screen.setColour("W/N,N/W");
    rt.screen.setCursorVisible(true);
    rt.screen.moveCursor(3, 7);
    rt.settings.scoreboard = true;
  }

  Value exitQuestion() {
    return MSGBOX_(rt, ASKUSER, std::string(CR) + CENTER_(rt, "Exit to DOS?", 54), 10, 13, 15, 67,
                   "B/W", BORDER_4, FASTXPLODE, true, HITONE, " Are you Sure?  (Y/N) ");
  }

  void expectCallerStateBack() {
    EXPECT_EQ(rt.screen.colour().substr(0, 7), "W/N,N/W");
    EXPECT_TRUE(rt.screen.cursorVisible());
    EXPECT_TRUE(rt.settings.scoreboard);
    EXPECT_EQ(rt.screen.cursorRow(), 3);
    EXPECT_EQ(rt.screen.cursorCol(), 7);
  }
};

TEST_F(MessageBox, ExitQuestionIsDrawnAsTheMainMenuAsksIt) {
  backend.keys({'n'});
  exitQuestion();
  ASSERT_EQ(backend.seen.size(), 1u);
  Screen shown;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      shown.put(r, c, backend.seen[0][static_cast<size_t>(r * kCols + c)]);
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
    rt.env.defineProc("HELP", [](Runtime&, const Args&) { return Value(); });
    backend.keys({c.key});
    const Value answer = exitQuestion();
    EXPECT_EQ(answer, Value(c.yes)) << c.key;
    EXPECT_TRUE(screenIsPattern()) << c.key;
    expectCallerStateBack();
  }
}

TEST_F(MessageBox, KeysTypedAheadDoNotAnswer) {
  rt.keyboard.put('Y');
  backend.keys({'n'});
  EXPECT_EQ(exitQuestion(), Value(false));
  EXPECT_EQ(backend.discards(), 1);
  EXPECT_EQ(backend.tones().size(), 1u);  // the tone sounds when the box opens only
}

TEST_F(MessageBox, WithoutAQuestionTheWindowStaysAndItsHandleComesBack) {
  const Value handle =
      MSGBOX_(rt, NOASKUSER, std::string(CR) + CENTER_(rt, "Message Goes Here", 50), 9, 26, 13, 77,
              "", BORDER_4, FASTXPLODE, true, NOTONE, " Sample Dialog ");
  ASSERT_TRUE(handle.isChar());
  EXPECT_EQ(handle.str().substr(0, 8), "09261478");
  EXPECT_EQ(row(11, 43, 59), "Message Goes Here");
  EXPECT_EQ(attr(11, 43), 0x07);  // "" is the current colour
  EXPECT_EQ(backend.keysLeft(), 0u);
  expectCallerStateBack();
  POPBOX_(rt, handle.str());
  EXPECT_TRUE(screenIsPattern());
}

TEST_F(MessageBox, TextIsWrappedInsideTheFrameAndCut) {
  backend.keys({'x'});
  MSGBOX_(rt, ASKUSER, "one two three four five six seven eight nine ten", 5, 5, 8, 16, "W/B");
  Screen shown;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c)
      shown.put(r, c, backend.seen[0][static_cast<size_t>(r * kCols + c)]);
  EXPECT_EQ(screenText(shown, 5, 5, 8, 16),
            "┌──────────┐\n"
            "│one two   │\n"
            "│three four│\n"
            "└──────────┘");
}

TEST_F(MessageBox, OneRowBoxShowsItsTextOnThatRow) {
  MSGBOX_(rt, NOASKUSER, "Working", 20, 30, 20, 45, "W/B", BORDER_0);
  EXPECT_EQ(row(20, 30, 45), " Working        ");
  EXPECT_EQ(rt.screen.at(19, 31), pattern[19 * kCols + 31]);
  EXPECT_EQ(rt.screen.at(21, 31), pattern[21 * kCols + 31]);
}

}  // namespace
}  // namespace ql
