/*
 * Five getters each read one run-time setting from the settings block, the database or the screen.
 * registerSettingAccessors binds each of them to its name, so a call by name receives the answer
 * as a logical Value.
 */
#include "toolkit/native/settings.h"

#include "platform/runtime.h"

namespace ql {

bool GETEXACT(const Runtime& rt) { return rt.settings.exact; }
bool GETDELETED(const Runtime& rt) { return rt.db.hideDeleted(); }
bool GETSOFTSEE(const Runtime& rt) { return rt.settings.softSeek; }
bool GETSCORE(const Runtime& rt) { return rt.settings.scoreboard; }
bool GETCURS(const Runtime& rt) { return rt.screen.cursorVisible(); }

void registerSettingAccessors(Env& env) {
  using Accessor = bool (*)(const Runtime&);
  const struct {
    const char* name;
    Accessor get;
  } accessors[] = {{"GETEXACT", GETEXACT},
                   {"GETDELETED", GETDELETED},
                   {"GETSOFTSEE", GETSOFTSEE},
                   {"GETSCORE", GETSCORE},
                   {"GETCURS", GETCURS}};
  for (const auto& a : accessors) {
    Accessor get = a.get;
    // The lambda captures the function pointer by value, so it stays valid after the local
    // accessors table ends at return.
    env.defineProc(a.name, [get](Runtime& rt, const Args&) { return Value(get(rt)); });
  }
}

}  // namespace ql
