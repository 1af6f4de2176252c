#include "views/xref_views.h"

#include <string>

#include "platform/text.h"
#include "toolkit/center.h"
#include "toolkit/databox.h"
#include "toolkit/pmaninit.h"

namespace ql {

namespace {

constexpr int kLegendRow = 23;

// "ALEVEL" for the view listing ailments, "SLEVEL" for the one listing symptoms.
const char* levelName(const Catalogue& listed) {
  return &listed == &ailmentSide() ? "ALEVEL" : "SLEVEL";
}

db::WorkArea* selectTable(Runtime& rt, const char* alias) {
  rt.db.selectAlias(alias);
  return rt.db.currentArea();
}

}  // namespace

bool crossView(Runtime& rt, const Catalogue& from, int level) {
  const Catalogue& listed = otherSide(from);
  Runtime::ProcScope scope(rt, &listed == &ailmentSide() ? "SYM_AIL" : "AIL_SYM");
  Env::Frame frame(rt.env);
  rt.env.setPrivate(levelName(listed), Value(level));

  db::WorkArea* other = selectTable(rt, listed.alias);
  db::WorkArea* xref = rt.db.byAlias("XREF");
  db::WorkArea* current = rt.db.byAlias(from.alias);
  if (other == nullptr || xref == nullptr || current == nullptr) return true;

  other->setOrder(2);
  const uint32_t otherRec = other->recno();
  rt.db.selectAlias("XREF");
  xref->setOrder(from.xrefOrder);
  const uint32_t xrefRec = xref->recno();
  xref->clearRelations();
  xref->setRelation(listed.linkOrder, listed.alias);

  // The range: every link whose key begins with the entry's number (the whole field).
  const std::string key = current->field(from.number).str();
  xref->seek(key, rt.settings.softSeek);

  const Value oldHelp = rt.env.lookup("HELPKEY");
  Value cmds;
  std::string saveRow23, oldColour;
  int t = 2, l = 2, b = 21, r = 77;
  if (level == 1) {
    rt.env.setPublic("HELPKEY", Value(listed.viewHelp1));
    cmds = Value::array(2);
    cmds.arr()[0] = Value("F1=Help");
    cmds.arr()[1] = Value(listed.enterHint);
    saveRow23 = rt.screen.save(kLegendRow, 0, kLegendRow, kCols - 1);
    oldColour = rt.screen.colour();
    rt.screen.setColour(rt.env.lookup("HELPCO").str());
    rt.screen.say(kLegendRow, 2, CENTER_(rt, kOccursLegend, Value(76)));
  } else {
    rt.env.setPublic("HELPKEY", Value(listed.viewHelp2));
    cmds = Value::array(1);
    cmds.arr()[0] = Value("F1=Help");
    t = 3, l = 3, b = 20, r = 76;
  }
  rt.env.setPrivate("CMDS", cmds);

  const std::string line = std::string("'  '+OCCURS+'     '+") + listed.alias + "->" + listed.desc;
  const std::string head = "Occurs  Description";
  std::string word = trimRight(listed.listTitle);
  while (!word.empty() && word.front() == ' ') word.erase(word.begin());
  const std::string title =
      " " + word + " for \"" + trimRight(current->field(from.desc).str()) + "\" ";

  DATABOX_(rt, t, l, b, r, line, head, Value(listed.viewExit), "cmds", Value(key), Value(key),
           rt.env.lookup(listed.colour), Value(BORDER_4), Value(FASTXPLODE), Value(NOSHADOW),
           Value(NOTONE), Value(title), Value(CLOSEBOX), Value(NORESIZE), Value(NOCALLFUNC));

  if (level == 1) {
    rt.screen.restore(kLegendRow, 0, kLegendRow, kCols - 1, saveRow23);
    rt.screen.setColour(oldColour);
    xref->clearRelations();
    xref->setOrder(1);
    selectTable(rt, from.alias)->setOrder(1);
  } else {
    // Exactly the state the enclosing opposite view had set up, with XREF current.
    selectTable(rt, listed.alias)->setOrder(2);
    other->goTo(otherRec);
    rt.db.selectAlias("XREF");
    xref->setOrder(listed.xrefOrder);
    xref->clearRelations();
    xref->setRelation(from.linkOrder, from.alias);
    xref->goTo(xrefRec);
  }
  rt.env.setPublic("HELPKEY", oldHelp);
  return true;
}

bool SYM_AIL(Runtime& rt, int alevel) { return crossView(rt, symptomSide(), alevel); }
bool AIL_SYM(Runtime& rt, int slevel) { return crossView(rt, ailmentSide(), slevel); }

int SYM_AILX(Runtime& rt) {
  if (rt.env.lookup("ALEVEL").toInt() == 1 && rt.env.lookup("EXITKEY").toInt() == 13)
    AIL_SYM(rt, 2);
  return RESUME;
}

int AIL_SYMX(Runtime& rt) {
  if (rt.env.lookup("SLEVEL").toInt() == 1 && rt.env.lookup("EXITKEY").toInt() == 13)
    SYM_AIL(rt, 2);
  return RESUME;
}

}  // namespace ql
