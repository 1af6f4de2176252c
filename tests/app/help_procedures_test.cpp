// The procedures a help topic may run by name, and nothing else.
#include "app/help_procedures.h"

#include <gtest/gtest.h>

#include "app/startup.h"
#include "platform/keys.h"
#include "tests/app/app_fixture.h"

namespace ql {
namespace {

class HelpProcedures : public testing::AppScenario {
 protected:
  void SetUp() override {
    AppScenario::SetUp();
    ASSERT_TRUE(startUp(console_, tables(), state_, false));
    app_ = std::make_unique<AppContext>(AppContext{console_, tables(), state_});
    backend_.recordScreens(true);
  }
  AppState state_;
  std::unique_ptr<AppContext> app_;
};

TEST_F(HelpProcedures, OnlyTheNamesOfTheTableRunAndHelpItselfDoesNothing) {
  const auto before = screen().cells();
  for (const char* name : {"HELP", "help ", "NOSUCH", "", "main", "../SYMPTOMS", "SYMX"}) {
    const bool known = runHelpProcedure(*app_, name);
    EXPECT_EQ(known, std::string_view(name).substr(0, 4) == "HELP" ||
                         std::string_view(name).substr(0, 4) == "help")
        << name;
    EXPECT_EQ(screen().cells(), before) << name;
  }
  EXPECT_EQ(backend_.screensAtWaits().size(), 0u) << "nothing waited for a key";
}

TEST_F(HelpProcedures, ANamedScreenRunsAsItsMenuWouldRunIt) {
  backend_.keys({key::kEsc});
  EXPECT_TRUE(runHelpProcedure(*app_, " symptoms "));
  ASSERT_EQ(backend_.screensAtWaits().size(), 1u);
  EXPECT_NE(screenText(backend_.screensAtWaits()[0], 2, 2, 2, 77).find("Symptoms"),
            std::string::npos);
}

}  // namespace
}  // namespace ql
