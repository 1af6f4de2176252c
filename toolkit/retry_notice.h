// The framed blue notice shown while another copy of the program holds a table or a
// record this one needs.  It saves the screen area and the colour setting when made
// and puts both back when destroyed.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace ql {

// How a wait for another copy goes on.
enum class Waiting {
  AskUser,  // after each refusal any key tries again; Q or q gives up
  Insist,   // tries again at once, counting the attempts, until it succeeds
};

class RetryNotice {
 public:
  RetryNotice(Console& console, Rect area);
  ~RetryNotice();
  RetryNotice(const RetryNotice&) = delete;
  RetryNotice& operator=(const RetryNotice&) = delete;

  // Clears the area and draws the double frame on its outline.
  void draw();
  // Writes `text` at (row, col), cut at the frame so nothing lands outside the area.
  void line(int row, int col, std::string_view text);

  // After a refusal: the prompt and a key (AskUser; false when the user gave up), or
  // the attempt counter and a short pause (Insist; always true), on `row`.
  bool waitToRetry(Waiting waiting, int row, int promptCol, int counterCol, int& failures);

 private:
  Console& console_;
  Rect area_;
  ColourSetting colour_;
  std::string image_;
};

}  // namespace ql
