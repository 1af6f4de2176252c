#include "views/find.h"

#include <cctype>
#include <string>

#include "platform/entry_field.h"
#include "platform/keys.h"
#include "toolkit/pmaninit.h"
#include "toolkit/popbox.h"
#include "toolkit/putbox.h"

namespace ql {

namespace {

constexpr int kPromptRow = 11;
constexpr int kPromptCol = 8;
constexpr int kFieldCol = 63;
constexpr size_t kKeyLength = 8;

}  // namespace

int findByPrefix(Runtime& rt, const Catalogue& side) {
  Runtime::ProcScope scope(rt, &side == &symptomSide() ? "FNDSYM" : "FNDAIL");
  std::string fndkey(kKeyLength, ' ');
  const std::string box =
      PUTBOX_(rt, 9, 6, 13, 72, rt.env.lookup("MSGCO"), Value(BORDER_4), Value(FASTXPLODE),
              shadowOpt(rt), Value(NOTONE), Value(" Find    (Esc to cancel) "));
  rt.screen.say(
      kPromptRow, kPromptCol,
      std::string(" Type the first few characters of the ") + side.findWord + " to Find:");

  rt.screen.setCursorVisible(true);
  const int exitKey = readField(rt, kPromptRow, kFieldCol, fndkey, "FNDKEY");
  rt.screen.setCursorVisible(false);

  if (exitKey == key::kEsc) {
    POPBOX_(rt, box, Value(FASTXPLODE), Value(NOTONE));
    return RESUME;
  }

  // All eight characters count, trailing blanks included: a blank sorts below every
  // printable character, so this finds the first description beginning with the typed
  // text, or else the first that sorts after it.
  std::string wanted = fndkey;
  for (char& c : wanted) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  if (db::WorkArea* table = rt.db.currentArea()) {
    rt.settings.softSeek = true;
    table->seek(wanted, true);
    rt.settings.softSeek = false;
    if (table->eof()) table->goBottom();
  }
  POPBOX_(rt, box, Value(FASTXPLODE), Value(NOTONE));
  return REPAINT;
}

int FNDSYM(Runtime& rt) { return findByPrefix(rt, symptomSide()); }
int FNDAIL(Runtime& rt) { return findByPrefix(rt, ailmentSide()); }

}  // namespace ql
