/*
 * Runs one DATABOX_ window. run saves the whole screen and sets guards for colour, cursor,
 * scoreboard and cursor position. setUp then reads the arguments, and a loop draws the box with
 * PUTBOX_, the frame, divider and title with DRAWDB, and the footer. The inner rows go to DBBROW
 * with "brow_x" as its user function. DBBROW calls the named BROW_X, which finds this window on a
 * per-runtime stack and, by key, resumes the list, ends it, calls the exit procedure through
 * XCALL1, or sets dragBox. A list ended with dragBox set runs DBDRAG on the same state, and the
 * loop redraws the window at its new corners.
 */
#include "toolkit/databox.h"

#include <algorithm>
#include <array>
#include <utility>

#include "platform/keys.h"
#include "toolkit/dbbrow.h"
#include "toolkit/default.h"
#include "toolkit/native/attrib.h"
#include "toolkit/pmaninit.h"
#include "toolkit/putbox.h"
#include "toolkit/restore_guards.h"
#include "toolkit/tone.h"

namespace ql {

namespace {

// Size of the key label list; labels taken from the caller's array stop once it is full.
constexpr int kCommandSlots = 37;
// Added to the end of each footer line that has another after it, and to the last when there are
// several, so M or m can cycle them.
constexpr const char* kMore = "M)ore";
// Fifteen characters, the width writeDragLabels centres it by.
constexpr const char* kDragTitle = " Move / Resize ";
// Twenty-seven characters long, the width writeDragLabels centres it by.
constexpr const char* kDragKeys = "\x1B\x18\x19\x1A PgU PgD Home End Enter";
constexpr const char* kDragTitleColour = "W+/N*";
// Pitch passed to rt_.tone by beep for every refused drag key.
constexpr int kBeepHz = 220;
// The list under the window needs two lines to page at all.
constexpr int kMinListLines = 2;
// A shrink lowers the top row only while the window keeps eight rows, frame included.
constexpr int kShrinkMinSpan = 8;

// The DATABOX_ calls running on each run time, innermost last, so that BROW_X, called
// back by name from the list, reaches the window that opened it.
std::vector<std::pair<const Runtime*, Databox*>>& boxStack() {
  // A function-local static, built on first use; only ActiveBox pushes and pops entries.
  static std::vector<std::pair<const Runtime*, Databox*>> stack;
  return stack;
}

// Scope guard: pushes this runtime and box when built and pops the last entry when destroyed, so
// entries leave in reverse order even when a call unwinds by an exception. Copying is deleted so
// one entry is never popped twice.
class ActiveBox {
 public:
  ActiveBox(const Runtime& rt, Databox& box) { boxStack().emplace_back(&rt, &box); }
  ~ActiveBox() { boxStack().pop_back(); }
  ActiveBox(const ActiveBox&) = delete;
  ActiveBox& operator=(const ActiveBox&) = delete;
};

// The whole screen as it was at entry, put back on the way out when asked for.
class ScreenRestore {
 public:
  // Holds a reference to the image, which must outlive the guard; run passes st_.oldScrn, which
  // lives in the Databox.
  ScreenRestore(Runtime& rt, const std::string& image) : rt_(rt), image_(image) {}
  ~ScreenRestore() {
    if (enabled) rt_.screen.restoreImage(image_);
  }
  ScreenRestore(const ScreenRestore&) = delete;
  ScreenRestore& operator=(const ScreenRestore&) = delete;
  // Off until run copies RESTORE into it after setUp, so the screen is put back only when asked
  // for.
  bool enabled = false;

