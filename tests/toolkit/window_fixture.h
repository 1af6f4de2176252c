// A console on the headless backend whose screen is filled with a pattern, so that
// tests can tell whether a window restored exactly what was under it.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"

namespace ql::testing {

using Cells = std::array<Cell, kRows * kCols>;

// Keeps the screen as the user saw it at every key wait.
class SnapshotBackend : public HeadlessBackend {
 public:
  void present(const Screen& screen) override {
    HeadlessBackend::present(screen);
    shown_ = screen.cells();
    cursorShown_ = screen.cursorVisible();
  }
  int readKey(int timeoutMs) override {
    seen.push_back(shown_);
    cursorSeen.push_back(cursorShown_);
    return HeadlessBackend::readKey(timeoutMs);
  }
  std::vector<Cells> seen;
  std::vector<bool> cursorSeen;

 private:
  Cells shown_{};
  bool cursorShown_ = true;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c)
        console.screen.put(r, c,
                           Cell{static_cast<uint8_t>('a' + (r * 7 + c) % 26),
                                static_cast<uint8_t>((r + c) % 0x7F + 1)});
    pattern = console.screen.cells();
  }

  bool screenIsPattern() const { return console.screen.cells() == pattern; }
  uint8_t attr(int r, int c) const { return console.screen.at(r, c).attr; }
  uint8_t ch(int r, int c) const { return console.screen.at(r, c).ch; }
  std::string row(int r, int left, int right) const { return console.screen.text(r, left, right); }

  SnapshotBackend backend;
  Console console{backend};
  Cells pattern;
};

}  // namespace ql::testing
