#include "colours/initkolor.h"

#include <cctype>

#include "colours/composition.h"
#include "platform/text.h"
#include "toolkit/netuse.h"

namespace ql {

namespace {

bool monochromeArgument(const Runtime& rt) {
  return upperCase(rt.env.lookup("CMDLINE").str()) == "/M";  // whole argument: /MONO does not count
}

}  // namespace

bool INITKOLOR(Runtime& rt) {
  for (const auto& name : colourSettingNames()) rt.env.setPublic(name, Value(false));
  rt.env.setPublic("MONO", Value(false));

  if (!rt.backend.colourCapable() || monochromeArgument(rt)) {
    applySettings(rt, builtinMonochromeScheme());
    rt.env.setPublic("SHADOW", Value(false));
    rt.env.setPublic("MONO", Value(true));
    return true;
  }

  const int oldArea = rt.db.current();
  rt.db.selectFree();
  if (!NETUSE_(rt, Value("config"), Value(true))) {
    applySettings(rt, builtinColourScheme());
    rt.db.select(oldArea);
    return true;
  }
  db::WorkArea* config = rt.db.currentArea();
  config->goTop();
  composeSettings(rt, readElementColours(*config));
  rt.db.closeCurrent();
  rt.db.select(oldArea);
  return true;
}

}  // namespace ql
