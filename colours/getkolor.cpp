#include "colours/getkolor.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "app/quelor2.h"
#include "colours/composition.h"
#include "colours/kprocs.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "toolkit/center.h"
#include "toolkit/colour_strings.h"
#include "toolkit/getcolor.h"
#include "toolkit/msgbox.h"
#include "toolkit/native/attrib.h"
#include "toolkit/netrec.h"
#include "toolkit/pmaninit.h"
#include "toolkit/popbox.h"
#include "toolkit/restore_guards.h"
#include "toolkit/vmenu.h"

namespace ql {

namespace {

constexpr char kMediumShade = '\xB1';
constexpr int kLegendRow = 23;
constexpr int kLegendCol = 26;
constexpr int kDefaultsItem = 11;
constexpr int kMonochromeItem = 12;
constexpr int kSaveItem = 13;
constexpr int kAbandonItem = 14;
constexpr const char* kQuestionTitle = " Are you Sure?  (Y/N) ";

const std::vector<std::string>& menuItems() {
  static const std::vector<std::string> items = {
      "A) Background         ", "B) Menu Box           ", "C) Menu LiteBar       ",
      "D) Menu Hotkeys       ", "E) Symptoms Box       ", "F) Symptoms LiteBar   ",
      "G) Ailments Box      ",  "H) Ailments LiteBar   ", "I) Dialog Box         ",
      "K) Help Box           ", "L) Default Colors     ", "M) MonoChrome         ",
      "N) Save Changes       ", "O) Abandon Changes    "};
  return items;
}

class ColourSetup {
 public:
  ColourSetup(Runtime& rt, db::WorkArea& config) : rt_(rt), config_(config) {}

  void run() {
    rt_.db.selectAlias("CONFIG");
    entry_ = readElementColours(config_);
    const auto& fields = elementFieldNames();
    for (int i = 0; i < kColourElements; ++i) {
      ucovar_[i] = lowerCase(fields[i]);
      rt_.env.setPrivate(fields[i], entry_[i]);
      rt_.env.setPrivate("O" + fields[i].substr(1), entry_[i]);
    }
    uco_ = entry_;
    rt_.env.setPrivate("BOX1", "?");

    int choice = 1;
    for (;;) {
      repaint();
      choice = VMENU_(rt_, 2, 2, 17, 26, menuItems(), std::vector<bool>(menuItems().size(), true),
                      std::vector<int>(menuItems().size(), 1), setting("MENUCO"), setting("HOTCO"),
                      BORDER_1, NOEXPLODE, NOSHADOW, NOTONE, "Area to Change", NOCLOSEBOX, choice);
      if (choice == 0) {
        if (ask("Abandon Changes?")) {
          composeSettings(rt_, entry_);
          repaint();
          return;
        }
      } else if (choice == kDefaultsItem || choice == kMonochromeItem) {
        const bool mono = choice == kMonochromeItem;
        if (ask(mono ? "Replace All Colors with MonoChrome?"
                     : "Replace All Colors with Defaults?")) {
          setWorkingCopies(mono ? monochromeElementColours() : defaultElementColours());
          composeSettings(rt_, workingCopies());
          setMono(mono);
        }
      } else if (choice == kSaveItem) {
        save();
        repaint();
        return;
      } else if (choice == kAbandonItem) {
        composeSettings(rt_, entry_);
        setMono(oldMono_);
        repaint();
        return;
      } else if (choice >= 1 && choice <= kColourElements) {
        pick(choice);
      }
    }
  }

 private:
  std::string setting(const char* name) const { return rt_.env.lookup(name).str(); }
  void setMono(bool on) { rt_.env.setPublic("MONO", on); }

  ElementColours workingCopies() const {
    ElementColours out;
    for (int i = 0; i < kColourElements; ++i) out[i] = rt_.env.lookup(ucovar_[i]).str();
    return out;
  }

  void setWorkingCopies(const ElementColours& values) {
    for (int i = 0; i < kColourElements; ++i) rt_.env.assign(ucovar_[i], values[i]);
    uco_ = values;
  }

  // The whole screen tiled in the background colour, with the title line in its
  // enhanced pair.
  void repaint() {
    Screen& s = rt_.screen;
    s.setColour(setting("TILECO"));
    s.writeWrapping(0, 0, std::string(kRows * kCols, kMediumShade), s.standardAttr());
    s.sayEnhanced(0, 0, CENTER_(rt_, "Que-Lor ", 80));
  }

