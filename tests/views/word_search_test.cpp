// Finding entries by an owner's words: the search itself, and the prompt and window of
// the key "/" in the lists.
#include "kb/word_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "kb/kb_tool.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"
#include "tests/views/views_fixture.h"

namespace ql {
namespace {

using namespace testing;

class WordSearchWindow : public Views {
 protected:
  std::vector<std::string> found(const Catalogue& side, std::string_view typed) {
    std::vector<std::string> out;
    kb::WordSearch search(tables());
    kb::WordSearchAnswer answer;
    EXPECT_TRUE(search.find(side.table, typed, answer).ok());
    for (const kb::WordMatch& m : answer.matches) out.push_back(m.description);
    return out;
  }
  // Runs the symptom list: the keys, then Esc to leave it.
  const Screen& afterKeys(std::initializer_list<int> keys, std::string_view typed = {},
                          std::initializer_list<int> then = {}) {
    backend_.keys(keys);
    backend_.type(typed);
    backend_.keys(then);
    backend_.keys({key::kEsc});
    ViewContext view = app_->views();
    showSymptomList(view);
    const auto& w = backend_.screensAtWaits();
    return w[w.size() - 1];  // the list, as it waited for the Esc
  }
  bool shownAtSomeWait(std::string_view text) {
    for (const Screen& s : backend_.screensAtWaits())
      if (screenText(s).find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(WordSearchWindow, FindsTheEntriesSharingMostOfWhatTheWordsMeanBestFirst) {
  struct Case {
    const Catalogue& side;
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      // Spellings, letter case and stems meet; the entry the words cover most comes first.
      {symptomSide(), "DIARRHEA", {"diarrhoea", "Diarrhoea with blood"}},
      {symptomSide(), "bloody diarrhoea", {"Diarrhoea with blood", "diarrhoea"}},
      // The owner lexicon, and fillers that carry no weight.
      {symptomSide(), "my cat keeps throwing up", {"Vomiting"}},
      {symptomSide(), "so tired and skinny", {"weight loss", "Lethargy"}},  // two words weigh more
      // A word being typed, a typo, a word the entries do not hold.
      {symptomSide(), "diarr", {"diarrhoea", "Diarrhoea with blood"}},
      {symptomSide(), "lethagry", {"Lethargy"}},
      {symptomSide(), "sneezing zzyzx", {"Sneezing"}},
      {symptomSide(), "zzyzx", {}},
      {symptomSide(), "my cat", {}},
      // Each word counts: two signs in one phrase find both, alphabetically when equal.
      {symptomSide(), "vomiting fever", {"Fever", "Vomiting"}},
      {ailmentSide(), "flu", {"Feline flu"}},
      {ailmentSide(), "hairballs", {"Hairball blockage"}},
  };
  for (const auto& c : cases) EXPECT_EQ(found(c.side, c.typed), c.found) << c.typed;
}

TEST_F(WordSearchWindow, SaysHowEachWordWasRead) {
  kb::WordSearch search(tables());
  kb::WordSearchAnswer answer;
  ASSERT_TRUE(
      search.find(kb::kSymptomCatalogue, "my cat is lethagry, throwing up qqqqq", answer).ok());
  EXPECT_EQ(answer.correctionNote(), "showing results for: lethargy");
  EXPECT_EQ(answer.unknownWords(), "is qqqqq");
  ASSERT_EQ(answer.matches.size(), 2u);
  EXPECT_EQ(answer.matches[0].share, answer.matches[1].share) << "both as rare, each half";
  EXPECT_NEAR(answer.matches[0].share, 0.5, 1e-9);
}

TEST_F(WordSearchWindow, WithoutTheWordIndexTheDescriptionsThemselvesGiveTheSameAnswers) {
  const char* queries[] = {"diarrh", "lethagry", "throwing up in the litter", "s", "feline",
                           "zzz",    "a"};
  std::vector<std::vector<std::string>> indexed;
  for (const char* q : queries) indexed.push_back(found(symptomSide(), q));
  ASSERT_TRUE(tables().selectAlias("WORDS")) << "the knowledge base has its word index";
  tables().closeCurrent();
  for (size_t i = 0; i < std::size(queries); ++i)
    EXPECT_EQ(found(symptomSide(), queries[i]), indexed[i]) << queries[i];
}

TEST_F(WordSearchWindow, ARecordAnotherProgramDeletedIsNoMatch) {
  // The deletion mark written into the file in place, as another xBase program does.
  std::fstream dbf((dir_ / "SYMPTOMS.DBF").string(),
                   std::ios::in | std::ios::out | std::ios::binary);
  unsigned char header[12];
  dbf.read(reinterpret_cast<char*>(header), sizeof header);
  const long headerLength = header[8] | header[9] << 8, recordLength = header[10] | header[11] << 8;
  dbf.seekp(headerLength + 4 * recordLength);  // record 5: Sneezing
  dbf.put('*');
  dbf.close();
  EXPECT_EQ(found(symptomSide(), "sneezing"), std::vector<std::string>{});
  EXPECT_EQ(found(symptomSide(), "sneezing straining"),
            std::vector<std::string>{"Straining in the litter box"});
}

TEST_F(WordSearchWindow, EnterOnAMatchPutsTheListsBarOnIt) {
  const Screen& list = afterKeys({'/'}, "blood", {key::kEnter, key::kEnter});
  EXPECT_TRUE(shownAtSomeWait(" Find by words    (Esc to cancel) "));
  EXPECT_TRUE(shownAtSomeWait(" 1 symptom for \"blood\" "));
  EXPECT_EQ(barRow(list), 4);
  EXPECT_EQ(line(list, 4), flagged("Diarrhoea with blood"));
}

TEST_F(WordSearchWindow, TheWindowListsTheMatchesBestFirstWithTheirNumberInItsTitle) {
  backend_.keys({'/'});
  backend_.type("diarhea straining");
  backend_.keys({key::kEnter, key::kEsc, key::kEsc});
  ViewContext view = app_->views();
  showSymptomList(view);
  const auto& w = backend_.screensAtWaits();
  const Screen& results = w[w.size() - 2];
  // The typed words give way in a title too long for the frame; the correction does not.
  EXPECT_NE(
      text(results, 3).find(" 3 symptoms for \"diarhea strain\" (showing results for: diarrhoea) "),
      std::string::npos)
      << "[" << text(results, 3) << "]";
  EXPECT_EQ(text(results, 4, 5, 30), "Straining in the litter bo");
  EXPECT_EQ(results.at(4, 67).ch, '!') << "an emergency sign shows as in the list";
  EXPECT_EQ(text(results, 5, 5, 30), "diarrhoea                 ");
  EXPECT_EQ(text(results, 6, 5, 30), "Diarrhoea with blood      ");
  // Esc went back to the list where it was.
  EXPECT_EQ(barRow(w.back()), 3);
}

// Space marks or unmarks the highlighted sign where it was found and the window stays
// open for the next; C from there compares the marks.
TEST_F(WordSearchWindow, SpaceMarksASignInTheResultsAndCComparesFromThere) {
  const Screen& list = afterKeys(
      {'/'}, "diarrhoea", {key::kEnter, ' ', key::kDown, ' ', ' ', ' ', 'C', key::kEsc, key::kEsc});
  const auto& w = backend_.screensAtWaits();
  const Screen* results = nullptr;
  const Screen* ranking = nullptr;
  for (const Screen& s : w) {
    if (screenText(s).find(" 2 symptoms for \"diarrhoea\" ") != std::string::npos) results = &s;
    if (!ranking && screenText(s).find(" What it may be ") != std::string::npos) ranking = &s;
  }
  ASSERT_NE(results, nullptr);
  ASSERT_NE(ranking, nullptr);
  // The last wait of the results: both marked, the window still open on the second.
  EXPECT_EQ(text(*results, 4, 5, 67), signLine("diarrhoea", true, false) + std::string(1, ' '));
  EXPECT_EQ(results->at(5, 66).ch, 0xFB) << "the check mark";
  EXPECT_EQ(results->at(5, 67).ch, '!');
  EXPECT_EQ(state_.marks.numbers(), (std::vector<std::string>{"0002", "0003"}));
  EXPECT_NE(screenText(*ranking).find("Diarrhoea with blood"), std::string::npos);
  EXPECT_NE(screenText(*results).find("Space=Mark"), std::string::npos) << "the footer says so";
  EXPECT_EQ(barRow(list), 3) << "Esc went back to the list where it was";
}

TEST_F(WordSearchWindow, NoMatchOrNoWordsSaysSoAndTheListStaysWhereItWas) {
  struct Case {
    std::string typed;
    const char* message;
  } cases[] = {
      {"qqqqq", "No symptom matches \"qqqqq\"."},
      {"my cat", "No symptom matches \"my cat\"."},
      {"   ", "Type one or more words, of letters or digits, to look for."},
      {" .,;- !? ", "Type one or more words, of letters or digits, to look for."},
      {"\xC3\xA9\xC3\xA8\xF0\x9F\x90\x88", "No symptom matches"},  // 8 bytes of UTF-8
      {std::string(3000, 'x'), "No symptom matches"},              // a long paste
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 20));
    const Screen& list = afterKeys({key::kDown, key::kDown, '/'}, c.typed, {key::kEnter, ' '});
    EXPECT_TRUE(shownAtSomeWait(c.message));
    EXPECT_EQ(barRow(list), 5) << "still on Fever";
    EXPECT_EQ(backend_.keysLeft(), 0u);
  }
}

TEST_F(WordSearchWindow, F1ShowsTheSearchsOwnTopicInThePromptAndInTheWindow) {
  afterKeys({'/', key::kF1, ' '}, "fever", {key::kEnter, key::kF1, ' ', key::kEsc});
  size_t topics = 0;
  for (const Screen& s : backend_.screensAtWaits())
    topics += screenText(s).find("Topic WORDFIND line one.") != std::string::npos;
  EXPECT_EQ(topics, 2u);
}

// On the shipped knowledge base: the owner's words of the hard cases land on their
// sign first, the answer is best first all the way down, and the word index and the
// reading of every description agree.
TEST(WordSearchShipped, OwnersWordsLandOnTheirSignAndTheIndexChangesNothing) {
  const testing_support::TempDir dir;
  std::istringstream in;
  std::ostringstream out, err;
  ASSERT_EQ(kb::runKbTool({"build", std::string(QUELOR_SOURCE_DIR) + "/data", dir.str("kb")}, in,
                          out, err),
            0)
      << err.str();
  db::Database db(dir.str("kb"));
  db.selectFree();
  ASSERT_TRUE(db.use("SYMPTOMS", true).ok());
  db.selectFree();
  ASSERT_TRUE(db.use("WORDS", true).ok() && db.currentArea()->setIndexes({"WORDS"}).ok());
  kb::WordSearch search(db);
  ASSERT_EQ(search.lexiconTrouble(), "");

  auto answer = [&](const char* typed) {
    kb::WordSearchAnswer a;
    EXPECT_TRUE(search.find(kb::kSymptomCatalogue, typed, a).ok());
    std::vector<std::pair<std::string, double>> all;
    for (const kb::WordMatch& m : a.matches) all.emplace_back(m.description, m.score);
    return all;
  };
  struct Case {
    const char* typed;
    const char* first;  // the sign's description begins so
  } cases[] = {
      {"pee blood", "Urine: blood"},
      {"throwing up", "Vomiting"},
      {"diarhea", "Diarrhea"},
      {"grey gums", "Gums or tongue: blue or gray"},
      {"walking drunk", "Walking: wobbly"},
      {"huge pee clumps", "Urine: large amounts"},
      {"siezure", "Seizures"},
  };
  for (const Case& c : cases) {
    const auto found = answer(c.typed);
    ASSERT_FALSE(found.empty()) << c.typed;
    EXPECT_EQ(found[0].first.rfind(c.first, 0), 0u) << c.typed << ": " << found[0].first;
  }
  const char* queries[] = {"s", "urine", "eyes discharge", "lost weight", "my cat is off his food"};
  std::vector<std::vector<std::pair<std::string, double>>> indexed;
  for (const char* q : queries) {
    indexed.push_back(answer(q));
    EXPECT_TRUE(std::is_sorted(indexed.back().begin(), indexed.back().end(),
                               [](const auto& a, const auto& b) { return a.second > b.second; }))
        << q;
  }
  ASSERT_TRUE(db.selectAlias("WORDS"));
  db.closeCurrent();
  for (size_t i = 0; i < std::size(queries); ++i)
    EXPECT_EQ(answer(queries[i]), indexed[i]) << queries[i];
}

}  // namespace
}  // namespace ql
