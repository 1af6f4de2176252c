#include "app/housekeep.h"

#include <vector>

#include "colours/getkolor.h"
#include "platform/text.h"
#include "toolkit/netrec.h"
#include "toolkit/pmaninit.h"
#include "toolkit/vmenu.h"

namespace ql {

namespace {

constexpr int kColourSetupItem = 1;
constexpr int kSoundItem = 2;
constexpr int kExitItem = 3;

// The switch's two states; "On " keeps the blank of the three-character field.
constexpr std::string_view kSoundOn = "On ";
constexpr std::string_view kSoundOff = "Off";

// Flips the public switch and stores it in the configuration record.
void flipSound(Runtime& rt) {
  const bool wasOff = trimRight(rt.env.publicValue("CFG_SOUND").str()) == kSoundOff;
  const std::string now(wasOff ? kSoundOn : kSoundOff);
  rt.env.setPublic("CFG_SOUND", now);
  rt.db.selectAlias("CONFIG");
  db::WorkArea* config = rt.db.byAlias("CONFIG");
  if (config == nullptr || !NETREC_(rt)) return;
  (void)config->replace("CFG_SOUND", now);
  config->unlockRecord();
}

}  // namespace

std::string soundItem(std::string_view cfgSound) {
  std::string value(cfgSound.substr(0, 3));
  value.resize(3, ' ');
  return " Sound " + value + std::string(13, ' ');
}

void HOUSEKEEP(Runtime& rt) {
  Runtime::ProcScope scope(rt, "HOUSEKEEP");
  std::vector<std::string> items = {" Color Setup           ",
                                    soundItem(rt.env.publicValue("CFG_SOUND").str()),
                                    " Exit                  "};
  const std::vector<bool> selects(items.size(), true);
  const std::vector<int> hotkeys(items.size(), 2);
  int choice = 1;
  for (;;) {
    rt.env.setPublic("HELPKEY", "HOUSEKEEP");
    choice = VMENU_(rt, 13, 49, 17, 74, items, selects, hotkeys, rt.env.lookup("MENUCO"),
                    rt.env.lookup("HOTCO"), BORDER_1, FASTXPLODE, shadowOpt(rt), NOTONE,
                    "HouseKeeping", CLOSEBOX, choice);
    if (choice == 0 || choice == kExitItem) return;
    if (choice == kColourSetupItem) {
      rt.env.setPublic("HELPKEY", "COLOR");
      GETKOLOR(rt);
      rt.keyboard.put('H');
      return;
    }
    if (choice == kSoundItem) {
      flipSound(rt);
      items[1] = soundItem(rt.env.publicValue("CFG_SOUND").str());
    }
  }
}

}  // namespace ql