  // The questions appear in the dialog colour as stored, not as being edited here.
  bool ask(const char* question) {
    const std::string stored = trimRight(config_.field("UMSGCO1").str());
    return MSGBOX_(rt_, ASKUSER, std::string(CR) + CENTER_(rt_, question, 54), 9, 13, 13, 67,
                   stored, BORDER_4, FASTXPLODE, shadowOpt(rt_), SOUND(rt_, 3), kQuestionTitle)
        .log();
  }

  void save() {
    if (!NETREC_(rt_)) return;
    const ElementColours values = workingCopies();
    const auto& fields = elementFieldNames();
    for (int i = 0; i < kColourElements; ++i) (void)config_.replace(fields[i], values[i]);
    config_.unlockRecord();
  }

  // The key legend under the menu, with the key names in the hot-letter colour.
  void legend(int element) {
    const std::string arrows = "\x1A\x1B";
    Screen& s = rt_.screen;
    s.setColour(setting("MENUCO"));
    std::vector<std::pair<int, int>> keys;
    if (element == 4) {
      s.say(kLegendRow, kLegendCol,
            CENTER_(rt_, arrows + "=Change Color   " + "Enter=Select   Esc=Quit", 54));
      keys = {{32, 33}, {50, 54}, {65, 67}};
    } else {
      s.say(
          kLegendRow, kLegendCol,
          CENTER_(rt_,
                  arrows + "=Foregrnd   " + "\x19\x18" + "=Backgrnd   " + "Enter=Select   Esc=Quit",
                  54));
      keys = {{27, 28}, {41, 42}, {55, 59}, {70, 72}};
    }
    const std::string hot =
        FGCOLOR_(rt_, setting("HOTCO")) + "/" + BGCOLOR_(rt_, STDCOLOR_(rt_, setting("MENUCO")));
    for (auto [left, right] : keys) ATTRIB_(rt_, kLegendRow, left, kLegendRow, right, hot);
  }

  // Picks the colour of element n (1..10) with its live sample.  Esc in the picker
  // stores the start colour, upper case; for the hot keys that is a full pair.
  void pick(int n) {
    legend(n);
    rt_.env.assign("BOX1", "?");
    const std::string kfunc = "kproc" + std::to_string(n);
    std::string start = uco_[n - 1];
    if (n == 4) {
      start = FGCOLOR_(rt_, rt_.env.lookup("umenuco3").str()) + "/" +
              BGCOLOR_(rt_, rt_.env.lookup("umenuco2").str());
    }
    const std::string kolor = GETCOLOR_(rt_, "", "", start, kfunc, false);
    rt_.env.assign(ucovar_[n - 1], kolor);
    uco_[n - 1] = kolor;
    const std::string box = rt_.env.lookup("BOX1").str();
    if (box != "?") POPBOX_(rt_, box, NOEXPLODE, NOTONE);
    composeSettings(rt_, workingCopies());
    setMono(false);
  }

  Runtime& rt_;
  db::WorkArea& config_;
  ElementColours entry_;                             // the stored colours at entry, never changed
  ElementColours uco_;                               // start colours of the picker, in menu order
  std::array<std::string, kColourElements> ucovar_;  // working-copy names
  const bool oldMono_ = rt_.env.publicValue("MONO").log();
};

}  // namespace

bool GETKOLOR(Runtime& rt) {
  if (!rt.backend.colourCapable()) {
    MSGBOX_(
        rt, ASKUSER,
        std::string(CR) + CENTER_(rt, "Sorry, color cannot be changed on MonoChrome systems", 55),
        10, 11, 15, 67, "W+/N", BORDER_4, FASTXPLODE, shadowOpt(rt), SOUND(rt, 50), NOTITLE);
    return false;
  }
  // Start-up keeps the configuration table open; without it there is nothing to edit.
  db::WorkArea* config = rt.db.byAlias("CONFIG");
  if (config == nullptr) return false;
  Runtime::ProcScope scope(rt, "GETKOLOR");
  Env::Frame frame(rt.env);
  if (!rt.env.hasProc("KPROC1")) registerKprocs(rt.env);
  {
    WorkAreaGuard area(rt);
    ColourGuard colour(rt);
    ColourSetup(rt, *config).run();
  }
  if (rt.env.publicValue("MONO").log()) rt.env.setPublic("SHADOW", false);
  return true;
}

}  // namespace ql
