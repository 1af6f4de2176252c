#include "kb/line_backend.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <sstream>

#include "platform/keys.h"
#include "tests/platform/terminal_pty.h"

namespace ql::kb {
namespace {

TEST(KbLineBackend, PrintsTheRowsThatAreNotBlankOncePerChange) {
  std::istringstream in;
  std::ostringstream out;
  LineBackend console(in, out);
  Screen screen;
  screen.clearAll();
  console.present(screen);
  EXPECT_EQ(out.str(), "");  // a blank screen prints nothing

  screen.box(10, 18, 12, 30, kDoubleFrame, 0x1F);
  screen.say(11, 19, " File XREF");
  console.present(screen);
  console.present(screen);  // unchanged: not printed again
  EXPECT_EQ(out.str(),
            "\n"
            "                  ╔═══════════╗\n"
            "                  ║ File XREF ║\n"
            "                  ╚═══════════╝\n");
}

TEST(KbLineBackend, ReadsOneKeyPerLineAndGivesUpAtTheEnd) {
  std::istringstream in("x\n\nq\r\n");
  std::ostringstream out;
  LineBackend console(in, out);
  EXPECT_EQ(console.readKey(0), -1);  // a limited wait does not block
  EXPECT_EQ(console.readKey(-1), 'x');
  EXPECT_EQ(console.readKey(-1), key::kEnter);
  EXPECT_EQ(console.readKey(-1), 'q');
  EXPECT_EQ(console.readKey(-1), 'Q');          // end of input: give up
  EXPECT_THROW(console.readKey(-1), Shutdown);  // asked again: nobody can answer
}

// On a terminal the notice's "Press ANY KEY" means any key: it is taken as it is pressed,
// without Enter, and a key that sends several bytes counts once.
TEST(KbLineBackend, OnATerminalAnyKeyAnswersAtOnce) {
  testing::Pty pty(25, 80);
  std::istringstream unused;
  std::ostringstream out;
  LineBackend console(unused, out, pty.slave());
  pty.type("x");
  EXPECT_EQ(console.readKey(-1), 'x');
  pty.type("\x1b[A");  // the Up arrow
  EXPECT_EQ(console.readKey(-1), 0x1b);
  pty.type("q");
  EXPECT_EQ(console.readKey(-1), 'q');
  pty.type("\r");
  EXPECT_EQ(console.readKey(-1), key::kEnter);
  termios modes{};
  ASSERT_EQ(::tcgetattr(pty.slave(), &modes), 0);
  EXPECT_NE(modes.c_lflag & ICANON, 0u) << "the line discipline is back as it was";
}

}  // namespace
}  // namespace ql::kb
