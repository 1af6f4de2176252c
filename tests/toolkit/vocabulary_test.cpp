// The toolkit vocabulary: the named-option rule, the option constants and the small
// text functions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/runtime.h"
#include "toolkit/center.h"
#include "toolkit/colour_strings.h"
#include "toolkit/default.h"
#include "toolkit/lpad0.h"
#include "toolkit/pmaninit.h"
#include "toolkit/speed.h"
#include "toolkit/twiddle.h"

namespace ql {
namespace {

class Vocabulary : public ::testing::Test {
 protected:
  HeadlessBackend backend;
  Runtime rt{backend};
};

struct DefaultCase {
  const char* what;
  Value passed;
  Value dflt;
  Value expected;
};

TEST_F(Vocabulary, DefaultTakesThePassedValueOnlyWhenItsTypeFits) {
  const Date day{2451545};
  const std::vector<DefaultCase> cases = {
      {"title left off", Value(), Value(""), Value("")},
      {"title passed", Value("Main Menu"), Value(""), Value("Main Menu")},
      {"title passed as a number", Value(5), Value(""), Value("")},
      {"empty text takes the default", Value(""), Value("W/N"), Value("W/N")},
      {"blanks are a value", Value("  "), Value("W/N"), Value("  ")},
      {"tone passed as .T.", Value(true), Value(0), Value(0)},
      {"tone passed as 440", Value(440), Value(0), Value(440)},
      {"numeric 0 is a value", Value(0), Value(1), Value(0)},
      {"logical false is a value", Value(false), Value(true), Value(false)},
      {"logical left off", Value(), Value(true), Value(true)},
      {"logical passed as text", Value("Y"), Value(true), Value(true)},
      {"date passed", Value(day), Value(Date{1}), Value(day)},
      {"blank date takes the default", Value(Date{}), Value(day), Value(day)},
      {"date passed as text", Value("01/01/00"), Value(day), Value(day)},
      {"other default: passed unchanged", Value("x"), Value(), Value("x")},
      {"other default, left off", Value(), Value(), Value()},
  };
  for (const DefaultCase& c : cases) {
    EXPECT_EQ(DEFAULT_(c.passed, c.dflt), c.expected) << c.what;
    // The by-name form sees the same value through a procedure's parameter.
    Env::Frame frame(rt.env);
    rt.env.setPrivate("parmname", c.passed);
    EXPECT_EQ(DEFAULT_(rt.env, "ParmName", c.dflt), c.expected) << c.what << " (by name)";
  }
}

TEST_F(Vocabulary, DefaultByNameSeesTheInnermostVariableAndTreatsMissingAsUndefined) {
  EXPECT_EQ(DEFAULT_(rt.env, "tone", Value(7)), Value(7));
  rt.env.setPublic("TONE", Value(440));
  Env::Frame caller(rt.env);
  EXPECT_EQ(DEFAULT_(rt.env, "tone", Value(7)), Value(440));
  rt.env.setPrivate("tone", Value());  // a parameter the caller left off
  EXPECT_EQ(DEFAULT_(rt.env, "TONE", Value(7)), Value(7));
}

TEST_F(Vocabulary, PmaninitCreatesTheConstants) {
  rt.env.setPublic("SHADOW", Value(false));  // assigned again, like every constant
  PMANINIT_(rt);
  struct Expected {
    const char* name;
    Value value;
  };
  const std::vector<Expected> constants = {
      {"HELPKEY", Value("?")},    {"CR", Value("\r\n")},        {"REPAINT", Value(2)},
      {"RESUME", Value(1)},       {"TERMINATE", Value(0)},      {"NOTONE", Value(0)},
      {"LOTONE", Value(1)},       {"MIDTONE", Value(2)},        {"HITONE", Value(3)},
      {"NOEXPLODE", Value(0)},    {"SLOWXPLODE", Value(1)},     {"FASTXPLODE", Value(2)},
      {"SHADOW", Value(true)},    {"NOSHADOW", Value(false)},   {"NOTITLE", Value("")},
      {"CLOSEBOX", Value(true)},  {"NOCLOSEBOX", Value(false)}, {"RESIZE", Value(true)},
      {"NORESIZE", Value(false)}, {"CALLFUNC", Value(true)},    {"NOCALLFUNC", Value(false)},
      {"ASKUSER", Value(true)},   {"NOASKUSER", Value(false)},  {"BORDER_0", Value(0)},
      {"BORDER_4", Value(4)},     {"BORDER_8", Value(8)},
  };
  for (const Expected& c : constants) {
    EXPECT_TRUE(rt.env.hasPublic(c.name)) << c.name;
    EXPECT_EQ(rt.env.publicValue(c.name), c.value) << c.name;
  }
  const double explode = rt.env.publicValue("EXPLODE").num();
  EXPECT_TRUE(explode == 1 || explode == 2);
  EXPECT_EQ(explodeOpt(rt).num(), explode);
  rt.env.setPublic("SHADOW", Value(false));  // the monochrome scheme
  EXPECT_EQ(shadowOpt(rt), Value(false));
}

TEST_F(Vocabulary, SpeedClassifiesAModernMachineAsFast) { EXPECT_EQ(SPEED_(rt), 1); }

TEST_F(Vocabulary, CenterPadsBothSidesAlike) {
  struct Case {
    std::string text;
    Value length;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"Que-Lor ", Value(80), std::string(36, ' ') + "Que-Lor " + std::string(36, ' ')},
      {"abc", Value(80), std::string(38, ' ') + "abc" + std::string(38, ' ')},
      {"abc", Value(), std::string(38, ' ') + "abc" + std::string(38, ' ')},
      {"abc", Value("wide"), std::string(38, ' ') + "abc" + std::string(38, ' ')},
      {"Exit to DOS?", Value(54), std::string(21, ' ') + "Exit to DOS?" + std::string(21, ' ')},
      {"longer than it", Value(4), "longer than it"},
      {"", Value(3), "  "},
      {"x", Value(-10), "x"},
  };
  for (const Case& c : cases) EXPECT_EQ(CENTER_(rt, c.text, c.length), c.expected) << c.text;
}

TEST_F(Vocabulary, Lpad0PadsWithZerosAndKeepsTheRightmost) {
  struct Case {
    std::string text;
    int length;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {" 7", 2, "07"},
      {"123", 2, "23"},
      {"", 3, "000"},
      {"9", 1, "9"},
      {"5", 0, ""},
      {"5", -2, ""},
      {"  42", 14,
       "0000000000"
       "42"},  // at most ten zeros
  };
  for (const Case& c : cases) EXPECT_EQ(LPAD0_(rt, c.text, c.length), c.expected) << c.text;
}

TEST_F(Vocabulary, TwiddleSpinsBackwardsThroughFourFramesSharedByBothStyles) {
  EXPECT_EQ(TWIDDLE_(rt, Value(2)), "\\");
  EXPECT_EQ(TWIDDLE_(rt, Value(2)), "-");
  EXPECT_EQ(TWIDDLE_(rt, Value(2)), "/");
  EXPECT_EQ(TWIDDLE_(rt, Value(2)), "|");
  EXPECT_EQ(TWIDDLE_(rt, Value(2)), "\\");
  EXPECT_EQ(rt.env.publicValue("_DEE_"), Value(4));
  // Style 1 (also when left off) goes on from the shared counter.
  EXPECT_EQ(TWIDDLE_(rt), std::string(1, 7));
  EXPECT_EQ(TWIDDLE_(rt, Value(1)), std::string(1, static_cast<char>(249)));
  EXPECT_EQ(TWIDDLE_(rt), std::string(1, static_cast<char>(250)));
  EXPECT_EQ(TWIDDLE_(rt), std::string(1, 9));
}

TEST_F(Vocabulary, TwiddleStartsOverWhenTheCounterWasSetOutOfRange) {
  for (const Value& odd : {Value(7), Value(0), Value(2.5), Value("x")}) {
    rt.env.setPublic("_DEE_", odd);
    EXPECT_EQ(TWIDDLE_(rt, Value(2)), "\\");
  }
}

TEST_F(Vocabulary, ColourHelpersTakeSettingsApart) {
  struct Case {
    std::string (*fn)(Runtime&, std::string_view);
    const char* name;
    std::string in, expected;
  };
  const std::vector<Case> cases = {
      {FGCOLOR_, "FGCOLOR_", "B/BG,W/B", "B"},
      {BGCOLOR_, "BGCOLOR_", "B/BG,W/B", "BG"},
      {BGCOLOR_, "BGCOLOR_", "GR+", ""},
      {FGCOLOR_, "FGCOLOR_", "GR+", "GR+"},
      {STDCOLOR_, "STDCOLOR_", "BG/N,N/BG", "BG/N"},
      {STDCOLOR_, "STDCOLOR_", "W/B", "W/B"},
      {ENHCOLOR_, "ENHCOLOR_", "B/BG,W/B", "W/B"},
      {ENHCOLOR_, "ENHCOLOR_", "B/W", "W/B"},
      {ENHCOLOR_, "ENHCOLOR_", "GR+", "/GR+"},
      {ENHCOLOR_, "ENHCOLOR_", "W/N,N/W,N/N", "N/W"},
      {FGCOLOR_, "FGCOLOR_", "", ""},
      {BGCOLOR_, "BGCOLOR_", "", ""},
      {BGCOLOR_, "BGCOLOR_", "W+/B", "B"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(rt, c.in), c.expected) << c.name << "(" << c.in << ")";
}

}  // namespace
}  // namespace ql
