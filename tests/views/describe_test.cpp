// "Describe the problem": the owner's words in, the phrases window with the sign each
// phrase found, the ranking with the advice how soon, and the summary for the
// veterinarian written to a file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "colours/colour_scheme.h"
#include "kb/describe_query.h"
#include "kb/owner_phrases.h"
#include "platform/keys.h"
#include "tests/support/temp_dir.h"
#include "tests/views/views_fixture.h"
#include "views/describe_window.h"

namespace ql {
namespace {

using namespace testing;
namespace fs = std::filesystem;

// Rows of the phrases window: the first phrase, and the two lines under the list.
constexpr int kFirst = 5;
constexpr int kDetail = 17;
constexpr int kBannerRow = 22;

// A phrase's line: the words in their column, the arrow, the sign.
std::string phraseLine(std::string words, const std::string& sign) {
  words.resize(24, ' ');
  return words + " -> " + sign;
}

class Describe : public Views {
 protected:
  void TearDown() override {
    unsetenv("XDG_DOCUMENTS_DIR");
    Views::TearDown();
  }
  // Types `text` at the prompt, Enter, then `keys` in the phrases window, then Esc.
  const std::vector<Screen>& describe(std::string_view text, const std::vector<int>& keys,
                                      const std::vector<int>& then = {}) {
    backend_.type(text);
    backend_.keys({key::kEnter});
    for (int k : keys) backend_.keys({k});
    for (int k : then) backend_.keys({k});
    backend_.keys({key::kEsc});
    run();
    return backend_.screensAtWaits();
  }
  void run() {
    from_ = backend_.screensAtWaits().size();
    ViewContext view = app_->views();
    describeProblem(view);
  }
  // The screens of the last run only.
  const Screen* waitShowing(std::string_view text) {
    const auto& w = backend_.screensAtWaits();
    for (size_t i = from_; i < w.size(); ++i)
      if (screenText(w[i]).find(text) != std::string::npos) return &w[i];
    return nullptr;
  }
  // The last wait that showed the phrases window.
  const Screen& phrasesWindow() {
    const auto& w = backend_.screensAtWaits();
    const Screen* last = nullptr;
    for (size_t i = from_; i < w.size(); ++i)
      if (screenText(w[i], 2, 0, 2, kCols - 1).find(" Describe the problem ") != std::string::npos)
        last = &w[i];
    EXPECT_NE(last, nullptr);
    return last ? *last : w.back();
  }
  size_t from_ = 0;
  std::vector<fs::path> summaries(const fs::path& folder) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST(OwnerPhrases, CutAtPunctuationAndAndButButNotInsideSetExpressions) {
  const struct {
    const char* text;
    std::vector<std::string> phrases;
  } cases[] = {
      {"drinking loads, peeing a lot, lost weight and sick now and then",
       {"drinking loads", "peeing a lot", "lost weight", "sick now and then"}},
      {"Straining. Crying; hiding! Off food? Limping\nsneezing",
       {"Straining", "Crying", "hiding", "Off food", "Limping", "sneezing"}},
      {"eating but not much AND coughing", {"eating", "not much", "coughing"}},
      {"lost 0.5 kg, walks up and down, on and off",
       {"lost 0.5 kg", "walks up and down", "on and off"}},
      {"sandy litter, butter", {"sandy litter", "butter"}},  // no word inside a word
      {" , ,and... but ", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(kb::splitIntoPhrases(c.text).phrases, c.phrases) << c.text;

  std::string many;
  for (int i = 0; i < 60; ++i) many += "cough, ";
  const kb::OwnerPhrases cut = kb::splitIntoPhrases(many);
  EXPECT_EQ(cut.phrases.size(), kb::OwnerPhrases::kMost);
  EXPECT_EQ(cut.leftOut, 10u);
}

// Each phrase finds its sign; a sign that needs a veterinarian now shows "!" in the
// emergency colour; a phrase no sign has is "not found"; the last line leads on.
TEST_F(Describe, EachPhraseFindsItsSignAndTheChosenSignsBecomeTheMarks) {
  describe("vomiting, diarrh and sneezing, purple spots, straining", {});
  const Screen& w = phrasesWindow();
  EXPECT_EQ(line(w, 3), phraseLine("Your words", "The sign they found"));
  EXPECT_EQ(line(w, kFirst), phraseLine("vomiting", "Vomiting"));
  EXPECT_EQ(line(w, kFirst + 1), phraseLine("diarrh", "diarrhoea"));
  EXPECT_EQ(line(w, kFirst + 2), phraseLine("sneezing", "Sneezing"));
  EXPECT_EQ(line(w, kFirst + 3), phraseLine("purple spots", "not found"));
  EXPECT_EQ(line(w, kFirst + 4),
            phraseLine("straining", "Straining in the litter box" + std::string(17, ' ') + " !"));
  EXPECT_EQ(w.at(kFirst + 4, 3).attr, kEmergency);
  EXPECT_EQ(w.at(kFirst + 1, 3).attr, kSymStd);
  EXPECT_EQ(line(w, kFirst + 5),
            "   >> What it may be: the ailments these signs fit, and how soon");
  EXPECT_EQ(line(w, kDetail), "\"vomiting\"");
  EXPECT_EQ(line(w, kDetail + 1), "1 of 1: Vomiting");
  EXPECT_NE(text(w, kBannerRow).find("needs a veterinarian now"), std::string::npos);
  EXPECT_EQ(state_.marks.numbers(), (std::vector<std::string>{"0001", "0002", "0005", "0008"}));
}

// Right (or Enter) steps through the candidates and "none of these", Left back; the
// marks follow each step.
TEST_F(Describe, LeftAndRightStepThroughTheCandidatesAndNoneOfThese) {
  const struct {
    std::vector<int> keys;
    const char* sign;
    const char* detail;
    std::vector<std::string> marks;
  } cases[] = {
      {{}, "diarrhoea", "1 of 2: diarrhoea", {"0001", "0002"}},
      {{key::kRight}, "Diarrhoea with blood", "2 of 2: Diarrhoea with blood", {"0001", "0003"}},
      {{key::kEnter, key::kEnter}, "none of these", "None of the 2 signs found", {"0001"}},
      {{key::kRight, key::kRight, key::kRight}, "diarrhoea", "1 of 2", {"0001", "0002"}},
      {{key::kLeft}, "none of these", "None of the 2", {"0001"}},
      {{key::kLeft, key::kLeft}, "Diarrhoea with blood", "2 of 2", {"0001", "0003"}},
  };
  for (const auto& c : cases) {
    std::vector<int> keys = {key::kDown};
    keys.insert(keys.end(), c.keys.begin(), c.keys.end());
    describe("vomiting, diarrhoea", keys);
    const Screen& w = phrasesWindow();
    EXPECT_EQ(line(w, kFirst + 1).substr(0, 28 + std::string(c.sign).size()),
              phraseLine("diarrhoea", c.sign))
        << c.detail;
    EXPECT_EQ(line(w, kDetail + 1).rfind(c.detail, 0), 0u) << line(w, kDetail + 1);
    EXPECT_EQ(state_.marks.numbers(), c.marks) << c.detail;
  }
}

// Ins adds phrases after the one under the bar (cut at commas as the description is);
// Del drops the one under the bar.
TEST_F(Describe, InsAddsAPhraseAndDelDropsOne) {
  std::vector<int> keys = {key::kIns};
  for (char c : std::string("fever, weight")) keys.push_back(c);
  keys.insert(keys.end(), {key::kEnter, key::kDown, key::kDown, key::kDel});
  describe("vomiting, sneezing", keys);
  const Screen& w = phrasesWindow();
  EXPECT_EQ(line(w, kFirst), phraseLine("vomiting", "Vomiting"));
  EXPECT_EQ(line(w, kFirst + 1), phraseLine("fever", "Fever"));
  EXPECT_EQ(line(w, kFirst + 2), phraseLine("weight", "weight loss"));
  EXPECT_EQ(line(w, kFirst + 3),
            "   >> What it may be: the ailments these signs fit, and how soon");
  EXPECT_EQ(w.at(kFirst + 3, 3).attr, kSymBar) << "the bar stays where the dropped phrase was";
  EXPECT_EQ(state_.marks.numbers(), (std::vector<std::string>{"0001", "0006", "0007"}));
  EXPECT_NE(waitShowing(" One more thing    (Esc to cancel) "), nullptr);
}

TEST_F(Describe, NothingToReadSaysWhatToType) {
  state_.marks.toggle("0004");
  for (const char* typed : {"", " ,;. and "}) {
    backend_.type(typed);
    backend_.keys({key::kEnter, ' '});
    run();
    EXPECT_NE(waitShowing("Type what you have noticed in your own words"), nullptr) << typed;
    EXPECT_EQ(state_.marks.numbers(), std::vector<std::string>{"0004"}) << "marks untouched";
  }
  // Esc at the prompt: nothing read, nothing marked.
  backend_.type("vomiting");
  backend_.keys({key::kEsc});
  run();
  EXPECT_EQ(state_.marks.numbers(), std::vector<std::string>{"0004"});
}

// The last line (or C) opens the ranking of what it may be under the advice how soon,
// in the alert colour when it is now, in either scheme.
TEST_F(Describe, WhatItMayBeShowsTheAdviceOverTheRankingInBothSchemes) {
  const ColourState colour = state_.colours;
  const struct {
    ColourState colours;
    uint8_t alert;
  } schemes[] = {{colour, 0x4F}, {{builtinMonochromeScheme(), true, false}, 0x70}};
  for (const auto& scheme : schemes) {
    SCOPED_TRACE(scheme.colours.monochrome ? "monochrome" : "colour");
    state_.colours = scheme.colours;
    describe("straining, lethargy", {key::kDown, key::kDown, key::kEnter}, {key::kEsc});
    const Screen* ranking = waitShowing(" What it may be ");
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(line(*ranking, 2),
              "NOW, because of: Straining in the litter box. See a veterinarian or an");
    EXPECT_EQ(line(*ranking, 3), "emergency clinic now, at any hour.");
    EXPECT_EQ(ranking->at(2, 3).attr, scheme.alert);
    EXPECT_EQ(line(*ranking, 7).substr(0, 14), "  1/2 Cystitis");
    EXPECT_NE(text(*ranking, kBannerRow).find("needs a veterinarian now"), std::string::npos);
  }
  // A tier that is not now is written in the window's own colour, C opening it too.
  state_.colours = colour;
  describe("fever", {'C'}, {key::kEsc});
  const Screen* ranking = waitShowing(" What it may be ");
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(line(*ranking, 2).substr(0, 36), "SOON, because of: Fever. Book a visi");
  EXPECT_EQ(ranking->at(2, 3).attr, kAilStd);
}

TEST_F(Describe, HelpShowsTheTopicOfTheWindow) {
  std::string topicShown;
  console_.setHelpHandler([&](std::string_view) { topicShown = state_.help.topic(); });
  describe("vomiting", {key::kF1});
  EXPECT_EQ(topicShown, "DESCRIBE");
}

// W writes the summary for the veterinarian into the documents folder, a new file each
// time, and says where; a folder it cannot write in is named with the cure.
TEST_F(Describe, WWritesTheSummaryForTheVetNeverOverAnotherAndNamesAFolderItCannotUse) {
  testing_support::TempDir docs;
  setenv("XDG_DOCUMENTS_DIR", docs.str().c_str(), 1);
  // W in the phrases window, in the ranking, and again in the phrases window.
  describe("straining, lethargy and vomiting", {'W', ' ', 'C', 'W', ' ', key::kEsc, 'W'}, {' '});
  const std::vector<fs::path> files = summaries(docs.path());
  ASSERT_EQ(files.size(), 3u) << "one file each time, none written over";
  EXPECT_EQ(files[0].filename().string().substr(0, 7), "quelor-");
  EXPECT_EQ(files[0].extension(), ".txt");
  EXPECT_NE(waitShowing("Written to " + files[0].string().substr(0, 40)), nullptr);
  const std::string summary = read(files[0]);
  for (const char* part :
       {"What the owner noticed, in their own words:", "\"straining, lethargy and vomiting\"",
        "Straining in the litter box (sign 0008): now", "from \"straining\"",
        "NOW, because of: Straining in the litter box.", "What it may be, the most likely first:",
        "  1. Gastritis", "  3. Cystitis", "explains 1 of 3 signs (codes 1 - -)",
        "1 = almost always occurs", "This is not a diagnosis."})
    EXPECT_NE(summary.find(part), std::string::npos) << part << "\n" << summary;
  EXPECT_EQ(read(files[1]).substr(summary.find('\n')), summary.substr(summary.find('\n')))
      << "the ranking's W writes the same notes";

  setenv("XDG_DOCUMENTS_DIR", "/nonexistent/quelor-docs", 1);
  describe("vomiting", {'W'}, {' '});
  EXPECT_NE(waitShowing("Could not write the notes in /nonexistent/quelor-docs"), nullptr);
  EXPECT_NE(waitShowing("set XDG_DOCUMENTS_DIR to a folder"), nullptr);
}

// A sign chosen and then deleted by another program is left out of the ranking, the
// owner told, and its phrase no longer keeps it.
TEST_F(Describe, ASignDeletedMeanwhileIsLeftOutAndTheOwnerTold) {
  backend_.type("vomiting, sneezing");
  backend_.keys({key::kEnter});
  // Sneezing (record 5) goes while the window is open.
  console_.setHelpHandler([&](std::string_view) {
    std::fstream dbf((dir_ / "SYMPTOMS.DBF").string(),
                     std::ios::in | std::ios::out | std::ios::binary);
    unsigned char header[12];
    dbf.read(reinterpret_cast<char*>(header), sizeof header);
    dbf.seekp((header[8] | header[9] << 8) + 4 * (header[10] | header[11] << 8));
    dbf.put('*');
  });
  backend_.keys({key::kF1, 'C', ' ', key::kEsc, key::kEsc});
  run();
  EXPECT_NE(waitShowing("1 marked sign is no longer in the knowledge base"), nullptr);
  EXPECT_EQ(state_.marks.numbers(), std::vector<std::string>{"0001"});
  EXPECT_EQ(line(phrasesWindow(), kFirst + 1), phraseLine("sneezing", "none of these"));
}

}  // namespace
}  // namespace ql
