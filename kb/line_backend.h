// A backend for the maintainer's tool on a plain console: the screen model is printed
// as lines of text, and keys are read from standard input, so a retry notice of the
// index rebuild appears on the console and the user can answer it.
#pragma once

#include <istream>
#include <ostream>

#include "platform/backend.h"

namespace ql::kb {

class LineBackend : public Backend {
 public:
  // `terminalFd`: the descriptor `in` reads, when it may be a terminal (-1: never).  On a
  // terminal a key is taken as it is pressed, so "Press ANY KEY" means any key; from a
  // pipe or a file, one line gives one key.
  LineBackend(std::istream& in, std::ostream& out, int terminalFd = -1)
      : in_(in), out_(out), terminalFd_(terminalFd) {}

  // Prints the rows of the model that are not blank, when it changed since last shown.
  void present(const Screen& screen) override;
  // On a terminal, the key pressed (the rest of a key that sends several bytes is
  // dropped).  Otherwise one line of input gives one key: its first character, Enter for
  // an empty line.  At the end of input the answer is Q (give up); asked again after
  // that, the program has to end (Shutdown), so no prompt can wait forever on a closed
  // input.
  int readKey(int timeoutMs) override;
  void discardInput() override {}
  void tone(int, int) override {}
  void pause(int) override {}
  bool colourCapable() const override { return false; }

 private:
  int keyFromTerminal();

  std::istream& in_;
  std::ostream& out_;
  int terminalFd_;
  uint64_t shown_ = 0;
  bool eof_ = false;
};

}  // namespace ql::kb
