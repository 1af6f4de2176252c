// Which pixel protocol the terminal speaks, for the title picture.  Clues: the terminal
// database's verdict from the environment, and the terminal's own Primary Device
// Attributes reply, in which the parameter 4 means sixel graphics.  Terminal
// multiplexers swallow pixel output, so inside one the answer is always None.
#pragma once

#include <string>
#include <string_view>

#include "platform/backend.h"

namespace ql::terminal {

struct GraphicsClues {
  std::string term;                // TERM
  bool insideMultiplexer = false;  // TMUX set, or TERM names tmux or screen
  bool databaseKitty = false;      // the terminal database says kitty graphics
  bool databaseSixel = false;      // the terminal database says sixel graphics
  std::string deviceAttributes;    // reply to ESC [ c, empty when none came
};

// TERM, TMUX and the terminal database's verdict; no query is sent.
GraphicsClues cluesFromEnvironment();

// Whether the terminal has to be asked: only when the environment settles nothing.
bool needsDeviceQuery(const GraphicsClues& clues);

Backend::PixelProtocol choosePixelProtocol(const GraphicsClues& clues);

// True when a Primary Device Attributes reply ("\E[?63;1;2;4;6c") lists parameter 4.
bool attributesOfferSixel(std::string_view reply);

// Sends ESC [ c on `outFd` and reads the reply from `inFd` for at most `timeoutMs`.
// Reads byte by byte and stops at the reply's final "c", so keys typed after it stay
// unread.  Empty when no reply came in time.
std::string queryDeviceAttributes(int inFd, int outFd, int timeoutMs);

}  // namespace ql::terminal
