// The real terminal backend on a pseudo-terminal: what lands in curses' cells for each
// kind of terminal, that only changes are sent, the size check, and the ways out.
#include "platform/curses_backend.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <csignal>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/curses_api.h"
#include "platform/keys.h"
#include "platform/terminal_session.h"
#include "platform/terminal_signals.h"
#include "tests/platform/terminal_pty.h"

namespace ql {
namespace {

using curses::ColourDepth;

std::unique_ptr<TerminalSession> startOn(testing::Pty& pty, const char* term) {
  TerminalOptions options;
  options.inFd = options.outFd = pty.slave();
  options.term = term;
  options.graphicsClues = terminal::GraphicsClues{};
  options.graphicsClues->insideMultiplexer = true;  // no device query
  return std::make_unique<TerminalSession>(options);
}

// What curses holds for one cell after a present.
struct Seen {
  char32_t glyph;
  int fg, bg;
  bool bold, blink, reverse;
};

Seen seenAt(int row, int col) {
  cchar_t cc{};
  mvwin_wch(stdscr, row, col, &cc);
  wchar_t text[CCHARW_MAX + 1] = {};
  attr_t attrs = 0;
  short pair = 0;
  getcchar(&cc, text, &attrs, &pair, nullptr);
  short fg = -1, bg = -1;
  pair_content(pair, &fg, &bg);
  return {static_cast<char32_t>(text[0]), fg, bg, (attrs & A_BOLD) != 0, (attrs & A_BLINK) != 0,
          (attrs & A_REVERSE) != 0};
}

std::string rowText(int row) {
  char buf[256] = {};
  mvwinnstr(stdscr, row, 0, buf, 200);
  return buf;
}

class CursesBackendTest : public ::testing::Test {
 protected:
  void TearDown() override { terminal::clearPendingSignal(); }
  testing::Utf8Ctype utf8_;
};

TEST(CursesColours, DepthFollowsWhatTheTerminalOffers) {
  const struct {
    bool hasColours;
    int colours, pairs;
    ColourDepth depth;
  } cases[] = {
      {true, 256, 65536, ColourDepth::Sixteen}, {true, 16, 256, ColourDepth::Sixteen},
      {true, 8, 64, ColourDepth::Eight},        {true, 256, 64, ColourDepth::Eight},
      {true, 8, 8, ColourDepth::Mono},          {false, 256, 65536, ColourDepth::Mono},
  };
  for (const auto& c : cases)
    EXPECT_EQ(curses::chooseColourDepth(c.hasColours, c.colours, c.pairs), c.depth)
        << c.colours << " colours, " << c.pairs << " pairs";
}

TEST(CursesColours, PairTablesCoverEveryCombinationWithDistinctPairs) {
  for (auto [depth, count, highest] :
       {std::tuple{ColourDepth::Sixteen, 128, 128}, std::tuple{ColourDepth::Eight, 63, 63}}) {
    auto table = curses::pairTable(depth);
    EXPECT_EQ(static_cast<int>(table.size()), count);
    std::set<int> pairs;
    for (const auto& p : table) {
      EXPECT_GE(p.pair, 1);
      EXPECT_LE(p.pair, highest);
      pairs.insert(p.pair);
    }
    EXPECT_EQ(static_cast<int>(pairs.size()), count);
  }
  // Every attribute byte must land on a pair that exists (or pair 0, grey on black).
  for (int a = 0; a < 256; ++a) {
    int pair = curses::cellLook(static_cast<uint8_t>(a), ColourDepth::Eight).pair;
    EXPECT_TRUE(pair == 0 ? (a & 0x77) == 0x07 : pair <= 63) << std::hex << a;
  }
}

TEST_F(CursesBackendTest, AttributesBecomeTheTerminalsColours) {
  // PC order: 1 blue, 4 red, 6 brown; curses order: 4 blue, 1 red, 3 yellow.
  const struct {
    const char* term;
    uint8_t attr;
    Seen want;
  } cases[] = {
      {"xterm-256color", 0x1F, {0, 15, 4, false, false, false}},
      {"xterm-256color", 0x4E, {0, 11, 1, false, false, false}},
      {"xterm-256color", 0x30, {0, 0, 6, false, false, false}},
      {"xterm-256color", 0x87, {0, 7, 0, false, true, false}},
      {"xterm", 0x1F, {0, 7, 4, true, false, false}},
      {"xterm", 0x07, {0, 7, 0, false, false, false}},
      {"xterm", 0x77, {0, 7, 7, false, false, false}},
      {"xterm", 0xCE, {0, 3, 1, true, true, false}},
      {"vt100", 0x70, {0, -1, -1, false, false, true}},
      {"vt100", 0x0F, {0, -1, -1, true, false, false}},
      {"vt100", 0x07, {0, -1, -1, false, false, false}},
  };
  for (const auto& c : cases) {
    testing::Pty pty(25, 80);
    auto session = startOn(pty, c.term);
    Screen screen;
    screen.put(3, 5, {0xB1, c.attr});
    session->backend().present(screen);
    pty.drain();
    Seen got = seenAt(3, 5);
    EXPECT_EQ(got.glyph, U'\u2592') << c.term;
    EXPECT_EQ(got.bold, c.want.bold) << c.term << " " << std::hex << int{c.attr};
    EXPECT_EQ(got.blink, c.want.blink) << c.term << " " << std::hex << int{c.attr};
    EXPECT_EQ(got.reverse, c.want.reverse) << c.term << " " << std::hex << int{c.attr};
    if (c.want.fg >= 0) {
      EXPECT_EQ(got.fg, c.want.fg) << c.term << " " << std::hex << int{c.attr};
      EXPECT_EQ(got.bg, c.want.bg) << c.term << " " << std::hex << int{c.attr};
    }
    EXPECT_EQ(session->backend().colourCapable(), std::string(c.term) != "vt100");
  }
}

TEST_F(CursesBackendTest, EveryCp437ByteIsShownAsItsGlyph) {
  testing::Pty pty(25, 80);
  auto session = startOn(pty, "xterm-256color");
  Screen screen;
  for (int b = 0; b < 256; ++b) screen.put(b / 64, b % 64, {static_cast<uint8_t>(b), 0x07});
  session->backend().present(screen);
  pty.drain();
  for (int b = 0; b < 256; ++b)
    EXPECT_EQ(seenAt(b / 64, b % 64).glyph, cp437::kToUnicode[static_cast<size_t>(b)]) << b;
  // The bottom-right cell is drawn too, although the cursor cannot move past it.
  screen.put(24, 79, {0xDB, 0x07});
  session->backend().present(screen);
  EXPECT_EQ(seenAt(24, 79).glyph, U'\u2588');
}

TEST_F(CursesBackendTest, OnlyChangedCellsAreSentAndInvalidateRepaintsAll) {
  testing::Pty pty(25, 80);
  auto session = startOn(pty, "xterm-256color");
  Backend& backend = session->backend();
  Screen screen;
  screen.setCursorVisible(false);
  screen.writeWrapping(0, 0, std::string(2000, '\xB1'), 0x03);
  backend.present(screen);
  const size_t full = pty.drain().size();
  EXPECT_GT(full, 2000u * 3);  // every cell, three UTF-8 bytes each

  backend.present(screen);
  EXPECT_EQ(pty.drain(), "");

  screen.write(12, 40, "A", 0x03);
  backend.present(screen);
  EXPECT_LT(pty.drain().size(), 64u);  // one cell: a move, its colour and the glyph

  // Raw output (a picture) overwrote the terminal: the next present repaints it all.
  backend.invalidate();
  backend.present(screen);
  EXPECT_GT(pty.drain().size(), 2000u * 3);
}

TEST_F(CursesBackendTest, CursorFollowsTheModel) {
  testing::Pty pty(25, 80);
  auto session = startOn(pty, "xterm-256color");
  Screen screen;
  screen.setCursorVisible(true);
  screen.moveCursor(11, 63);
  session->backend().present(screen);
  EXPECT_NE(pty.drain().find("\033[?25h"), std::string::npos);
  EXPECT_EQ(getcury(stdscr), 11);
  EXPECT_EQ(getcurx(stdscr), 63);
  screen.setCursorVisible(false);
  session->backend().present(screen);
  EXPECT_NE(pty.drain().find("\033[?25l"), std::string::npos);
}

TEST_F(CursesBackendTest, TooSmallTerminalExplainsAndEscQuits) {
  testing::Pty pty(24, 80);
  auto session = startOn(pty, "xterm-256color");
  pty.type("x\033");  // other keys are ignored while waiting
  Screen screen;
  try {
    session->backend().present(screen);
    FAIL() << "present returned on a terminal of 24 rows";
  } catch (const Shutdown& s) {
    EXPECT_EQ(s.signal, 0);
  }
  std::string shown = rowText(0) + rowText(1);
  EXPECT_NE(shown.find("needs a terminal of at least 80 x 25"), std::string::npos) << shown;
  EXPECT_NE(shown.find("(this one is 80 x 24)"), std::string::npos) << shown;
  EXPECT_NE(shown.find("press Esc to quit"), std::string::npos) << shown;
}

TEST_F(CursesBackendTest, TerminalThatGrowsGetsTheScreenRedrawn) {
  testing::Pty pty(25, 60);
  auto session = startOn(pty, "xterm-256color");
  pty.resize(25, 80);
  std::raise(SIGWINCH);  // what the kernel sends the foreground program
  pty.type("\033");      // ends the wait with a failure if the growth went unnoticed
  Screen screen;
  screen.write(0, 70, "Que-Lor", 0x07);
  EXPECT_NO_THROW(session->backend().present(screen));  // returns once the size is right
  EXPECT_EQ(rowText(0).substr(70, 7), "Que-Lor");
}

// A larger terminal shows the screen in its middle with the surround all round; a click
// is on the screen's own cells, and around the screen there is nothing to click.  When
// the terminal changes its size the screen moves to the new middle.
TEST_F(CursesBackendTest, LargerTerminalShowsTheScreenCentredInItsSurround) {
  testing::Pty pty(30, 100);
  auto session = startOn(pty, "xterm-256color");
  Backend& backend = session->backend();
  Screen screen;
  screen.put(0, 0, {'A', 0x1F});
  screen.put(24, 79, {'Z', 0x1F});
  screen.setSurround({0xB1, 0x13});
  backend.present(screen);
  pty.drain();
  EXPECT_EQ(seenAt(2, 10).glyph, U'A');  // (30 - 25) / 2 rows and (100 - 80) / 2 columns in
  EXPECT_EQ(seenAt(26, 89).glyph, U'Z');
  for (auto [r, c] : {std::pair{0, 0}, {29, 99}, {2, 9}, {2, 90}, {1, 50}, {27, 50}}) {
    const Seen s = seenAt(r, c);
    EXPECT_EQ(s.glyph, U'\u2592') << r << "," << c;
    EXPECT_EQ(s.bg, 4) << r << "," << c;  // blue, in curses' order
  }
  pty.type("\033[<0;1;1M\033[<0;91;3M\033[<0;11;3Mz");
  EXPECT_EQ(backend.readInput(1000), Input::ofMouse({MouseEvent::Action::Click, 0, 0}));
  EXPECT_EQ(backend.readInput(1000), Input::ofKey('z'));

  pty.resize(25, 80);
  std::raise(SIGWINCH);
  EXPECT_EQ(backend.readKey(300), -1);
  EXPECT_EQ(seenAt(0, 0).glyph, U'A');
  EXPECT_EQ(seenAt(24, 79).glyph, U'Z');
}

// Ctrl-Z and a SIGTSTP from outside hand the terminal back as the end of the program does
// (mouse reporting off, the shell's screen and tty modes), stop the process, and on its
// return take the program's modes back and draw the whole screen again.
TEST_F(CursesBackendTest, SuspendHandsTheTerminalBackAndTheReturnRedrawsEverything) {
  testing::Pty pty(25, 80);
  termios shell{};
  tcgetattr(pty.slave(), &shell);
  std::vector<std::string> atStop;
  bool shellModes = true;
  TerminalOptions options;
  options.inFd = options.outFd = pty.slave();
  options.term = "xterm-256color";
  options.graphicsClues = terminal::GraphicsClues{};
  options.graphicsClues->insideMultiplexer = true;
  options.stopProcess = [&] {
    atStop.push_back(pty.drain());
    termios now{};
    tcgetattr(pty.slave(), &now);
    shellModes = shellModes && (now.c_lflag & (ICANON | ECHO)) == (shell.c_lflag & (ICANON | ECHO));
  };
  TerminalSession session(options);
  EXPECT_NE(pty.drain().find("\033[?1000h\033[?1006h"), std::string::npos);
  Screen screen;
  screen.write(3, 5, "Que-Lor", 0x1F);
  session.backend().present(screen);
  pty.drain();

  pty.type("\x1az");
  EXPECT_EQ(session.backend().readKey(1000), 'z');
  std::raise(SIGTSTP);  // only recorded by the handler
  pty.type("y");
  EXPECT_EQ(session.backend().readKey(1000), 'y');
  ASSERT_EQ(atStop.size(), 2u);
  EXPECT_TRUE(shellModes);
  for (const std::string& out : atStop) {
    EXPECT_NE(out.find("\033[?1006l\033[?1000l"), std::string::npos);
    EXPECT_NE(out.find("\033[?1049l"), std::string::npos);
  }
  const std::string back = pty.drain();
  EXPECT_NE(back.find("\033[?1049h"), std::string::npos);
  EXPECT_NE(back.find("\033[?1000h\033[?1006h"), std::string::npos);
  EXPECT_NE(back.find("Que-Lor"), std::string::npos);
  EXPECT_EQ(rowText(3).substr(5, 7), "Que-Lor");

  session.end();
  EXPECT_NE(pty.drain().find("\033[?1006l\033[?1000l"), std::string::npos);
}

TEST_F(CursesBackendTest, WithoutTheMouseNoReportingIsAskedFor) {
  testing::Pty pty(25, 80);
  TerminalOptions options;
  options.inFd = options.outFd = pty.slave();
  options.term = "xterm-256color";
  options.graphicsClues = terminal::GraphicsClues{};
  options.graphicsClues->insideMultiplexer = true;
  options.mouse = false;
  TerminalSession session(options);
  session.backend().present(Screen());
  session.end();
  EXPECT_EQ(pty.drain().find("\033[?1000"), std::string::npos);
}

TEST_F(CursesBackendTest, TerminationSignalEndsTheKeyWaitAndEndRestoresTheTty) {
  testing::Pty pty(25, 80);
  termios before{};
  tcgetattr(pty.slave(), &before);
  auto session = startOn(pty, "xterm-256color");
  Screen screen;
  session->backend().present(screen);
  std::raise(SIGTERM);  // only recorded by the handler
  try {
    session->backend().readKey(-1);
    FAIL() << "the key wait went on after SIGTERM";
  } catch (const Shutdown& s) {
    EXPECT_EQ(s.signal, SIGTERM);
  }
  session->end();
  termios after{};
  tcgetattr(pty.slave(), &after);
  EXPECT_EQ(after.c_lflag & (ICANON | ECHO | ISIG), before.c_lflag & (ICANON | ECHO | ISIG));
  EXPECT_NE(pty.drain().find("\033[?1049l"), std::string::npos);  // the normal screen is back
  struct sigaction now {};
  sigaction(SIGTERM, nullptr, &now);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST_F(CursesBackendTest, ClosedTerminalCountsAsHangup) {
  testing::Pty pty(25, 80);
  auto session = startOn(pty, "xterm-256color");
  pty.closeMaster();
  try {
    session->backend().readKey(-1);
    FAIL() << "the key wait went on without a terminal";
  } catch (const Shutdown& s) {
    EXPECT_EQ(s.signal, SIGHUP);
  }
}

TEST_F(CursesBackendTest, TypedAheadKeysWaitInTheTerminalUntilDiscarded) {
  testing::Pty pty(25, 80);
  auto session = startOn(pty, "xterm-256color");
  Console console(session->backend());
  console.keyboard.setTypeahead(1);
  // Typed while the program was busy: the type-ahead size limits only keys the program
  // puts into the buffer, so none of these is lost.
  pty.type("abc");
  EXPECT_EQ(console.pollKey(500), 'a');
  EXPECT_EQ(console.pollKey(500), 'b');
  EXPECT_EQ(console.pollKey(500), 'c');
  pty.type("xyz");
  usleep(20000);
  console.keyboard.clear();
  EXPECT_EQ(console.pollKey(100), 0);
}

// A byte that is no part of UTF-8 (typed from a terminal set to another encoding, or
// pasted) is dropped alone: the keys that come with it arrive as typed.
TEST_F(CursesBackendTest, AByteThatIsNotUtf8IsDroppedAndTheKeysWithItArrive) {
  testing::Pty pty(25, 80);
  auto session = startOn(pty, "xterm-256color");
  Console console(session->backend());
  for (const char* typed : {"\xff"
                            "abc",
                            "a\xc3"
                            "bc",
                            "ab\x80"
                            "c",
                            "\xe2\x82"
                            "abc"}) {
    pty.type(typed);
    std::string got;
    for (int k; (k = console.pollKey(300)) != 0;) got += static_cast<char>(k);
    EXPECT_EQ(got, "abc") << ::testing::PrintToString(std::string(typed));
  }
  pty.type("\xc3\xa9");  // a whole character still arrives, as its code page 437 byte
  EXPECT_EQ(console.pollKey(300), 0x82);
}

TEST_F(CursesBackendTest, RawBytesAndTonesReachTheTerminal) {
  testing::Pty pty(25, 80);
  auto session = startOn(pty, "xterm-256color");
  Backend& backend = session->backend();
  backend.present(Screen());
  pty.drain();
  EXPECT_TRUE(backend.writeRaw("\033Pq#0;2;0;0;0-\033\\"));
  EXPECT_EQ(pty.drain(), "\033[1;1H\033Pq#0;2;0;0;0-\033\\");  // from the screen's corner
  backend.tone(440, 100);
  EXPECT_NE(pty.drain().find('\a'), std::string::npos);
}

TEST_F(CursesBackendTest, SixelFromTheDeviceAttributesReplyAndKeysAfterItKept) {
  const struct {
    const char* reply;
    Backend::PixelProtocol want;
  } cases[] = {
      {"\033[?63;1;2;4;6;9;15;16;22;28c", Backend::PixelProtocol::Sixel},
      {"\033[?1;2c", Backend::PixelProtocol::None},
  };
  for (const auto& c : cases) {
    testing::Pty pty(25, 80);
    pty.type(std::string(c.reply) + "k");  // a key typed just after the reply
    TerminalOptions options;
    options.inFd = options.outFd = pty.slave();
    options.term = "xterm-256color";
    options.graphicsClues = terminal::GraphicsClues{};
    options.graphicsClues->term = "xterm-256color";
    TerminalSession session(options);
    EXPECT_EQ(session.backend().pixelProtocol(), c.want) << c.reply;
    EXPECT_NE(pty.drain().find("\033[c"), std::string::npos);
    EXPECT_EQ(session.backend().readKey(500), 'k') << c.reply;
  }
}

TEST_F(CursesBackendTest, NoTerminalIsAClearError) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  TerminalOptions options;
  options.inFd = fds[0];
  options.outFd = fds[1];
  EXPECT_THROW(TerminalSession session(options), TerminalError);
  testing::Pty pty(25, 80);
  options.inFd = options.outFd = pty.slave();
  options.term = "no-such-terminal-type";
  EXPECT_THROW(TerminalSession session(options), TerminalError);
  // A terminal that cannot put the cursor at a row and column would get every row drawn
  // over the last: refused, naming TERM.
  options.term = "dumb";
  try {
    TerminalSession session(options);
    ADD_FAILURE() << "dumb was taken";
  } catch (const TerminalError& e) {
    const std::string why = e.what();
    EXPECT_NE(why.find("\"dumb\" (TERM) cannot put the cursor"), std::string::npos) << why;
  }
  close(fds[0]);
  close(fds[1]);
}

}  // namespace
}  // namespace ql
