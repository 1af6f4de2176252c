// Marking signs in the symptom list, the ailments that fit them, and the signs that need
// a veterinarian now.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "colours/colour_startup.h"
#include "db/table_writer.h"
#include "kb/describe_query.h"
#include "kb/index_rebuild.h"
#include "kb/kb_builder.h"
#include "kb/source_reader.h"
#include "kb/tables.h"
#include "platform/keys.h"
#include "tests/views/views_fixture.h"
#include "views/emergency_banner.h"

namespace ql {
namespace {

using namespace testing;

// Rows of the symptom list: the order of the descriptions, letter case aside.
enum Row { kDiarrhoea = 3, kBloody, kFever, kLethargy, kNoLinks, kSneezing, kStraining, kVomiting };

class MarkedSigns : public Views {
 protected:
  const std::vector<Screen>& run(std::initializer_list<int> keys) {
    backend_.keys(keys);
    backend_.keys({key::kEsc});
    ViewContext view = app_->views();
    showSymptomList(view);
    return backend_.screensAtWaits();
  }
  bool shownAtSomeWait(std::string_view text) {
    for (const Screen& s : backend_.screensAtWaits())
      if (screenText(s).find(text) != std::string::npos) return true;
    return false;
  }
  const Screen* waitShowing(std::string_view text) {
    for (const Screen& s : backend_.screensAtWaits())
      if (screenText(s).find(text) != std::string::npos) return &s;
    return nullptr;
  }
  // The deletion mark written into SYMPTOMS.DBF in place, as another xBase program does.
  void deleteSymptomRecord(int record) {
    std::fstream dbf((dir_ / "SYMPTOMS.DBF").string(),
                     std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[12];
    dbf.read(reinterpret_cast<char*>(header), sizeof header);
    const long headerLength = header[8] | header[9] << 8,
               recordLength = header[10] | header[11] << 8;
    dbf.seekp(headerLength + (record - 1) * recordLength);
    dbf.put('*');
  }
  static constexpr int kBannerRow = 22;
};

TEST_F(MarkedSigns, SpaceMarksASignAndTheMarkSurvivesPagingFindAndTheViews) {
  const auto& w = run({' ', key::kDown, key::kDown, key::kDown, ' ', key::kCtrlPgDn, key::kCtrlPgUp,
                       'f', 'v', 'o', 'm', key::kEnter, ' ', key::kEnter, key::kEsc, key::kDown});
  const Screen& list = w.back();
  EXPECT_EQ(line(list, kDiarrhoea), signLine("diarrhoea", true, false));
  EXPECT_EQ(line(list, kLethargy), signLine("Lethargy", true, false));
  EXPECT_EQ(line(list, kVomiting), signLine("Vomiting", true, false));
  EXPECT_EQ(line(list, kFever), "Fever");
  EXPECT_EQ(list.at(kLethargy, 3).attr, kMarked);
  EXPECT_EQ(list.at(kBloody, 3).attr, kEmergency);
  EXPECT_EQ(state_.marks.numbers(), (std::vector<std::string>{"0002", "0004", "0001"}));

  // Space again takes the mark off.
  backend_.keys({key::kDown, key::kDown, key::kDown, ' '});
  run({});
  EXPECT_EQ(line(backend_.screensAtWaits().back(), kLethargy), "Lethargy");
}

// The comparison ranks by the written likelihood: the same marks in any order give the
// same ranking, each ailment with the code of each sign in the marks' order.
TEST_F(MarkedSigns, CompareRanksTheAilmentsByTheirLikelihood) {
  struct Case {
    std::vector<std::string> marked;
    std::vector<std::pair<std::string, std::string>> ranked;  // ailment, codes by sign
  } cases[] = {
      {{"0001", "0004"}, {{"Gastritis", "12"}, {"Hairball blockage", "13"}, {"Feline flu", "-3"}}},
      {{"0004", "0001"}, {{"Gastritis", "21"}, {"Hairball blockage", "31"}, {"Feline flu", "3-"}}},
      {{"0006"}, {{"Feline flu", "2"}}},
      {{"0005", "0006", "0004"},
       {{"Feline flu", "123"}, {"Gastritis", "--2"}, {"Hairball blockage", "--3"}}},
      {{"0009"}, {}},
  };
  for (const auto& c : cases) {
    kb::WhatItMayBe answer;
    ASSERT_TRUE(kb::whatItMayBe(tables(), c.marked, answer).ok());
    std::vector<std::pair<std::string, std::string>> ranked;
    for (const kb::RankedAilment& a : answer.ranking.ailments)
      ranked.emplace_back(a.description, a.signCodes);
    EXPECT_EQ(ranked, c.ranked) << c.marked.front();
    EXPECT_EQ(answer.ranking.signsCompared, c.marked.size());
    EXPECT_EQ(answer.signs.size(), c.marked.size());
  }
}

TEST_F(MarkedSigns, TheComparisonOpensTheAilmentsSymptomsWithTheMarkedSignsStandingOut) {
  run({key::kDown, key::kDown, key::kDown, ' ', key::kDown, key::kDown, key::kDown, key::kDown, ' ',
       'C', key::kEnter, key::kEsc, key::kEsc});
  const Screen* comparison = waitShowing(" What it may be ");
  ASSERT_NE(comparison, nullptr);
  // The advice over the ranking, the signs each explains and the usual sign not
  // reported, and the highlighted ailment in full under the list.
  EXPECT_EQ(line(*comparison, 2),
            "SOON, because of: Vomiting. Book a visit to a veterinarian within one to");
  EXPECT_EQ(line(*comparison, 3), "three days.");
  EXPECT_EQ(comparison->at(2, 3).attr, kAilStd) << "in the window's colour unless it is now";
  EXPECT_EQ(line(*comparison, 5),
            "Signs Ailment, the most likely first               Usually also");
  EXPECT_EQ(line(*comparison, 7), "  2/2 Gastritis");
  EXPECT_EQ(line(*comparison, 8), "  2/2 Hairball blockage");
  EXPECT_EQ(line(*comparison, 9), "  1/2 Feline flu" + std::string(35, ' ') + "Sneezing");
  EXPECT_EQ(comparison->at(7, 3).attr, kAilBar);
  EXPECT_EQ(line(*comparison, 17), "Gastritis");
  EXPECT_EQ(line(*comparison, 18), "Its usual signs are all among yours.");
  EXPECT_EQ(text(*comparison, kBannerRow).find("veterinarian"), std::string::npos);

  const Screen* view = waitShowing("Symptoms for \"Gastritis\"");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(line(*view, 5), "  1     " + signLine("Vomiting", true, false));
  EXPECT_EQ(line(*view, 6), "  2     diarrhoea");
  EXPECT_EQ(line(*view, 7), "  2     " + signLine("Lethargy", true, false));
  EXPECT_EQ(view->at(7, 3).attr, kMarked);
  EXPECT_EQ(view->at(6, 3).attr, kSymStd);
  // Back in the list on the sign it was on, the list's table in its alphabetical order
  // again (the ailment's view had put it in number order).
  EXPECT_EQ(barRow(backend_.screensAtWaits().back()), kVomiting);
  EXPECT_EQ(tables().byAlias("SYMPTOMS")->order(), kb::Symptoms::kByDesc.order());
}

TEST_F(MarkedSigns, CompareWithoutMarksSaysHowToMarkOne) {
  run({'c', ' '});
  EXPECT_TRUE(shownAtSomeWait("No sign is marked yet."));
  EXPECT_TRUE(shownAtSomeWait("press Space to"));
  EXPECT_FALSE(shownAtSomeWait("Signs Codes"));
}

TEST_F(MarkedSigns, UClearsTheMarksAskingFirstWhenThereIsMoreThanOne) {
  run({' ', key::kDown, ' ', 'U', 'n'});
  EXPECT_TRUE(shownAtSomeWait("Clear all 2 marks?"));
  EXPECT_EQ(state_.marks.size(), 2u);
  run({'u', 'Y'});
  EXPECT_TRUE(state_.marks.empty());
  EXPECT_EQ(line(backend_.screensAtWaits().back(), kDiarrhoea), "diarrhoea");

  const size_t waits = backend_.screensAtWaits().size();
  run({' ', 'U'});  // one mark: no question
  EXPECT_TRUE(state_.marks.empty());
  EXPECT_EQ(backend_.screensAtWaits().size(), waits + 3) << "no wait for an answer";
}

TEST_F(MarkedSigns, AMarkedSignDeletedMeanwhileIsUnmarkedAndTheUserTold) {
  state_.marks.toggle("0005");  // Sneezing
  state_.marks.toggle("0001");  // Vomiting
  deleteSymptomRecord(5);
  run({'C', ' ', key::kEsc});
  EXPECT_TRUE(shownAtSomeWait("1 marked sign is no longer in the knowledge base"));
  EXPECT_EQ(state_.marks.numbers(), std::vector<std::string>{"0001"});
  const Screen* comparison = waitShowing("Signs Ailment");
  ASSERT_NE(comparison, nullptr);
  EXPECT_EQ(line(*comparison, 7), "  1/1 Gastritis");
  EXPECT_EQ(line(*comparison, 8), "  1/1 Hairball blockage");
  // A likely ailment among the first three raises the advice from the sign's soon.
  EXPECT_EQ(line(*comparison, 2),
            "TODAY, because it may be: Hairball blockage. See a veterinarian today,");
}

TEST_F(MarkedSigns, ALinkToAnAilmentTheTableDoesNotHaveIsPassedOver) {
  tables().closeAll();
  kb::KbSource src;
  const db::Status result = kb::readSources(std::string(QUELOR_SOURCE_DIR) + "/tests/app/kb", src);
  const std::string error = result.message();
  ASSERT_TRUE(result.ok());
  std::vector<std::vector<Value>> links = kb::tableRows(*kb::findTable("xref"), src);
  links.push_back({Value("0199"), Value("0001"), Value("1")});
  ASSERT_TRUE(
      db::writeTable((dir_ / "XREF.DBF").string(), kb::findTable("xref")->fields, links).ok());
  std::ostringstream none;
  ASSERT_TRUE(kb::rebuildIndexes(console_, tables(), false, none).ok());
  SoundSwitch sound;
  ASSERT_TRUE(openKnowledgeBase(console_, tables(), sound));

  kb::WhatItMayBe answer;
  ASSERT_TRUE(kb::whatItMayBe(tables(), {"0001"}, answer).ok());
  ASSERT_EQ(answer.ranking.ailments.size(), 2u);
  EXPECT_EQ(answer.ranking.ailments[0].description, "Gastritis");
  EXPECT_EQ(answer.ranking.ailments[1].description, "Hairball blockage");
}

TEST_F(MarkedSigns, ABannerUnderAViewOrTheComparisonWhenAShownSignNeedsAVeterinarianNow) {
  const std::string banner = "One or more of these signs needs a veterinarian now";
  struct Case {
    const char* what;
    std::vector<int> keys;
    const char* window;
    bool shown;
  } cases[] = {
      {"the ailments of a flagged sign",
       {key::kDown, key::kEnter, key::kEsc},
       "Ailments for \"Diarrhoea with blood\"",
       true},
      {"the ailments of an ordinary sign",
       {key::kDown, key::kDown, key::kEnter, key::kEsc},
       "Ailments for \"Fever\"",
       false},
      {"the signs of an ailment with a flagged one",
       {key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kEnter,
        key::kEnter, key::kEsc, key::kEsc},
       "Symptoms for \"Cystitis\"",
       true},
      {"a comparison with a flagged sign marked",
       {key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, key::kDown, ' ', 'C',
        key::kEsc},
       " What it may be ",
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    state_.marks.clear();
    for (int k : c.keys) backend_.keys({k});
    run({});
    const Screen* window = waitShowing(c.window);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(text(*window, kBannerRow).find(banner) != std::string::npos, c.shown);
    if (c.shown) {
      EXPECT_EQ(window->at(kBannerRow, 40).attr, 0x4F) << "bright white on red";
    }
    EXPECT_EQ(text(backend_.screensAtWaits().back(), kBannerRow).find(banner), std::string::npos)
        << "the banner goes with the window";
  }
}

TEST_F(MarkedSigns, InMonochromeEmergencyAndMarkedSignsShowByTheirSignsAndBrightText) {
  state_.colours = startupColours(console_, tables(), /*monochromeAsked=*/true);
  const auto& w = run({' '});
  const Screen& list = w.back();
  EXPECT_EQ(line(list, kDiarrhoea), signLine("diarrhoea", true, false));
  EXPECT_EQ(line(list, kBloody), flagged("Diarrhoea with blood"));
  EXPECT_EQ(list.at(kBloody, 3).attr, 0x0F);  // W+/N
  EXPECT_EQ(list.at(kFever, 3).attr, 0x07);   // W/N
}

}  // namespace
}  // namespace ql
