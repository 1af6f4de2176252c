// Key codes as the program sees them (the PC keyboard's codes).  Letters and digits
// are their character codes.  Terminal input is decoded into these by the backend.
#pragma once

namespace ql::key {

constexpr int kNone = 0;
constexpr int kCtrlRight = 2;
constexpr int kPgDn = 3;
constexpr int kRight = 4;
constexpr int kUp = 5;
constexpr int kEnd = 6;
constexpr int kDel = 7;
constexpr int kBackspace = 8;
constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kLeft = 19;
constexpr int kIns = 22;
constexpr int kCtrlEnd = 23;
constexpr int kDown = 24;
constexpr int kCtrlLeft = 26;
constexpr int kEsc = 27;
constexpr int kF1 = 28;
constexpr int kCtrlHome = 29;
constexpr int kCtrlPgDn = 30;
constexpr int kCtrlPgUp = 31;
constexpr int kHome = 1;
constexpr int kPgUp = 18;
constexpr int kAltM = 306;

}  // namespace ql::key
