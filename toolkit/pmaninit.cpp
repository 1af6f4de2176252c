/*
 * PMANINIT_ declares the toolkit's public option constants in the runtime's environment and
 * assigns their values. shadowOpt and explodeOpt then read the two of them that can change at run
 * time.
 */
#include "toolkit/pmaninit.h"

#include <string>
#include <utility>
#include <vector>

#include "toolkit/speed.h"

namespace ql {

void PMANINIT_(Runtime& rt) {
  Env& env = rt.env;
  std::vector<std::pair<std::string, Value>> constants = {
      {"HELPKEY", Value("?")},
      {"CR", Value(CR)},
      {"REPAINT", Value(REPAINT)},
      {"RESUME", Value(RESUME)},
      {"TERMINATE", Value(TERMINATE)},
      {"NOTONE", Value(NOTONE)},
      {"LOTONE", Value(LOTONE)},
      {"MIDTONE", Value(MIDTONE)},
      {"HITONE", Value(HITONE)},
      {"EXPLODE", Value()},  // assigned from the machine's speed, in this place
      {"NOEXPLODE", Value(NOEXPLODE)},
      {"SLOWXPLODE", Value(SLOWXPLODE)},
      {"FASTXPLODE", Value(FASTXPLODE)},
      {"SHADOW", Value(true)},
      {"NOSHADOW", Value(NOSHADOW)},
      {"NOTITLE", Value(NOTITLE)},
      {"CLOSEBOX", Value(CLOSEBOX)},
      {"NOCLOSEBOX", Value(NOCLOSEBOX)},
      {"RESIZE", Value(RESIZE)},
      {"NORESIZE", Value(NORESIZE)},
      {"CALLFUNC", Value(CALLFUNC)},
      {"NOCALLFUNC", Value(NOCALLFUNC)},
      {"ASKUSER", Value(ASKUSER)},
      {"NOASKUSER", Value(NOASKUSER)},
  };
  // Nine numeric publics, BORDER_0 to BORDER_8, are appended after the fixed list with values 0 to
  // 8.
  for (int b = 0; b <= 8; ++b) constants.emplace_back("BORDER_" + std::to_string(b), Value(b));

  // Every name is declared in one pass before any is assigned, and the values are then assigned in
  // list order.
  for (const auto& c : constants) env.declarePublic(c.first);
  for (const auto& c : constants) {
    // EXPLODE's undefined placeholder is replaced by SPEED_(rt) when it is assigned, so the speed
    // is measured at that point in the order.
    if (c.first == "EXPLODE")
      env.setPublic(c.first, Value(SPEED_(rt)));
    else
      env.setPublic(c.first, c.second);
  }
}

Value shadowOpt(Runtime& rt) { return rt.env.publicValue("SHADOW"); }
Value explodeOpt(Runtime& rt) { return rt.env.publicValue("EXPLODE"); }

}  // namespace ql
