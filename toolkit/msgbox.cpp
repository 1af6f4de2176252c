#include "toolkit/msgbox.h"

#include <string>

#include "toolkit/default.h"
#include "toolkit/memo.h"
#include "toolkit/popbox.h"
#include "toolkit/putbox.h"
#include "toolkit/restore_guards.h"

namespace ql {

Value MSGBOX_(Runtime& rt, bool pausebox, std::string_view text, int tr, int lc, int br, int rc,
              const Value& kolor, const Value& border, const Value& exploding,
              const Value& shadowed, const Value& tone, const Value& title) {
  ColourGuard colourGuard(rt);
  CursorStateGuard cursorGuard(rt);
  ScoreboardGuard scoreboardGuard(rt);
  CursorPositionGuard positionGuard(rt);
  rt.screen.setCursorVisible(false);
  rt.settings.scoreboard = false;

  const Value boxKolor = DEFAULT_(kolor, Value(rt.screen.colour()));
  const Value frame = DEFAULT_(border, Value(1));
  const Value animation = DEFAULT_(exploding, Value(0));
  const Value shadow = DEFAULT_(shadowed, Value(false));
  const Value caption = DEFAULT_(title, Value(""));
  const Value toneOption = DEFAULT_(tone, Value(0));

  const std::string handle =
      PUTBOX_(rt, tr, lc, br, rc, boxKolor, frame, animation, shadow, toneOption, caption);

  // Keys typed ahead must not answer a question the user has not seen yet.
  rt.keyboard.clear();
  if (tr == br)
    memoDisplay(rt, tr, lc + 1, tr, rc - 1, text);
  else
    memoDisplay(rt, tr + 1, lc + 1, br - 1, rc - 1, text);

  if (!pausebox) return Value(handle);
  const int k = rt.waitKey();
  POPBOX_(rt, handle, animation);
  return Value(k == 'Y' || k == 'y');
}

}  // namespace ql
