#include "title/pcxinit.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/pcx/picture_kit.h"

namespace ql {
namespace {

TEST(PcxInit, CreatesThePublicConstantsThatStartUpReleasesAgain) {
  HeadlessBackend backend;
  Runtime rt(backend);
  PCXINIT(rt);
  struct Case {
    const char* name;
    int value;
  } cases[] = {
      {"PCXHARD", 5},
      {"PCXTEXT", pcx::kModeText},
      {"PCXGRAPHIC", pcx::kModeGraphic},
      {"PCXCGA_4", pcx::kDisplayCga4},
      {"PCXEGA_10", 5},
      {"PCXHERC", 9},
      {"PCXSUCCESS", pcx::kSuccess},
      {"PCXE_OPEN", pcx::kErrOpen},
      {"PCXE_READ", pcx::kErrRead},
      {"PCXE_NOTPC", pcx::kErrNotPcx},
      {"PCXE_DISP", pcx::kErrDisplay},
      {"PCXE_MODE", pcx::kErrMode},
      {"PCXE_PAGE", pcx::kErrPage},
      {"PCXE_NOGRA", pcx::kErrNoGraphics},
      {"PCXE_NOTIM", -900},
      {"PCXE_GENER", -999},
      {"PCXH_MANUF", 0},
      {"PCXH_CLRMA", 16},
      {"PCXH_NPLAN", 65},
      {"PCXH_XTRA", 68},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(rt.env.hasPublic(c.name)) << c.name;
    EXPECT_TRUE(rt.env.lookup(c.name).isNum()) << c.name;
    EXPECT_EQ(rt.env.lookup(c.name).toInt(), c.value) << c.name;
  }
  rt.env.releasePublicsLike("PCX");
  EXPECT_FALSE(rt.env.exists("PCXCGA_4"));
}

}  // namespace
}  // namespace ql
