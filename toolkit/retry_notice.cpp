#include "toolkit/retry_notice.h"

#include <algorithm>

namespace ql {

namespace {

constexpr ColourSetting kNoticeColour = "W+/B,B/W"_colours;
// Between attempts of the insisting mode, so a long wait does not spin a core.
constexpr int kInsistPauseMs = 100;

}  // namespace

RetryNotice::RetryNotice(Console& console, Rect area) : console_(console), area_(area) {
  Screen& s = console_.screen;
  colour_ = s.colour();
  s.setColour(kNoticeColour);
  image_ = s.save(area_.top, area_.left, area_.bottom, area_.right);
}

RetryNotice::~RetryNotice() {
  Screen& s = console_.screen;
  s.restore(area_.top, area_.left, area_.bottom, area_.right, image_);
  s.setColour(colour_);
}

void RetryNotice::draw() {
  Screen& s = console_.screen;
  s.clear(area_.top, area_.left, area_.bottom, area_.right);
  s.box(area_.top, area_.left, area_.bottom, area_.right, kDoubleFrame, s.standardAttr());
}

void RetryNotice::line(int row, int col, std::string_view text) {
  const int room = std::max(0, area_.right - col);
  console_.screen.say(row, col, text.substr(0, static_cast<size_t>(room)));
}

bool RetryNotice::waitToRetry(Waiting waiting, int row, int promptCol, int counterCol,
                              int& failures) {
  if (waiting == Waiting::Insist) {
    line(row, counterCol, " Retry number " + std::to_string(failures++));
    console_.pause(kInsistPauseMs);
    return true;
  }
  ++failures;
  line(row, promptCol, " Press ANY KEY to try again, \"Q\" to quit");
  const int k = console_.waitKey();
  return k != 'Q' && k != 'q';
}

}  // namespace ql
