// Mouse reports as terminals send them, and the clicks, double clicks and wheel turns
// they become.
#include "platform/mouse_report.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ql {
namespace {

using Action = MouseEvent::Action;

TEST(MouseReport, SgrAndOlderFormsAreReadAndAnythingElseIsNoReport) {
  struct Case {
    const char* body;
    bool sgr;
    std::optional<MouseReport> want;
  };
  const Case cases[] = {
      {"0;10;5M", true, MouseReport{0, true, false, 4, 9}},
      {"0;10;5m", true, MouseReport{0, false, false, 4, 9}},
      {"64;1;1M", true, MouseReport{64, true, false, 0, 0}},
      {"65;300;60M", true, MouseReport{65, true, false, 59, 299}},  // no column limit
      {"16;3;4M", true, MouseReport{0, true, false, 3, 2}},         // Ctrl held: still a click
      {"32;3;4M", true, MouseReport{0, true, true, 3, 2}},          // motion
      {"2;3;4M", true, MouseReport{2, true, false, 3, 2}},          // the right button
      {"0;10M", true, std::nullopt},
      {"0;10;5", true, std::nullopt},
      {"0;0;5M", true, std::nullopt},
      {"0;10;5;1M", true, std::nullopt},
      {"a;10;5M", true, std::nullopt},
      {"", true, std::nullopt},
      {" *%", false, MouseReport{0, true, false, 4, 9}},  // button 0 at column 10, row 5
      {"#*%", false, MouseReport{0, false, false, 4, 9}},
      {"`!!", false, MouseReport{64, true, false, 0, 0}},
      {" *", false, std::nullopt},
      {"  %", false, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.sgr ? parseSgrMouse(c.body) : parseX10Mouse(c.body), c.want) << c.body;
}

TEST(MouseReport, PressesBecomeClicksDoubleClicksAndWheelTurns) {
  using namespace std::chrono_literals;
  const ClickTimer::Clock::time_point t0{};
  const MouseReport press{0, true, false, 4, 9}, release{0, false, false, 4, 9};
  ClickTimer timer;
  struct Step {
    MouseReport report;
    std::chrono::milliseconds at;
    std::optional<Action> want;
  };
  const Step steps[] = {
      {press, 0ms, Action::Click},
      {release, 50ms, std::nullopt},
      {press, 300ms, Action::DoubleClick},
      {release, 320ms, std::nullopt},
      {press, 500ms, Action::Click},                                // a third press starts over
      {press, 1000ms, Action::Click},                               // too late for a double click
      {MouseReport{0, true, false, 4, 10}, 1100ms, Action::Click},  // another cell
      {MouseReport{64, true, false, 4, 10}, 1150ms, Action::WheelUp},
      {MouseReport{65, true, false, 4, 10}, 1160ms, Action::WheelDown},
      {MouseReport{2, true, false, 4, 10}, 1170ms, std::nullopt},  // the right button
      {MouseReport{0, true, true, 4, 10}, 1180ms, std::nullopt},   // dragging
  };
  for (const Step& s : steps) {
    const std::optional<MouseEvent> e = timer.event(s.report, t0 + s.at);
    ASSERT_EQ(e.has_value(), s.want.has_value()) << s.at.count() << " ms";
    if (!e) continue;
    EXPECT_EQ(e->action, *s.want) << s.at.count() << " ms";
    EXPECT_EQ(e->row, s.report.row);
    EXPECT_EQ(e->col, s.report.col);
  }
}

}  // namespace
}  // namespace ql
