#include "app/quelor2.h"

#include <string>
#include <vector>

#include "app/housekeep.h"
#include "colours/initkolor.h"
#include "colours/kprocs.h"
#include "kb/tables.h"
#include "platform/run_error.h"
#include "platform/text.h"
#include "toolkit/center.h"
#include "toolkit/help_prg.h"
#include "toolkit/msgbox.h"
#include "toolkit/native/settings.h"
#include "toolkit/native/vidtype.h"
#include "toolkit/netuse.h"
#include "toolkit/pmaninit.h"
#include "toolkit/vmenu.h"
#include "views/lists.h"

namespace ql {

namespace {

constexpr uint8_t kMediumShade = 177;

// The tiled background and the title line on row 0, in the tile colour.
void drawBackdrop(Runtime& rt) {
  rt.screen.setColour(rt.env.lookup("TILECO").str());
  rt.screen.writeWrapping(0, 0, std::string(kRows * kCols, static_cast<char>(kMediumShade)),
                          rt.screen.standardAttr());
  // The title is shown as an entry field that is never edited: the entry-field colour
  // is the enhanced pair of the tile colour.
  rt.screen.sayEnhanced(0, 0, CENTER_(rt, "Que-Lor ", Value(80)));
}

}  // namespace

int SOUND(Runtime& rt, int sound) {
  // Tones sound while the switch is on and are silent while it is off.
  return trimRight(rt.env.lookup("CFG_SOUND").str()) == "On" ? sound : 0;
}

bool INIT(Runtime& rt) {
  rt.env.declarePublic("CFG_SOUND");

  rt.settings.scoreboard = false;  // no status messages while an entry field is edited
  // Tables open shared unless a caller asks otherwise (NETUSE_'s default).
  rt.db.setHideDeleted(true);   // deleted records appear in no view
  rt.settings.exact = true;     // texts equal only apart from trailing blanks
  rt.keyboard.setTypeahead(1);  // at most one key waits in the buffer
  rt.settings.confirm = true;   // typing past the end does not leave a field
  rt.settings.cancel = false;   // no user abort key
  rt.settings.arrowsEndEntry = true;

  rt.screen.setCursorVisible(false);
  PMANINIT_(rt);
  INITKOLOR(rt);
  return OPENFILES(rt);
}

bool OPENFILES(Runtime& rt) {
  for (const kb::TableDef& table : kb::tables()) {
    rt.db.selectFree();
    if (!NETUSE_(rt, Value(std::string(table.name)), Value(true))) return false;
    db::WorkArea* area = rt.db.currentArea();
    if (table.indexes.empty()) {
      // The configuration table: its sound switch becomes the public CFG_SOUND.
      area->goTop();
      rt.env.setPublic("CFG_SOUND", area->field("CFG_SOUND"));
      continue;
    }
    std::vector<std::string> names;
    for (const kb::IndexDef& index : table.indexes) names.emplace_back(index.name);
    for (;;) {
      db::Status st = area->setIndexes(names);
      if (st.ok()) break;
      askRetry(rt, "Open error " + std::string(aliasOf(table.name)) + " index: " + st.message());
    }
    area->goTop();
  }
  return true;
}

void MAIN(Runtime& rt) {
  Runtime::ProcScope scope(rt, "MAIN");
  const std::vector<std::string> items = {" Symptoms     ", " Ailments     ", " HouseKeeping ",
                                          " Program Info ", " Exit         "};
  const std::vector<bool> selItems(items.size(), true);
  const std::vector<int> hotkeys(items.size(), 2);
  int choice = 1;

  drawBackdrop(rt);
  for (;;) {
    rt.env.setPublic("HELPKEY", Value("MAIN"));
    choice = VMENU_(rt, 9, 31, 15, 47, items, selItems, hotkeys, rt.env.lookup("MENUCO"),
                    rt.env.lookup("HOTCO"), Value(BORDER_1), Value(NOEXPLODE), Value(NOSHADOW),
                    Value(NOTONE), Value("Main Menu"), Value(NOCLOSEBOX), Value(choice));
    switch (choice) {
      case 0: {
        Value yes =
            MSGBOX_(rt, ASKUSER, std::string(CR) + CENTER_(rt, "Exit to DOS?", Value(54)), 10, 13,
                    15, 67, rt.env.lookup("MSGCO"), Value(BORDER_4), Value(FASTXPLODE),
                    shadowOpt(rt), Value(SOUND(rt, 3)), Value(" Are you Sure?  (Y/N) "));
        if (yes.log()) return;
        break;
      }
      case 1:
        SYMPTOMS(rt);
        break;
      case 2:
        AILMENTS(rt);
        break;
      case 3:
        HOUSEKEEP(rt);
        break;
      case 4:
        rt.env.setPublic("HELPKEY", Value("ABOUT_2"));
        HELP(rt, Value(rt.procName()), Value(0), Value(""));
        break;
      case 5:
        return;
      default:
        break;
    }
  }
}

void registerProcedures(Runtime& rt) {
  registerHelp(rt.env);
  registerNetProcs(rt.env);
  registerVidtype(rt.env);
  registerSettingAccessors(rt.env);
  registerKprocs(rt.env);
  registerViewProcs(rt.env);
  rt.env.defineProc("SOUND", [](Runtime& r, const Args& a) -> Value {
    return Value(SOUND(r, a.empty() ? 0 : a[0].toInt()));
  });
}

}  // namespace ql
