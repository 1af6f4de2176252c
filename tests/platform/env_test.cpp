#include "platform/env.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/runtime.h"

namespace ql {
namespace {

TEST(Env, PrivatesShadowPublicsAndVanishWithTheirFrame) {
  Env env;
  env.setPublic("helpkey", Value("MAIN"));
  {
    Env::Frame outer(env);
    env.setPrivate("HelpKey", Value("SYMPTOM_1"));
    {
      Env::Frame inner(env);
      EXPECT_EQ(env.lookup("HELPKEY").str(), "SYMPTOM_1");  // visible to callees
      env.assign("helpkey", Value("AILMENT_2"));            // assigns the visible one
    }
    EXPECT_EQ(env.lookup("helpkey").str(), "AILMENT_2");
    EXPECT_EQ(env.publicValue("helpkey").str(), "MAIN");
  }
  EXPECT_EQ(env.lookup("HELPKEY").str(), "MAIN");
  EXPECT_TRUE(env.lookup("nosuchname").isUndefined());
}

TEST(Env, DeclaredPublicsStartFalseAndReleaseByPrefix) {
  Env env;
  env.declarePublic("MONO");
  EXPECT_TRUE(env.lookup("MONO").isLogical());
  EXPECT_FALSE(env.lookup("MONO").log());
  env.setPublic("PCXCGA_4", Value(0));
  env.setPublic("PCXTEXT", Value(0));
  env.releasePublicsLike("PCX");
  EXPECT_FALSE(env.exists("PCXCGA_4"));
  EXPECT_FALSE(env.exists("pcxtext"));
  EXPECT_TRUE(env.exists("mono"));
}

TEST(Env, CallsReachOnlyRegisteredProcedures) {
  HeadlessBackend backend;
  Runtime rt(backend);
  int calls = 0;
  rt.env.defineProc("symx", [&](Runtime&, const Args& a) {
    ++calls;
    return Value(a.empty() ? -1 : a[0].toInt());
  });
  EXPECT_EQ(rt.env.call(rt, "SYMX  ", {Value(13)}).num(), 13);  // trailing blanks ignored
  EXPECT_TRUE(rt.env.call(rt, "system", {}).isUndefined());
  EXPECT_TRUE(rt.env.call(rt, "../symx", {}).isUndefined());
  EXPECT_EQ(calls, 1);
}

TEST(Keyboard, TypeAheadLimitDropsProgramKeysButNotTerminalKeys) {
  HeadlessBackend backend;
  Runtime rt(backend);
  rt.keyboard.setTypeahead(1);
  rt.keyboard.put("HX");  // only one key waits in the buffer
  backend.type("ab");     // typed keys arrive when the program waits
  EXPECT_EQ(rt.inkey(), 'H');
  EXPECT_EQ(rt.inkey(), 'a');
  EXPECT_EQ(rt.inkey(), 'b');
  EXPECT_EQ(rt.inkey(), 0);
  EXPECT_EQ(rt.lastKey(), 'b');
}

TEST(Value, ArraysAreSharedByReferenceAndAccessorsNeverThrow) {
  Value a = Value::array(3);
  Value b = a;
  b.arr()[1] = Value("x");
  EXPECT_EQ(a.arr()[1].str(), "x");
  Value n(5);
  EXPECT_EQ(n.str(), "");
  EXPECT_TRUE(n.arr().empty());
  EXPECT_EQ(Value().typeLetter(), 'U');
  EXPECT_EQ(Value(1e300).toInt(), 2147483647);  // a damaged number field cannot overflow
  EXPECT_EQ(Value(-1e300).toInt(), -2147483647 - 1);
  EXPECT_EQ(Value(0.0 / 0.0).toInt(), 0);
  EXPECT_EQ(Value(-7.9).toInt(), -7);
  EXPECT_EQ(Value(true).typeLetter(), 'L');
}

}  // namespace
}  // namespace ql
