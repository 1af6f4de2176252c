#include "platform/key_decoder.h"

#include <cstdlib>
#include <set>
#include <string>

#include "platform/cp437.h"
#include "platform/curses_api.h"
#include "platform/keys.h"

namespace ql {
namespace {

struct ExtendedKey {
  const char* capability;  // terminfo name
  const char* xtermSequence;
  int code;
};
constexpr ExtendedKey kExtendedKeys[] = {
    {"kPRV5", "\033[5;5~", key::kCtrlPgUp}, {"kNXT5", "\033[6;5~", key::kCtrlPgDn},
    {"kHOM5", "\033[1;5H", key::kCtrlHome}, {"kEND5", "\033[1;5F", key::kCtrlEnd},
    {"kLFT5", "\033[1;5D", key::kCtrlLeft}, {"kRIT5", "\033[1;5C", key::kCtrlRight},
};

struct SequenceAlias {
  const char* sequence;
  int cursesCode;
};
// Home, End and the arrows as the common terminals send them; the description in use
// may expect another form (xterm's entry wants \EOH while tmux sends \E[1~, and a
// terminal that ignores the keypad mode sends \E[A where \EOA is expected).
const SequenceAlias kKeyAliases[] = {
    {"\033[1~", KEY_HOME}, {"\033[H", KEY_HOME},  {"\033[7~", KEY_HOME}, {"\033OH", KEY_HOME},
    {"\033[4~", KEY_END},  {"\033[F", KEY_END},   {"\033[8~", KEY_END},  {"\033OF", KEY_END},
    {"\033[A", KEY_UP},    {"\033OA", KEY_UP},    {"\033[B", KEY_DOWN},  {"\033OB", KEY_DOWN},
    {"\033[C", KEY_RIGHT}, {"\033OC", KEY_RIGHT}, {"\033[D", KEY_LEFT},  {"\033OD", KEY_LEFT},
};

// Alt-M as one key: without a definition it arrives as Esc followed by "m".
constexpr const char* kAltMSequences[] = {"\033m", "\033M"};

// Ctrl-Z, which the terminal's raw mode delivers as a character instead of a signal.
constexpr unsigned kCtrlZ = 26;
// The longest SGR mouse report body ("b;x;yM") read before it is given up as no report.
constexpr int kMouseBodyLimit = 24;
// A report arrives in one piece; a short wait only covers a slow line splitting it.
constexpr int kMouseBodyWaitMs = 25;
// The bytes of one character arrive together; a lead byte whose rest has not come by
// then is no character.
constexpr int kContinuationWaitMs = 10;

bool usable(const char* s) { return s != nullptr && s != reinterpret_cast<char*>(-1) && *s; }

// A key code above curses' own range that no sequence is bound to yet.
int freeCode(std::set<int>& taken) {
  for (int c = KEY_MAX + 1; c < KEY_MAX + 4096; ++c) {
    if (taken.count(c)) continue;
    char* bound = keybound(c, 0);
    if (bound != nullptr) {
      std::free(bound);
      continue;
    }
    taken.insert(c);
    return c;
  }
  return -1;
}

// Binds `sequence` to a new code unless the description already uses it (then that
// code is answered when it is one of the run-time codes); -1 when neither works.
int codeFor(const char* sequence, std::set<int>& taken) {
  int existing = key_defined(sequence);
  if (existing > KEY_MAX) return existing;
  if (existing != 0) return -1;  // bound to a standard key, or a prefix clash
  int code = freeCode(taken);
  if (code < 0 || define_key(sequence, code) != OK) return -1;
  return code;
}

}  // namespace

void KeyDecoder::learn() {
  extended_.clear();
  std::set<int> taken;
  for (const ExtendedKey& k : kExtendedKeys) {
    char* seq = tigetstr(k.capability);
    if (usable(seq)) {
      int code = key_defined(seq);
      if (code > 0) extended_.emplace(static_cast<unsigned>(code), k.code);
    }
    int code = codeFor(k.xtermSequence, taken);
    if (code > 0) extended_.emplace(static_cast<unsigned>(code), k.code);
  }
  for (const SequenceAlias& a : kKeyAliases) {
    if (key_defined(a.sequence) == 0) define_key(a.sequence, a.cursesCode);
  }
  for (const char* seq : kAltMSequences) {
    int code = codeFor(seq, taken);
    if (code > 0) extended_.emplace(static_cast<unsigned>(code), key::kAltM);
  }
  char* mouseStart = tigetstr("kmous");
  if (usable(mouseStart) && key_defined(mouseStart) == KEY_MOUSE) define_key(mouseStart, 0);
}

int KeyDecoder::decode(bool functionKey, unsigned ch) const {
  if (functionKey) {
    switch (ch) {
      case KEY_UP:
        return key::kUp;
      case KEY_DOWN:
        return key::kDown;
      case KEY_LEFT:
        return key::kLeft;
      case KEY_RIGHT:
        return key::kRight;
      case KEY_HOME:
      case KEY_A1:
        return key::kHome;
      case KEY_END:
      case KEY_C1:
        return key::kEnd;
      case KEY_PPAGE:
      case KEY_A3:
        return key::kPgUp;
      case KEY_NPAGE:
      case KEY_C3:
        return key::kPgDn;
      case KEY_IC:
        return key::kIns;
      case KEY_DC:
        return key::kDel;
      case KEY_BACKSPACE:
        return key::kBackspace;
      case KEY_ENTER:
        return key::kEnter;
      case KEY_F(1):
        return key::kF1;
      case KEY_RESIZE:
        return kResized;
      default:
        break;
    }
    auto it = extended_.find(ch);
    return it == extended_.end() ? kUnmapped : it->second;
  }
  switch (ch) {
    case 127:
    case 8:
      return key::kBackspace;
    case 13:
    case 10:
      return key::kEnter;
    case 0:
      return kUnmapped;
    case kCtrlZ:
      return kSuspend;
    default:
      break;
  }
  if (ch < 32) return static_cast<int>(ch);  // Ctrl letters, Tab, Esc
  if (ch > 0x10FFFF) return kUnmapped;
  // Typed characters become their CP437 byte.  The glyphs CP437 shows for control
  // codes (a typed smiley, house or arrow) would turn into Home, Del or cursor keys.
  int b = cp437::fromUnicode(static_cast<char32_t>(ch));
  if (b < 32 || b == 127) return kUnmapped;
  return b;
}

namespace {

// The character a UTF-8 sequence beginning with `lead` makes, the rest of its bytes read
// as they follow; -1 for a byte that begins none, a sequence cut short, or an overlong
// form or surrogate.  A byte that does not continue the sequence is left for the next
// read: only the bad bytes are lost, never a key typed with them.  (Curses' own reading
// of characters swallows what follows a bad byte.)
long readUtf8(int lead) {
  int need = 0;
  char32_t cp = 0, least = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    need = 1, cp = static_cast<char32_t>(lead & 0x1F), least = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    need = 2, cp = static_cast<char32_t>(lead & 0x0F), least = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    need = 3, cp = static_cast<char32_t>(lead & 0x07), least = 0x10000;
  } else {
    return -1;
  }
  wtimeout(stdscr, kContinuationWaitMs);
  for (int i = 0; i < need; ++i) {
    const int b = wgetch(stdscr);
    if (b == ERR) return -1;
    if (b >= KEY_MIN || (b & 0xC0) != 0x80) {
      ungetch(b);
      return -1;
    }
    cp = (cp << 6) | static_cast<char32_t>(b & 0x3F);
  }
  if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
  return static_cast<long>(cp);
}

}  // namespace

