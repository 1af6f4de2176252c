// The adapter code and the setting accessors, called by name as the toolkit calls them.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/runtime.h"
#include "toolkit/native/settings.h"
#include "toolkit/native/vidtype.h"

namespace ql {
namespace {

TEST(NativeVidtype, MonochromeOnlyWhenTheDisplayHasNoColours) {
  HeadlessBackend backend;
  Runtime rt(backend);
  registerVidtype(rt.env);
  EXPECT_EQ(rt.env.call(rt, "vidtype_").str(), "VC");
  backend.setColourCapable(false);
  EXPECT_EQ(rt.env.call(rt, "VIDTYPE_").str(), "MM");
}

TEST(NativeSettings, EachAccessorFollowsItsOwnSetting) {
  HeadlessBackend backend;
  Runtime rt(backend);
  registerSettingAccessors(rt.env);
  const struct {
    const char* name;
    void (*set)(Runtime&, bool);
  } accessors[] = {
      {"GETEXACT", [](Runtime& r, bool on) { r.settings.exact = on; }},
      {"GETDELETED", [](Runtime& r, bool on) { r.db.setHideDeleted(on); }},
      {"GETSOFTSEE", [](Runtime& r, bool on) { r.settings.softSeek = on; }},
      {"GETSCORE", [](Runtime& r, bool on) { r.settings.scoreboard = on; }},
      {"GETCURS", [](Runtime& r, bool on) { r.screen.setCursorVisible(on); }},
  };
  for (const auto& changed : accessors) {
    for (bool on : {true, false}) {
      for (const auto& a : accessors) a.set(rt, !on);
      changed.set(rt, on);
      for (const auto& a : accessors) {
        Value v = rt.env.call(rt, a.name);
        ASSERT_TRUE(v.isLogical()) << a.name;
        EXPECT_EQ(v.log(), a.name == changed.name ? on : !on)
            << a.name << " after changing " << changed.name;
      }
    }
  }
}

TEST(NativeSettings, CursorSwitchedOffReadsFalse) {
  HeadlessBackend backend;
  Runtime rt(backend);
  rt.screen.setCursorVisible(false);
  EXPECT_FALSE(GETCURS(rt));
}

}  // namespace
}  // namespace ql
