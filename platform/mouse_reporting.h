// The terminal's mouse reporting: button presses and releases (private mode 1000) sent in
// the SGR form (mode 1006), which has no column limit.  Switched on with the program's
// other terminal modes and off again on every way out (the end, a signal, a fatal error)
// and while the program is suspended, so the shell never receives mouse reports.
#pragma once

namespace ql::terminal {

class MouseReporting {
 public:
  // `wanted` false (--no-mouse): on() does nothing.  Nothing is sent until on().
  MouseReporting(int outFd, bool wanted) : fd_(outFd), wanted_(wanted) {}
  ~MouseReporting() { off(); }
  MouseReporting(const MouseReporting&) = delete;
  MouseReporting& operator=(const MouseReporting&) = delete;

  void on();
  void off();
  bool isOn() const { return on_; }

 private:
  int fd_;
  bool wanted_;
  bool on_ = false;
};

}  // namespace ql::terminal
