#include "toolkit/twiddle.h"

#include <array>

#include "toolkit/default.h"

namespace ql {

std::string TWIDDLE_(Runtime& rt, const Value& style) {
  static constexpr std::array<char, 4> kDots = {static_cast<char>(250), static_cast<char>(249), 7,
                                                9};
  static constexpr std::array<char, 4> kBars = {'|', '/', '-', '\\'};

  const bool dots = DEFAULT_(style, Value(1)).num() == 1;
  rt.env.declarePublic("_DEE_");
  double dee = DEFAULT_(rt.env, "_dee_", Value(1)).num();
  // A counter someone set outside 1..4 would index past the frames: start over.
  if (!(dee == 1 || dee == 2 || dee == 3 || dee == 4)) dee = 1;
  dee = dee == 1 ? 4 : dee - 1;
  rt.env.setPublic("_DEE_", Value(dee));
  const size_t frame = static_cast<size_t>(dee) - 1;
  return std::string(1, dots ? kDots[frame] : kBars[frame]);
}

}  // namespace ql
