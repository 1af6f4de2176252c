#include <gtest/gtest.h>

#include "platform/keys.h"
#include "tests/views/views_fixture.h"

namespace ql {
namespace {

using namespace testing;

TEST_F(Views, SymptomListInAlphabeticalOrderWithFooter) {
  const auto& w = symptoms({key::kEsc});
  const Screen& s = w[0];
  EXPECT_EQ(line(s, 3), "diarrhoea");  // letter case is ignored by the order
  EXPECT_EQ(line(s, 4), flagged("Diarrhoea with blood"));
  EXPECT_EQ(line(s, 11), "weight loss");
  EXPECT_EQ(s.at(3, 3).attr, kSymBar);
  EXPECT_EQ(s.at(3, 76).attr, kSymBar);
  EXPECT_EQ(s.at(4, 3).attr, kEmergency);
  EXPECT_EQ(s.at(5, 3).attr, kSymStd);
  EXPECT_NE(text(s, 2, 2, 77).find("╡ Symptoms ╞"), std::string::npos);
  // The keys beyond the first footer line are reached with M)ore.
  EXPECT_EQ(text(s, 20, 10, 69), "↓↑ PgU PgD ^PgU ^PgD Esc F1=Help Enter=Ailments F=Find M)ore");
  EXPECT_EQ(text(s, 19, 2, 2), "├");
  // Esc closes the list and restores the screen under it.
  EXPECT_EQ(text(screen(), 3, 3, 20), std::string(18, ' '));
}

TEST_F(Views, EnterListsTheAilmentsOfASymptomWithLegendAndComesBackToTheSameLine) {
  // Fever is the third symptom; Enter opens its ailments, Esc closes the view.
  const auto& w = symptoms({key::kDown, key::kDown, 13, key::kEsc, key::kF1, ' ', key::kEsc});
  ASSERT_GE(w.size(), 6u);
  const Screen& view = w[3];
  EXPECT_NE(text(view, 2, 2, 77).find("╡ Ailments for \"Fever\" ╞"), std::string::npos);
  EXPECT_EQ(line(view, 3), "Occurs  Description");
  EXPECT_EQ(text(view, 5, 3, 20), "  2     Feline flu");
  EXPECT_EQ(view.at(5, 3).attr, kAilBar);
  EXPECT_EQ(text(view, 23, 2, 77),
            "   1=Almost Always Occurs    2=May or May Not Occur    3=Sometimes Occurs   ");
  EXPECT_EQ(view.at(23, 2).attr, kHelpStd);
  EXPECT_EQ(text(view, 20, 3, 76).find("Enter=Symptoms") != std::string::npos, true);

  const Screen& back = w[4];
  EXPECT_EQ(line(back, 5), "Fever");
  EXPECT_EQ(back.at(5, 3).attr, kSymBar);
  EXPECT_EQ(text(back, 23, 0, 79), std::string(80, ' '));  // row 23 put back
  // F1 back in the list shows the list's topic again.
  EXPECT_NE(text(w[5], 5, 11, 68).find("Topic SYMPTOM_1"), std::string::npos);
}

TEST_F(Views, ADoubleClickOpensTheLineItIsOnAndTheWheelMovesTheBar) {
  backend_.doubleClick(5, 10);  // Fever, the third symptom
  backend_.keys({key::kEsc});
  backend_.mouse({MouseEvent::Action::WheelDown, 12, 40});
  backend_.click(20, 10);  // on the footer: nothing happens
  const auto& w = symptoms({key::kEsc});
  ASSERT_EQ(w.size(), 6u);
  EXPECT_NE(text(w[2], 2, 2, 77).find("╡ Ailments for \"Fever\" ╞"), std::string::npos);
  EXPECT_EQ(barRow(w[3]), 5);
  EXPECT_EQ(barRow(w[4]), 8);
  EXPECT_EQ(barRow(w[5]), 8);
}

TEST_F(Views, TwoLevelsDeepAndBack) {
  // Sneezing (6th) -> its ailments -> Enter on Feline flu -> the symptoms of Feline flu.
  const auto& w = symptoms({key::kCtrlPgDn, key::kUp, key::kUp, key::kUp, 13, 13, 13, key::kF1, ' ',
                            key::kEsc, key::kEsc, key::kEsc});
  ASSERT_GE(w.size(), 12u);
  const Screen& second = w[6];
  EXPECT_NE(text(second, 3, 3, 76).find("Symptoms for \"Feline flu\""), std::string::npos);
  EXPECT_EQ(text(second, 6, 4, 20), "  1     Sneezing ");  // codes 1, 2, 3 in order
  EXPECT_EQ(text(second, 7, 4, 20), "  2     Fever    ");
  EXPECT_EQ(text(second, 8, 4, 20), "  3     Lethargy ");
  EXPECT_EQ(second.at(6, 4).attr, kSymBar);
  EXPECT_EQ(text(second, 19, 4, 75).find("Enter"), std::string::npos);  // only F1=Help
  EXPECT_EQ(text(second, 23, 2, 77).substr(0, 5), "   1=");             // the legend stays
  // Enter does nothing at level 2; F1 shows the symptoms topic of level 2.
  EXPECT_NE(text(w[8], 5, 11, 68).find("Topic SYMPTOM_3"), std::string::npos);
  // Back in the first view on the same line, then in the list on Sneezing.
  EXPECT_EQ(w[10].at(5, 3).attr, kAilBar);
  EXPECT_EQ(line(w[11], 8), "Sneezing");
  EXPECT_EQ(w[11].at(8, 3).attr, kSymBar);
}

TEST_F(Views, FindByPrefix) {
  struct Case {
    const char* typed;
    int endingKey;
    const char* highlighted;
  } cases[] = {
      {"sne", 13, "Sneezing"},                                // small letters match any case
      {"", 13, "diarrhoea"},                                  // untouched field: the first entry
      {"zzz", 13, "weight loss"},                             // past every entry: the last
      {"STR", key::kDown, "Straining in the litter box  !"},  // Down ends the entry, seeks
      {"diarrhoe", 13, "diarrhoea"},                          // all eight characters count
      {"sne", key::kEsc, "Fever"},                            // Esc: the highlight stays
  };
  for (const auto& c : cases) {
    backend_.keys({key::kDown, key::kDown, 'f'});
    backend_.type(c.typed);
    backend_.keys({c.endingKey, key::kEsc});
    size_t before = backend_.screensAtWaits().size();
    ViewContext view = app_->views();
    showSymptomList(view);
    const auto& w = backend_.screensAtWaits();
    const Screen& after = w.back();
    int row = -1;
    for (int r = 3; r <= 18; ++r)
      if (after.at(r, 3).attr == kSymBar) row = r;
    ASSERT_NE(row, -1) << c.typed;
    std::string want = c.highlighted;
    if (const size_t mark = want.find("  !"); mark != std::string::npos)
      want = flagged(want.substr(0, mark));
    EXPECT_EQ(line(after, row), want) << c.typed;
    // The prompt as it was shown.
    const Screen& prompt = w[before + 3];
    EXPECT_EQ(text(prompt, 11, 8, 61), " Type the first few characters of the Symptom to Find:")
        << c.typed;
  }
}

TEST_F(Views, ASymptomWithoutLinksShowsTheEmptyBar) {
  const auto& w =
      symptoms({key::kDown, key::kDown, key::kDown, key::kDown, 13, key::kEsc, key::kEsc});
  const Screen& view = w[5];
  EXPECT_NE(text(view, 2, 2, 77).find("No links at all"), std::string::npos);
  EXPECT_EQ(text(view, 5, 3, 76), std::string(74, ' '));
  EXPECT_EQ(view.at(5, 3).attr, kAilBar);
  EXPECT_EQ(view.at(6, 3).attr, kAilStd);
}

TEST_F(Views, AilmentListAndItsView) {
  backend_.keys({13, key::kF1, ' ', key::kEsc, key::kEsc});
  ailments();
  const auto& w = backend_.screensAtWaits();
  ASSERT_GE(w.size(), 4u);
  EXPECT_EQ(line(w[0], 3), "Cystitis");
  EXPECT_EQ(w[0].at(3, 3).attr, kAilBar);
  EXPECT_NE(text(w[1], 2, 2, 77).find("Symptoms for \"Cystitis\""), std::string::npos);
  EXPECT_EQ(text(w[1], 5, 3, 40).substr(0, 35), "  1     Straining in the litter box");
  EXPECT_NE(text(w[2], 5, 11, 68).find("Topic SYMPTOM_2"), std::string::npos);
}

}  // namespace
}  // namespace ql
