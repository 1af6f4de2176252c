/*
 * Maps the backend's colour capability to "VC" or "MM", and registers it for calls by name.
 */
#include "toolkit/native/vidtype.h"

#include "platform/runtime.h"

namespace ql {

std::string VIDTYPE_(Runtime& rt) { return rt.backend.colourCapable() ? "VC" : "MM"; }

void registerVidtype(Env& env) {
  env.defineProc("VIDTYPE_", [](Runtime& rt, const Args&) { return Value(VIDTYPE_(rt)); });
}

}  // namespace ql