 private:
  Runtime& rt_;
  const std::string& image_;
};

// True for the empty string as well, so an empty label ends the footer just as a one-blank slot
// does.
bool isBlank(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// A missing trailing argument reads as a default-constructed Value rather than out of range.
Value argAt(const Args& args, size_t i) { return i < args.size() ? args[i] : Value(); }

// frame is drawn by box, divider spans the row above the footer, and the two connectors bracket
// the title on the top row.
struct BorderStyle {
  FrameChars frame;
  std::array<char, 3> divider;  // left piece, middle, right piece
  char leftConnector, rightConnector;
};

// Styles 1 to 8.  The solid and shaded styles draw their one character everywhere.
const std::array<BorderStyle, 8> kBorders = {{
    {kSingleFrame, {'\xC3', '\xC4', '\xB4'}, '\xB4', '\xC3'},
    {kDoubleFrame, {'\xCC', '\xCD', '\xB9'}, '\xB9', '\xCC'},
    {{0xD6, 0xC4, 0xB7, 0xBA, 0xBD, 0xC4, 0xD3, 0xBA}, {'\xC7', '\xC4', '\xB6'}, '\xB6', '\xC7'},
    {{0xD5, 0xCD, 0xB8, 0xB3, 0xBE, 0xCD, 0xD4, 0xB3}, {'\xC3', '\xC4', '\xB4'}, '\xB5', '\xC6'},
    {{0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB, 0xDB}, {'\xDB', '\xDB', '\xDB'}, ' ', ' '},
    {{0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0, 0xB0}, {'\xB0', '\xB0', '\xB0'}, ' ', ' '},
    {{0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1, 0xB1}, {'\xB1', '\xB1', '\xB1'}, ' ', ' '},
    {{0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2, 0xB2}, {'\xB2', '\xB2', '\xB2'}, ' ', ' '},
}};

// The style of a border option; none for 0 or any value but the whole numbers 1 to 8.
const BorderStyle* borderStyle(double border) {
  // Compares as a double, so 1.5 or -1 match no style, and DRAWDB then draws no frame or divider.
  for (int s = 1; s <= 8; ++s)
    if (border == s) return &kBorders[static_cast<size_t>(s - 1)];
  return nullptr;
}

// A colour setting with three or more pairs keeps its first two: the list's highlight
// always shows in the enhanced pair.
std::string firstTwoPairs(const std::string& kolor) {
  // For "W/B,N/W,R/G" the second comma is at index 7 and the result is "W/B,N/W"; a setting with
  // no comma or only one is returned whole.
  size_t first = kolor.find(',');
  if (first == std::string::npos) return kolor;
  size_t second = kolor.find(',', first + 1);
  return second == std::string::npos ? kolor : kolor.substr(0, second);
}

}  // namespace

Databox::Databox(Runtime& rt) : rt_(rt) {}

// Reads the arguments in DATABOX_ order: corners, line and heading by position, and options from
// index 6 on through DEFAULT_. It then fills the key labels and builds the footer. It must run
// before any drawing, since wide, the corner copies and the footer all come from here.
void Databox::setUp(const Args& args) {
  st_.tr = argAt(args, 0).toInt();
  st_.lc = argAt(args, 1).toInt();
  st_.br = argAt(args, 2).toInt();
  st_.rc = argAt(args, 3).toInt();
  st_.line = argAt(args, 4).str();
  st_.colHead = argAt(args, 5);

  st_.kolor = DEFAULT_(argAt(args, 10), Value(rt_.screen.colour())).str();
  st_.border = DEFAULT_(argAt(args, 11), Value(1)).num();
  st_.exploding = DEFAULT_(argAt(args, 12), Value(0)).toInt();
  st_.shadowed = DEFAULT_(argAt(args, 13), Value(false)).log();
  st_.title = DEFAULT_(argAt(args, 15), Value("")).str();
  st_.resize = DEFAULT_(argAt(args, 17), Value(false)).log();
  // Kept as a Value and handed to PUTBOX_ as given for the first draw only.
  st_.tone = DEFAULT_(argAt(args, 14), Value(0));
  st_.restore = DEFAULT_(argAt(args, 16), Value(true)).log();
  st_.exitProg = DEFAULT_(argAt(args, 6), Value("")).str();
  st_.startKey = DEFAULT_(argAt(args, 8), Value("")).str();
  st_.stopKey = DEFAULT_(argAt(args, 9), Value("")).str();
  st_.idleExit = DEFAULT_(argAt(args, 18), Value(false)).log();
  st_.isTitle = !st_.title.empty();

  // Inner width between the frame columns: lc 10 and rc 30 give 19.
  st_.wide = st_.rc - st_.lc - 1;
  // The entry width fixes maxLc, how far a PgDn shrink may push the left column.
  st_.minWide = st_.wide;
  // The o corners are the entry place that End returns to; the z corners are the return point of a
  // zoom, overwritten on Home.
  st_.otr = st_.ztr = st_.tr;
  st_.olc = st_.zlc = st_.lc;
  st_.obr = st_.zbr = st_.br;
  st_.orc = st_.zrc = st_.rc;
  st_.zoomed = false;
  st_.exitKey = 0;

  // Every slot starts as one blank, and the first blank slot ends the footer, so labels must be
  // packed from slot 0 with no gaps.
  st_.command.assign(kCommandSlots, " ");
  const char* builtIn[] = {"\x19\x18", "PgU", "PgD", "^PgU", "^PgD"};
  size_t slot = 0;
  for (const char* label : builtIn) st_.command[slot++] = label;
  // Alt-M is named only when moving is allowed, and Esc follows either way. With RESIZE the
  // caller's labels start at slot 7, otherwise at slot 6.
  if (st_.resize) st_.command[slot++] = "Alt-M";
  st_.command[slot++] = "Esc";
  // ARRAY1 is a variable name whose value is looked up; anything but an array adds no labels.
  Value callers = rt_.env.lookup(argAt(args, 7).str());
  if (callers.isArray()) {
    for (const Value& label : callers.arr()) {
      if (slot >= st_.command.size()) break;
      // A non-character element becomes an empty label, which is blank, so the footer stops there
      // and drops every label after it.
      st_.command[slot++] = label.isChar() ? label.str() : std::string();
    }
  }
  // Needs wide and the full label list, both set above.
  buildFooter();
  st_.kolor = firstTwoPairs(st_.kolor);
  // CursorStateGuard in run puts the cursor state back on the way out.
  rt_.screen.setCursorVisible(false);
}

// Packs labels left to right into footer lines, each label followed by one space, and starts a new
// line when the next label would leave too little room.
void Databox::buildFooter() {
  st_.feet = false;
  st_.footer.assign(1, "");
  int c = 0;
  for (const std::string& label : st_.command) {
    if (isBlank(label)) {
      // A blank label ends the scan. M)ore goes on the last line only when there are already
      // several lines, so that it cycles back to the first; a single line never gets it.
      if (st_.footer.size() > 1) {
        st_.footer.back() += kMore;
        st_.feet = true;
      }
      break;
    }
    const int len = static_cast<int>(label.size());
    // A line takes labels while "M)ore" still fits after them.
    if (c + len + 7 > st_.wide) {
      st_.footer.back() += kMore;
      st_.feet = true;
      st_.footer.emplace_back();
      c = 0;
    }
    st_.footer.back() += label + " ";
    c += len + 1;
  }
  // Every rebuild shows the first line again.
  st_.footKtr = 1;
}

void Databox::showFooter() {
  // footKtr is 1-based and stays within footer's size, since BROW_X wraps it.
  const std::string& text = st_.footer[static_cast<size_t>(st_.footKtr - 1)];
  const int len = static_cast<int>(text.size());
  // Blanks the footer row inside the frame so a shorter line leaves no leftovers.
  rt_.screen.clear(st_.br - 1, st_.lc + 1, st_.br - 1, st_.rc - 1);
  // A line wider than a narrowed window starts at its left edge and is cut at its right
  // edge, so that the frame stays whole.
  if (len > st_.wide) {
    rt_.screen.say(st_.br - 1, st_.lc + 1,
                   text.substr(0, static_cast<size_t>(std::max(st_.wide, 0))));
  } else {
    // Centred in the inner width: with wide 30 a 20-character line starts five columns in from lc
    // + 1.
    rt_.screen.say(st_.br - 1, st_.lc + 1 + (st_.wide - len) / 2, text);
  }
}

// Draws over what PUTBOX_ or RESIZDB left. The frame covers the outer corners, the divider lies
// two rows above the bottom, and the title is centred on the top row with the style's connectors
// on each side.
void Databox::DRAWDB() {
  const uint8_t attr = rt_.screen.standardAttr();
  const BorderStyle* style = borderStyle(st_.border);
  if (style) {
    rt_.screen.box(st_.tr, st_.lc, st_.br, st_.rc, style->frame, attr);
    std::string divider(1, style->divider[0]);
    // The two end pieces plus wide middle pieces span exactly lc to rc, landing the ends on the
    // frame columns.
    divider.append(static_cast<size_t>(std::max(st_.wide, 0)), style->divider[1]);
    divider += style->divider[2];
    rt_.screen.write(st_.br - 2, st_.lc, divider, attr);
  }
  if (st_.isTitle) {
    // Cut to wide - 2 so that, with its two connectors, it stays inside the frame.
    st_.tempTitle = st_.title.substr(0, static_cast<size_t>(std::max(st_.wide - 2, 0)));
    // lc 10, wide 19 and a 7-character title give tlc 16: connector at 16, title at 17 to 23,
    // connector at 24.
    st_.tlc = st_.lc + (st_.wide - static_cast<int>(st_.tempTitle.size())) / 2;
    // With no style (border 0 or out of range) the connectors are spaces.
    std::string bracketed(1, style ? style->leftConnector : ' ');
    bracketed += st_.tempTitle;
    bracketed += style ? style->rightConnector : ' ';
    rt_.screen.write(st_.tr, st_.tlc, bracketed, attr);
  }
}

// Puts the drag title on the divider row in its own colour pair and the key list on the footer row
// in the window colour. It leaves the screen colour set to kolor, which ColourGuard in run
// restores at exit.
void Databox::writeDragLabels(bool clearFooter) {
  rt_.screen.write(st_.br - 2, st_.lc + 1 + (st_.wide - 15) / 2, kDragTitle,
                   parseColourPair(kDragTitleColour));
  rt_.screen.setColour(st_.kolor);
  if (clearFooter) rt_.screen.clear(st_.br - 1, st_.lc + 1, st_.br - 1, st_.rc - 1);
  rt_.screen.say(st_.br - 1, st_.lc + 1 + (st_.wide - 27) / 2, kDragKeys);
}

void Databox::RESIZDB() {
  // Recomputed first because DRAWDB and the label centring both use it.
  st_.wide = st_.rc - st_.lc - 1;
  rt_.screen.clear(st_.tr, st_.lc, st_.br, st_.rc);
  DRAWDB();
  writeDragLabels(false);  // the rectangle is blank already
}

void Databox::beep() {
  rt_.tone(kBeepHz, kToneTickMs);
  // Drops keys typed ahead, so repeated presses against an edge don't queue more refused moves.
  rt_.keyboard.clear();
}

// Puts back the entry screen, which wipes the window from its old place, then paints the window
// image at the shifted corners. image is saved before the key is handled, so it matches the
// window's size.
void Databox::moveBy(int rows, int cols, const std::string& image) {
  rt_.screen.restoreImage(st_.oldScrn);
  st_.tr += rows;
  st_.br += rows;
  st_.lc += cols;
  st_.rc += cols;
  rt_.screen.restore(st_.tr, st_.lc, st_.br, st_.rc, image);
}

// The window comes back empty: the list is not drawn again until the loop in run calls DBBROW
// after drag mode ends.
void Databox::resizeTo(int tr, int lc, int br, int rc) {
  rt_.screen.restoreImage(st_.oldScrn);
  st_.tr = tr;
  st_.lc = lc;
  st_.br = br;
  st_.rc = rc;
  RESIZDB();
}

// Lines the list would get between rows tr and br: the rows inside the frame above
// the divider and footer, less the heading's two.
int Databox::listLinesFor(int tr, int br) const {
  const Value& head = st_.colHead;
  const bool heading = head.isChar() && !isBlank(head.str());
  // tr 5 and br 20 with a heading give (17 - 6 + 1) - 2 = 10 lines.
  return (br - 3) - (tr + 1) + 1 - (heading ? 2 : 0);
}

// Handles keys until Esc or Enter. Each key first saves the window image and recomputes maxLc,
// since moves change rc.
void Databox::DBDRAG() {
  writeDragLabels(true);
  for (;;) {
    const int k = rt_.waitKey();
    const std::string image = rt_.screen.save(st_.tr, st_.lc, st_.br, st_.rc);
    st_.maxLc = st_.rc - st_.minWide + 1;
    bool refused = false;
    switch (k) {
      case key::kEsc:
      case key::kEnter:
        // The shadow is drawn at the final place only when both the column right of the frame and
        // the row below it are on screen.
        if (st_.shadowed && st_.rc < kCols - 1 && st_.br < kRows - 1) {
          ATTRIB_(rt_, st_.tr + 1, st_.rc + 1, st_.br, st_.rc + 1, Value("N+"));
          ATTRIB_(rt_, st_.br + 1, st_.lc + 2, st_.br + 1, st_.rc + 1, Value("N+"));
        }
        return;
      case key::kUp:
        // Moves stop at the screen edges; a refused key beeps and changes nothing.
        refused = st_.tr <= 0;
        if (!refused) moveBy(-1, 0, image);
        break;
      case key::kDown:
        refused = st_.br >= kRows - 1;
        if (!refused) moveBy(1, 0, image);
        break;
      case key::kLeft:
        refused = st_.lc <= 0;
        if (!refused) moveBy(0, -1, image);
        break;
      case key::kRight:
        refused = st_.rc >= kCols - 1;
        if (!refused) moveBy(0, 1, image);
        break;
      case key::kPgUp:  // grow up and to the left
        // Grows one row upward and three columns left, each clipped at 0, so lc 2 becomes 0.
        // Refused only when both top and left already touch the edge.
        refused = st_.tr <= 0 && st_.lc <= 0;
        if (!refused)
          resizeTo(st_.tr > 0 ? st_.tr - 1 : st_.tr, st_.lc > 0 ? std::max(st_.lc - 3, 0) : st_.lc,
                   st_.br, st_.rc);
        break;
      case key::kPgDn: {  // shrink from the top and the left
        // The top comes down only while the window stays eight rows tall and the list
        // keeps the lines it needs to page.
        const bool lowerTop =
            st_.tr <= st_.br - kShrinkMinSpan && listLinesFor(st_.tr + 1, st_.br) >= kMinListLines;
        // The left column moves right by three but never past maxLc, which holds the width near
        // its entry value.
        const bool narrow = st_.lc < st_.maxLc;
        refused = !lowerTop && !narrow;
        if (!refused) {
          resizeTo(lowerTop ? st_.tr + 1 : st_.tr,
                   narrow ? std::min(st_.lc + 3, st_.maxLc) : st_.lc, st_.br, st_.rc);
          // A shrink leaves the zoom, so End then returns to the entry corners rather than the
          // pre-zoom ones.
          st_.zoomed = false;
        }
        break;
      }
      case key::kHome:  // zoom to the whole screen
        // Refused while zoomed; otherwise the current corners are kept for End.
        refused = st_.zoomed;
        if (!refused) {
          st_.zoomed = true;
          st_.ztr = st_.tr;
          st_.zlc = st_.lc;
          st_.zbr = st_.br;
          st_.zrc = st_.rc;
          resizeTo(0, 0, kRows - 1, kCols - 1);
        }
        break;
      case key::kEnd:  // back from the zoom, or to the entry corners
        // End first undoes a zoom. Otherwise it returns to the entry corners, and it beeps when
        // the window is already there.
        if (st_.zoomed) {
          st_.zoomed = false;
          resizeTo(st_.ztr, st_.zlc, st_.zbr, st_.zrc);
        } else if (st_.tr != st_.otr || st_.lc != st_.olc || st_.br != st_.obr ||
                   st_.rc != st_.orc) {
          resizeTo(st_.otr, st_.olc, st_.obr, st_.orc);
        } else {
          refused = true;
        }
        break;
      // Other keys are ignored without a beep.
      default:
        break;
    }
    if (refused) beep();
  }
}

// BROWCODE is reset to RESUME first, so a procedure that leaves it alone lets the list go on. The
// result is what the procedure left in BROWCODE, not its own return value.
Value Databox::XCALL1() {
  rt_.env.assign("BROWCODE", Value(RESUME));
  // Puts back the colour in force before the call once the procedure returns.
  ColourGuard colour(rt_);
  rt_.env.call(rt_, st_.exitProg, {Value(st_.exitKey)});
  return rt_.env.lookup("BROWCODE");
}

// Checks run in a fixed order: idle calls, Alt-M, Esc, M or m to cycle the footer, and then the
// exit procedure, if any.
Value Databox::BROW_X(int status) {
  auto setExitKey = [&](int k) {
    st_.exitKey = k;
    rt_.env.assign("EXITKEY", Value(k));
  };
  // EXITKEY and exitKey take the runtime's last key before any test.
  setExitKey(rt_.lastKey());
  if (status == kBrowseIdle) {
    // Idle calls reach the exit procedure only with IDLE_EXIT, and then with key 0.
    if (!st_.idleExit) return Value(RESUME);
    setExitKey(0);
    return XCALL1();
  }
  // Alt-M never reaches the exit procedure. Without RESIZE it is ignored; with it the list ends
  // and run enters drag mode.
  if (st_.exitKey == key::kAltM) {
    if (!st_.resize) return Value(RESUME);
    st_.dragBox = true;
    return Value(TERMINATE);
  }
  // Esc closes the list without calling the exit procedure.
  if (st_.exitKey == key::kEsc) return Value(TERMINATE);
  // M and m cycle the footer only when it has several lines, wrapping from the last to the first.
  // Otherwise they go to the exit procedure like any other key.
  if (st_.feet && (st_.exitKey == 'M' || st_.exitKey == 'm')) {
    st_.footKtr = st_.footKtr == static_cast<int>(st_.footer.size()) ? 1 : st_.footKtr + 1;
    showFooter();
    return Value(RESUME);
  }
  if (!isBlank(st_.exitProg)) return XCALL1();
  return Value(RESUME);
}

void Databox::run(const Args& args) {
  Runtime::ProcScope scope(rt_, "DATABOX_");
  // Saved before anything changes, restored in the reverse order on every way out.
  st_.oldScrn = rt_.screen.save(0, 0, kRows - 1, kCols - 1);
  // st_.oldScrn is also what moveBy and resizeTo restore to wipe the window before redrawing it.
  ScreenRestore screen(rt_, st_.oldScrn);
  CursorPositionGuard cursorAt(rt_);
  ScoreboardGuard scoreboard(rt_);
  CursorStateGuard cursor(rt_);
  ColourGuard colour(rt_);

  // Makes EXITKEY and BROWCODE private to this call; the exit procedure sees them while it runs.
  Env::Frame frame(rt_.env);
  rt_.env.setPrivate("EXITKEY", Value(0));
  rt_.env.setPrivate("BROWCODE", Value(RESUME));
  // Registers the named BROW_X once, which DBBROW calls back by name.
  if (!rt_.env.hasProc("BROW_X")) rt_.env.defineProc("BROW_X", ql::BROW_X);
  ActiveBox active(rt_, *this);

  setUp(args);
  screen.enabled = st_.restore;
  // A one-element array holding the line expression, which DBBROW joins back into one.
  const Value fieldList(Array{Value(st_.line)});
  for (;;) {
    st_.dragBox = false;
    // The shadow is drawn only when the row below and the column to the right are on screen.
    st_.thisShad = st_.shadowed && st_.br < kRows - 1 && st_.rc < kCols - 1;
    PUTBOX_(rt_, st_.tr, st_.lc, st_.br, st_.rc, Value(st_.kolor), Value(st_.border),
            Value(st_.exploding), Value(st_.thisShad), st_.tone, Value(st_.title));
    // Later redraws after a move are instant and silent.
    st_.exploding = 0;
    st_.tone = Value(0);
    st_.maxLc = st_.rc - st_.minWide + 1;
    DRAWDB();
    showFooter();
    rt_.keyboard.clear();
    // The list gets rows tr+1 to br-3, above the divider at br-2, and the columns inside the
    // frame. The heading is at index 7 and the key bounds at 12 and 13.
    DBBROW(rt_, {Value(st_.tr + 1), Value(st_.lc + 1), Value(st_.br - 3), Value(st_.rc - 1),
                 fieldList, Value("brow_x"), Value(""), st_.colHead, Value(""), Value(""),
                 Value(""), Value(""), Value(st_.startKey), Value(st_.stopKey)});
    // A list closed any way but Alt-M leaves the loop; after a drag the loop redraws at the new
    // corners and lists again.
    if (!st_.dragBox) break;
    DBDRAG();
  }
}

Value DATABOX_(Runtime& rt, const Args& args) {
  Databox box(rt);
  box.run(args);
  return Value();
}

Value DATABOX_(Runtime& rt, Value tr, Value lc, Value br, Value rc, Value line, Value colHead,
               Value exitProg, Value array1, Value startKey, Value stopKey, Value kolor,
               Value border, Value exploding, Value shadowed, Value tone, Value title,
               Value restore, Value resize, Value idleExit) {
  return DATABOX_(
      rt, Args{std::move(tr), std::move(lc), std::move(br), std::move(rc), std::move(line),
               std::move(colHead), std::move(exitProg), std::move(array1), std::move(startKey),
               std::move(stopKey), std::move(kolor), std::move(border), std::move(exploding),
               std::move(shadowed), std::move(tone), std::move(title), std::move(restore),
               std::move(resize), std::move(idleExit)});
}

// Searched from the innermost entry, so with nested windows on one runtime the latest answers.
// status is the first argument, or 0 when none is given.
Value BROW_X(Runtime& rt, const Args& args) {
  auto& stack = boxStack();
  for (auto it = stack.rbegin(); it != stack.rend(); ++it)
    if (it->first == &rt) return it->second->BROW_X(args.empty() ? 0 : args[0].toInt());
  return Value(TERMINATE);
}

}  // namespace ql
