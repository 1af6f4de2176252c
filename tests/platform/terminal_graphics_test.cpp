// Choosing the pixel protocol for the title picture from what is known of the terminal.
#include "platform/terminal_graphics.h"

#include <gtest/gtest.h>

namespace ql::terminal {
namespace {

using P = Backend::PixelProtocol;

TEST(TerminalGraphics, DeviceAttributesReplyOffersSixelOnlyWithParameterFour) {
  const struct {
    const char* reply;
    bool sixel;
  } cases[] = {
      {"\033[?63;1;2;4;6;9;15;16;22;28c", true},  // xterm started as a VT340
      {"\033[?4c", true},
      {"\033[?62;4c", true},
      {"\033[?1;2c", false},                     // tmux
      {"\033[?64;1;2;6;9;15;18;21;22c", false},  // 14, 24, 40 are not 4
      {"\033[?14;24;40c", false},
      {"", false},
      {"\033[?63;1;2;4", false},  // cut short
      {"4", false},
  };
  for (const auto& c : cases) EXPECT_EQ(attributesOfferSixel(c.reply), c.sixel) << c.reply + 1;
}

TEST(TerminalGraphics, MultiplexerAlwaysWinsThenKittyThenSixel) {
  const struct {
    GraphicsClues clues;
    P want;
    bool query;
  } cases[] = {
      {{"xterm-256color", false, false, false, ""}, P::None, true},
      {{"xterm-256color", false, false, false, "\033[?63;4c"}, P::Sixel, false},
      {{"xterm-kitty", false, false, false, ""}, P::Kitty, false},
      {{"xterm-256color", false, true, false, ""}, P::Kitty, false},
      {{"foot", false, false, true, ""}, P::Sixel, false},
      {{"tmux-256color", true, false, false, "\033[?63;4c"}, P::None, false},
      {{"xterm-kitty", true, true, true, ""}, P::None, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(choosePixelProtocol(c.clues), c.want) << c.clues.term;
    EXPECT_EQ(needsDeviceQuery(c.clues), c.query) << c.clues.term;
  }
}

}  // namespace
}  // namespace ql::terminal
