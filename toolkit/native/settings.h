// The setting accessors: each answers whether a run-time setting is on, so a component
// can remember it, change it, and put it back on its way out.
#pragma once

namespace ql {

class Env;
class Runtime;

bool GETEXACT(const Runtime& rt);    // exact comparison of texts
bool GETDELETED(const Runtime& rt);  // deleted records hidden
bool GETSOFTSEE(const Runtime& rt);  // a failed seek stops at the next greater key
bool GETSCORE(const Runtime& rt);    // status messages of entry fields
bool GETCURS(const Runtime& rt);     // the text cursor shown

// Registers the five accessors under their names for calls by name.
void registerSettingAccessors(Env& env);

}  // namespace ql
