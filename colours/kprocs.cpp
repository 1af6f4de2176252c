#include "colours/kprocs.h"

#include <string>
#include <vector>

#include "toolkit/center.h"
#include "toolkit/colour_strings.h"
#include "toolkit/msgbox.h"
#include "toolkit/native/attrib.h"
#include "toolkit/pmaninit.h"
#include "toolkit/putbox.h"
#include "toolkit/vmenu.h"

namespace ql {

namespace {

constexpr char kMediumShade = '\xB1';

// The candidate the picker put into effect: the standard pair of the current setting.
std::string candidate(Runtime& rt) { return STDCOLOR_(rt, rt.screen.colour()); }

std::string setting(Runtime& rt, const char* name) { return rt.env.lookup(name).str(); }

// The sample window's handle goes to the setup screen, which closes the last one.
void keepHandle(Runtime& rt, std::string handle) {
  rt.env.assign("BOX1", Value(std::move(handle)));
}

// The sample main menu, left on the screen with item 2 under the bar: one Enter in
// the keyboard buffer makes it choose at once.
void sampleMenu(Runtime& rt, const Value& kolor, const Value& hotkolor) {
  static const std::vector<std::string> items = {" Symptoms     ", " Ailments     ",
                                                 " HouseKeeping ", " Exit         "};
  rt.keyboard.put(13);
  VMENU_(rt, 10, 41, 15, 57, items, {true, true, true, true}, {2, 2, 2, 2}, kolor, hotkolor,
         BORDER_1, NOEXPLODE, NOSHADOW, NOTONE, "Main Menu", NOCLOSEBOX, 2);
}

// A browser-like window with three rows, the middle one painted as the bar.
void sampleList(Runtime& rt, const Value& kolor, const char* title, const std::string& bar) {
  keepHandle(rt,
             PUTBOX_(rt, 7, 32, 19, 69, kolor, BORDER_4, FASTXPLODE, shadowOpt(rt), NOTONE, title));
  rt.screen.say(8, 33, std::string(36, 'x'));
  rt.screen.say(9, 33, std::string(36, 'y'));
  rt.screen.say(10, 33, std::string(36, 'z'));
  ATTRIB_(rt, 9, 33, 9, 68, bar);
}

}  // namespace

void KPROC1(Runtime& rt) {
  const std::string pair = candidate(rt);
  rt.screen.setColour(pair + "," + BGCOLOR_(rt, pair) + "/" + FGCOLOR_(rt, pair));
  keepHandle(rt, PUTBOX_(rt, 6, 32, 19, 69, "", BORDER_0, FASTXPLODE, shadowOpt(rt), NOTONE));
  rt.screen.sayEnhanced(6, 32, CENTER_(rt, "Que-Lor ", 38));
  for (int row = 7; row <= 19; ++row) rt.screen.say(row, 32, std::string(38, kMediumShade));
}

void KPROC2(Runtime& rt) { sampleMenu(rt, "", setting(rt, "HOTCO")); }

void KPROC3(Runtime& rt) {
  const std::string pair = candidate(rt);
  const std::string hotco = setting(rt, "HOTCO");
  sampleMenu(rt, setting(rt, "MENUCO"), hotco);
  ATTRIB_(rt, 12, 42, 12, 56, pair);
  ATTRIB_(rt, 12, 44, 12, 44, FGCOLOR_(rt, hotco) + "/" + BGCOLOR_(rt, pair));
}

void KPROC4(Runtime& rt) {
  const std::string pair = candidate(rt);
  const std::string menuco = setting(rt, "MENUCO");
  sampleMenu(rt, menuco, FGCOLOR_(rt, pair) + "/" + BGCOLOR_(rt, ENHCOLOR_(rt, menuco)));
}

void KPROC5(Runtime& rt) { sampleList(rt, "", " Symptoms ", ENHCOLOR_(rt, setting(rt, "SYMCO"))); }

void KPROC6(Runtime& rt) {
  const std::string pair = candidate(rt);
  sampleList(rt, setting(rt, "SYMCO"), " Symptoms ", pair);
}

void KPROC7(Runtime& rt) { sampleList(rt, "", " Ailments ", ENHCOLOR_(rt, setting(rt, "AILCO"))); }

void KPROC8(Runtime& rt) {
  const std::string pair = candidate(rt);
  sampleList(rt, setting(rt, "AILCO"), " Ailments ", pair);
}

void KPROC9(Runtime& rt) {
  // Left on the screen: the setup screen's repaint removes it.
  MSGBOX_(rt, NOASKUSER, std::string(CR) + CENTER_(rt, "Message Goes Here", 50), 9, 26, 13, 77, "",
          BORDER_4, FASTXPLODE, shadowOpt(rt), NOTONE, " Sample Dialog ");
}

void KPROC10(Runtime& rt) {
  keepHandle(rt, PUTBOX_(rt, 6, 32, 19, 69, "", BORDER_6, FASTXPLODE, shadowOpt(rt), NOTONE,
                         " Sample Help "));
  rt.screen.say(8, 34, "Sample Help Text");
  rt.screen.say(10, 34, "Now is the time for all good men");
  rt.screen.say(11, 34, "to come to the aid of their party");
}

void registerKprocs(Env& env) {
  using Sample = void (*)(Runtime&);
  static const Sample samples[] = {KPROC1, KPROC2, KPROC3, KPROC4, KPROC5,
                                   KPROC6, KPROC7, KPROC8, KPROC9, KPROC10};
  for (int n = 1; n <= 10; ++n) {
    Sample sample = samples[n - 1];
    env.defineProc("KPROC" + std::to_string(n), [sample](Runtime& rt, const Args&) {
      sample(rt);
      return Value();
    });
  }
}

}  // namespace ql
