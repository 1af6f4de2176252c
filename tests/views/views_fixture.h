// The lists and views on the small knowledge base of tests/app/kb (nine symptoms, two of
// them flagged as emergencies, four ailments), started as the main menu starts them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/app_context.h"
#include "app/help_procedures.h"
#include "app/startup.h"
#include "tests/app/app_fixture.h"
#include "views/catalogue_list.h"

namespace ql::testing {

constexpr uint8_t kSymStd = 0x1B;     // BG+/B
constexpr uint8_t kSymBar = 0x4F;     // W+/R
constexpr uint8_t kAilStd = 0x31;     // B/BG
constexpr uint8_t kAilBar = 0x74;     // R/W
constexpr uint8_t kHelpStd = 0x03;    // BG/N
constexpr uint8_t kEmergency = 0x1E;  // GR+/B: a sign that needs a veterinarian now

constexpr uint8_t kMarked = 0x1F;  // W+/B: a sign the user marked

// A sign's line as the screen reads (UTF-8) with what follows its description's 60
// columns: a mark, the emergency sign, or both.
inline std::string signLine(std::string description, bool marked, bool emergency) {
  description.resize(60, ' ');
  description += ' ';
  description += marked ? "\u221A" : " ";
  description += emergency ? '!' : ' ';
  while (description.back() == ' ') description.pop_back();
  return description;
}
inline std::string flagged(const std::string& description) {
  return signLine(description, false, true);
}

// The lists and views on the small knowledge base of tests/app/kb, started as the main
// menu would start them.
class Views : public AppScenario {
 protected:
  void SetUp() override {
    AppScenario::SetUp();
    ASSERT_TRUE(startUp(console_, tables(), state_, false));
    app_ = std::make_unique<AppContext>(AppContext{console_, tables(), state_});
    installContextHelp(*app_);
    backend_.recordScreens(true);
  }
  const std::vector<Screen>& symptoms(std::initializer_list<int> keys) {
    backend_.keys(keys);
    ViewContext view = app_->views();
    showSymptomList(view);
    return backend_.screensAtWaits();
  }
  void ailments() {
    ViewContext view = app_->views();
    showAilmentList(view);
  }
  AppState state_;
  std::unique_ptr<AppContext> app_;
  static std::string text(const Screen& s, int r, int l = 0, int rr = kCols - 1) {
    return screenText(s, r, l, r, rr);
  }
  static std::string line(const Screen& s, int r) {  // a list line, trailing blanks cut
    std::string t = text(s, r, 3, 76);
    while (!t.empty() && t.back() == ' ') t.pop_back();
    return t;
  }
  // The row of the list's bar (attribute `bar` in column 3), -1 when none.
  static int barRow(const Screen& s, uint8_t bar = kSymBar) {
    for (int r = 3; r <= 18; ++r)
      if (s.at(r, 3).attr == bar) return r;
    return -1;
  }
};

}  // namespace ql::testing
