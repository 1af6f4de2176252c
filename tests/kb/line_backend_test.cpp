#include "kb/line_backend.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/keys.h"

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

}  // namespace
}  // namespace ql::kb
