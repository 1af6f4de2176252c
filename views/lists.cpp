#include "views/lists.h"

#include "toolkit/databox.h"
#include "toolkit/pmaninit.h"
#include "views/catalogue.h"
#include "views/find.h"
#include "views/xref_views.h"

namespace ql {

namespace {

bool runList(Runtime& rt, const Catalogue& side) {
  Runtime::ProcScope scope(rt, side.alias);
  Env::Frame frame(rt.env);
  rt.db.selectAlias(side.alias);
  db::WorkArea* table = rt.db.currentArea();
  if (table == nullptr) return true;
  table->setOrder(1);
  table->goTop();

  Value cmds = Value::array(3);
  cmds.arr()[0] = Value("F1=Help");
  cmds.arr()[1] = Value(side.enterHint);
  cmds.arr()[2] = Value("F=Find");
  rt.env.setPrivate("CMDS", cmds);
  rt.env.setPrivate("LINE", Value(side.desc));
  rt.env.setPublic("HELPKEY", Value(side.listHelp));

  DATABOX_(rt, 2, 2, 21, 77, side.desc, "", Value(side.listExit), "cmds", Value(""), Value(""),
           rt.env.lookup(side.colour), Value(BORDER_4), Value(FASTXPLODE), Value(NOSHADOW),
           Value(NOTONE), Value(side.listTitle), Value(CLOSEBOX), Value(NORESIZE),
           Value(NOCALLFUNC));
  return true;
}

// The exit procedure of a list: Enter opens the view of the highlighted entry, F or f
// the find prompt; everything else lets the list go on.
int listExit(Runtime& rt, const Catalogue& side) {
  rt.env.assign("BROWCODE", Value(RESUME));
  int key = rt.env.lookup("EXITKEY").toInt();
  if (key == 13) {
    crossView(rt, side, 1);
  } else if (key == 'F' || key == 'f') {
    rt.env.assign("BROWCODE", Value(findByPrefix(rt, side)));
  }
  return rt.env.lookup("BROWCODE").toInt();
}

}  // namespace

bool SYMPTOMS(Runtime& rt) { return runList(rt, symptomSide()); }
bool AILMENTS(Runtime& rt) { return runList(rt, ailmentSide()); }
int SYMX(Runtime& rt) { return listExit(rt, symptomSide()); }
int AILX(Runtime& rt) { return listExit(rt, ailmentSide()); }

void registerViewProcs(Env& env) {
  env.defineProc("SYMX", [](Runtime& rt, const Args&) { return Value(SYMX(rt)); });
  env.defineProc("AILX", [](Runtime& rt, const Args&) { return Value(AILX(rt)); });
  env.defineProc("SYM_AILX", [](Runtime& rt, const Args&) { return Value(SYM_AILX(rt)); });
  env.defineProc("AIL_SYMX", [](Runtime& rt, const Args&) { return Value(AIL_SYMX(rt)); });
}

}  // namespace ql
