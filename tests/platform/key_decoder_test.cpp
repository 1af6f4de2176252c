// Key decoding from the byte sequences real terminals send, through curses on a
// pseudo-terminal, for the terminal descriptions the program meets most (xterm's, tmux's
// and screen's, which lack the Ctrl-modified keys).
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/keys.h"
#include "platform/terminal_session.h"
#include "tests/platform/terminal_pty.h"

namespace ql {
namespace {

struct KeyCase {
  const char* name;
  std::string bytes;
  int code;  // KeyDecoder::kUnmapped: no key arrives
};

const KeyCase kKeyCases[] = {
    {"Ctrl-PgUp", "\033[5;5~", key::kCtrlPgUp},
    {"Ctrl-PgDn", "\033[6;5~", key::kCtrlPgDn},
    {"Ctrl-Home", "\033[1;5H", key::kCtrlHome},
    {"Ctrl-End", "\033[1;5F", key::kCtrlEnd},
    {"Ctrl-Left", "\033[1;5D", key::kCtrlLeft},
    {"Ctrl-Right", "\033[1;5C", key::kCtrlRight},
    {"F1", "\033OP", key::kF1},
    {"Alt-M", "\033m", key::kAltM},
    {"Home as tmux sends it", "\033[1~", key::kHome},
    {"End as tmux sends it", "\033[4~", key::kEnd},
    {"Home in application mode", "\033OH", key::kHome},
    {"End in normal mode", "\033[F", key::kEnd},
    {"Ins", "\033[2~", key::kIns},
    {"Del", "\033[3~", key::kDel},
    {"PgUp", "\033[5~", key::kPgUp},
    {"PgDn", "\033[6~", key::kPgDn},
    {"Up", "\033OA", key::kUp},
    {"Down", "\033OB", key::kDown},
    {"Right", "\033OC", key::kRight},
    {"Left", "\033OD", key::kLeft},
    {"Up outside keypad mode", "\033[A", key::kUp},
    {"Enter", "\r", key::kEnter},
    {"Ctrl-J as Enter", "\n", key::kEnter},
    {"Backspace as DEL", "\x7f", key::kBackspace},
    {"Backspace as Ctrl-H", "\b", key::kBackspace},
    {"Ctrl-C is a key, not a signal", "\x03", 3},
    {"Ctrl-W", "\x17", 23},
    {"Tab", "\t", key::kTab},
    {"small letter", "q", 'q'},
    {"capital letter", "Q", 'Q'},
    {"accented letter as its CP437 byte", "\xC3\xA9", 0x82},
    {"pound sign as its CP437 byte", "\xC2\xA3", 0x9C},
    {"smiley glyph is not the Home key", "\xE2\x98\xBA", KeyDecoder::kUnmapped},
    {"a sequence no description knows is swallowed whole", "\033[99;7~", KeyDecoder::kUnmapped},
    {"F5 has no code", "\033[15~", KeyDecoder::kUnmapped},
};

class KeyDecoderTest : public ::testing::TestWithParam<const char*> {
 protected:
  testing::Utf8Ctype utf8_;
  testing::Pty pty_{25, 80};
};

// Each key is followed by a "z", so a sequence that fell apart into Esc and stray
// characters shows up as a wrong key instead of passing unnoticed.
TEST_P(KeyDecoderTest, DecodesTheKeysOfThisTerminalDescription) {
  TerminalOptions options;
  options.inFd = options.outFd = pty_.slave();
  options.term = GetParam();
  options.graphicsClues = terminal::GraphicsClues{};
  TerminalSession session(options);
  Backend& backend = session.backend();
  pty_.drain();
  for (const KeyCase& c : kKeyCases) {
    pty_.type(c.bytes + "z");
    if (c.code != KeyDecoder::kUnmapped) {
      EXPECT_EQ(backend.readKey(1000), c.code) << c.name;
    }
    EXPECT_EQ(backend.readKey(1000), 'z') << c.name;
    pty_.drain();
  }
}

TEST_P(KeyDecoderTest, LoneEscArrivesAloneAndEscBeforeALetterIsTwoKeys) {
  TerminalOptions options;
  options.inFd = options.outFd = pty_.slave();
  options.term = GetParam();
  options.graphicsClues = terminal::GraphicsClues{};
  TerminalSession session(options);
  Backend& backend = session.backend();
  pty_.type("\033");
  EXPECT_EQ(backend.readKey(1000), key::kEsc);
  EXPECT_EQ(backend.readKey(100), -1);
  pty_.type("\033x");  // Alt-x has no code: Esc, then the letter
  EXPECT_EQ(backend.readKey(1000), key::kEsc);
  EXPECT_EQ(backend.readKey(1000), 'x');
  pty_.type("\033\033");
  EXPECT_EQ(backend.readKey(1000), key::kEsc);
  EXPECT_EQ(backend.readKey(1000), key::kEsc);
}

// Mouse reports arrive whole, in the SGR form the program asks for and in the older form
// of terminals without it, whatever start of a report the description names; a release
// gives nothing, and a wait for keys only drops them.
TEST_P(KeyDecoderTest, MouseReportsArriveWholeAndAKeyWaitDropsThem) {
  using Action = MouseEvent::Action;
  TerminalOptions options;
  options.inFd = options.outFd = pty_.slave();
  options.term = GetParam();
  options.graphicsClues = terminal::GraphicsClues{};
  TerminalSession session(options);
  Backend& backend = session.backend();
  pty_.type("\033[<0;10;5M\033[<0;10;5m\033[<65;80;25M\033[M`*%z");
  EXPECT_EQ(backend.readInput(1000), Input::ofMouse({Action::Click, 4, 9}));
  EXPECT_EQ(backend.readInput(1000), Input::ofMouse({Action::WheelDown, 24, 79}));
  EXPECT_EQ(backend.readInput(1000), Input::ofMouse({Action::WheelUp, 4, 9}));
  EXPECT_EQ(backend.readInput(1000), Input::ofKey('z'));
  pty_.type("\033[<0;10;5M\033[<0;10;5mq");
  EXPECT_EQ(backend.readKey(1000), 'q');
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeyDecoderTest,
                         ::testing::Values("xterm-256color", "tmux-256color", "screen"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& ch : name)
                             if (ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
}  // namespace ql