KeyDecoder::Decoded KeyDecoder::read(int timeoutMs) const {
  // Byte by byte: function keys come as curses' codes, characters as their UTF-8 bytes.
  wtimeout(stdscr, timeoutMs);
  const int c = wgetch(stdscr);
  if (c == ERR) return {};
  if (c >= KEY_MIN) return {decode(true, static_cast<unsigned>(c)), {}};
  if (c == 27) return afterEscape();
  if (c < 0x80) return {decode(false, static_cast<unsigned>(c)), {}};
  const long cp = readUtf8(c);
  if (cp < 0) return {kUnmapped, {}};
  return {decode(false, static_cast<unsigned>(cp)), {}};
}

namespace {

// The rest of a mouse report after its start: up to the final "M" or "m" of the SGR
// form, or the older form's three bytes.  Characters beyond a byte are no report.
std::string mouseBody(bool sgr) {
  wtimeout(stdscr, kMouseBodyWaitMs);
  std::string body;
  wint_t c = 0;
  while (static_cast<int>(body.size()) < (sgr ? kMouseBodyLimit : 3)) {
    if (wget_wch(stdscr, &c) != OK || c > 0xFF) break;
    body.push_back(static_cast<char>(c));
    if (sgr && (c == 'M' || c == 'm')) break;
  }
  return body;
}

}  // namespace

KeyDecoder::Decoded KeyDecoder::afterEscape() const {
  wtimeout(stdscr, 0);
  // Byte by byte, as read() reads: whatever follows a lone Esc goes back to it whole.
  const int c1 = wgetch(stdscr);
  if (c1 == ERR) return {key::kEsc, {}};
  if (c1 == '[' || c1 == 'O') {
    wint_t c2 = 0;
    int rc2 = wget_wch(stdscr, &c2);
    if (rc2 == ERR) {  // Esc, then "[" or "O" typed by hand
      ungetch(c1);
      return {key::kEsc, {}};
    }
    if (c1 == '[' && rc2 == OK && (c2 == '<' || c2 == 'M')) {
      const bool sgr = c2 == '<';
      const std::string body = mouseBody(sgr);
      if (auto report = sgr ? parseSgrMouse(body) : parseX10Mouse(body)) return {kMouse, *report};
      return {kUnmapped, {}};
    }
    // SS3 sequences end with the byte after "O"; CSI sequences run through parameter
    // bytes to a final byte.
    if (c1 == '[') {
      while (rc2 == OK && c2 >= 0x20 && c2 <= 0x3F) rc2 = wget_wch(stdscr, &c2);
    }
    return {kUnmapped, {}};
  }
  ungetch(c1);
  return {key::kEsc, {}};
}

}  // namespace ql
