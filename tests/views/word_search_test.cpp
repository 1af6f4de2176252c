// Finding entries by any of their words: the search itself, and the prompt and window
// of the key "/" in the lists.
#include "kb/word_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <tuple>

#include "kb/kb_tool.h"
#include "kb/word_index.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"
#include "tests/views/views_fixture.h"

namespace ql {
namespace {

using namespace testing;

class WordSearch : public Views {
 protected:
  std::vector<std::string> found(const Catalogue& side, std::string_view typed) {
    std::vector<std::string> out;
    kb::WordMatches matches;
    EXPECT_TRUE(kb::findByWords(tables(), side.table, kb::typedWords(typed), matches).ok());
    for (size_t i = 0; i < matches.size(); ++i) out.push_back(matches[i].description);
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

TEST_F(WordSearch, FindsEveryEntryWithAllTheWordsAtTheStartOfAWordBestFirst) {
  struct Case {
    const Catalogue& side;
    const char* typed;
    std::vector<std::string> found;
  } cases[] = {
      {symptomSide(), "diarrh", {"diarrhoea", "Diarrhoea with blood"}},  // letter case aside
      {symptomSide(), "BLOOD", {"Diarrhoea with blood"}},
      {symptomSide(), "with diar", {"Diarrhoea with blood"}},  // the words in any order
      {symptomSide(), "  with,  diar!! ", {"Diarrhoea with blood"}},
      {symptomSide(), "oea", {}},  // only the start of a word counts
      {symptomSide(), "diarrhoea vomiting", {}},
      // Beginning with the word first, then by where the word stands, then by name.
      {symptomSide(),
       "l",
       {"Lethargy", "No links at all", "weight loss", "Straining in the litter box"}},
      {ailmentSide(), "flu", {"Feline flu"}},
      {ailmentSide(), "b", {"Hairball blockage"}},
  };
  for (const auto& c : cases) EXPECT_EQ(found(c.side, c.typed), c.found) << c.typed;
}

TEST_F(WordSearch, WithoutTheWordIndexTheDescriptionsThemselvesGiveTheSameAnswers) {
  const char* queries[] = {"diarrh", "l", "in the", "s", "feline", "zzz", "a"};
  std::vector<std::vector<std::string>> indexed;
  for (const char* q : queries) indexed.push_back(found(symptomSide(), q));
  ASSERT_TRUE(tables().selectAlias("WORDS")) << "the knowledge base has its word index";
  tables().closeCurrent();
  for (size_t i = 0; i < std::size(queries); ++i)
    EXPECT_EQ(found(symptomSide(), queries[i]), indexed[i]) << queries[i];
}

TEST_F(WordSearch, ARecordAnotherProgramDeletedIsNoMatch) {
  // The deletion mark written into the file in place, as another xBase program does.
  std::fstream dbf((dir_ / "SYMPTOMS.DBF").string(),
                   std::ios::in | std::ios::out | std::ios::binary);
  unsigned char header[12];
  dbf.read(reinterpret_cast<char*>(header), sizeof header);
  const long headerLength = header[8] | header[9] << 8, recordLength = header[10] | header[11] << 8;
  dbf.seekp(headerLength + 4 * recordLength);  // record 5: Sneezing
  dbf.put('*');
  dbf.close();
  EXPECT_EQ(found(symptomSide(), "sneez"), std::vector<std::string>{});
  EXPECT_EQ(found(symptomSide(), "s"), std::vector<std::string>{"Straining in the litter box"});
}

TEST_F(WordSearch, EnterOnAMatchPutsTheListsBarOnIt) {
  const Screen& list = afterKeys({'/'}, "blood", {key::kEnter, key::kEnter});
  EXPECT_TRUE(shownAtSomeWait(" Find by words    (Esc to cancel) "));
  EXPECT_TRUE(shownAtSomeWait(" 1 symptom with \"blood\" "));
  EXPECT_EQ(barRow(list), 4);
  EXPECT_EQ(line(list, 4), flagged("Diarrhoea with blood"));
}

TEST_F(WordSearch, TheWindowListsTheMatchesBestFirstWithTheirNumberInItsTitle) {
  backend_.keys({'/'});
  backend_.type("L");
  backend_.keys({key::kEnter, key::kEsc, key::kEsc});
  ViewContext view = app_->views();
  showSymptomList(view);
  const auto& w = backend_.screensAtWaits();
  const Screen& results = w[w.size() - 2];
  EXPECT_NE(text(results, 3).find(" 4 symptoms with \"L\" "), std::string::npos);
  EXPECT_EQ(text(results, 4, 5, 30), "Lethargy                  ");
  EXPECT_EQ(text(results, 5, 5, 30), "No links at all           ");
  EXPECT_EQ(text(results, 7, 5, 68).substr(0, 27), "Straining in the litter box");
  EXPECT_EQ(results.at(7, 67).ch, '!') << "an emergency sign shows as in the list";
  // Esc went back to the list where it was.
  EXPECT_EQ(barRow(w.back()), 3);
}

// Space marks or unmarks the highlighted sign where it was found and the window stays
// open for the next; C from there compares the marks.
TEST_F(WordSearch, SpaceMarksASignInTheResultsAndCComparesFromThere) {
  const Screen& list = afterKeys(
      {'/'}, "diarrh", {key::kEnter, ' ', key::kDown, ' ', ' ', ' ', 'C', key::kEsc, key::kEsc});
  const auto& w = backend_.screensAtWaits();
  const Screen* results = nullptr;
  const Screen* ranking = nullptr;
  for (const Screen& s : w) {
    if (screenText(s).find(" 2 symptoms with \"diarrh\" ") != std::string::npos) results = &s;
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

TEST_F(WordSearch, NoMatchOrNoWordsSaysSoAndTheListStaysWhereItWas) {
  struct Case {
    std::string typed;
    const char* message;
  } cases[] = {
      {"vomiting fever", "No symptom has all of the words \"vomiting fever\"."},
      {"   ", "Type one or more words, of letters or digits, to look for."},
      {" .,;- !? ", "Type one or more words, of letters or digits, to look for."},
      {"\xC3\xA9\xC3\xA8\xF0\x9F\x90\x88", "No symptom has all of the words"},  // 8 bytes of UTF-8
      {std::string(3000, 'x'), "No symptom has all of the words"},              // a long paste
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed.substr(0, 20));
    const Screen& list = afterKeys({key::kDown, key::kDown, '/'}, c.typed, {key::kEnter, ' '});
    EXPECT_TRUE(shownAtSomeWait(c.message));
    EXPECT_EQ(barRow(list), 5) << "still on Fever";
    EXPECT_EQ(backend_.keysLeft(), 0u);
  }
}

TEST_F(WordSearch, F1ShowsTheSearchsOwnTopicInThePromptAndInTheWindow) {
  afterKeys({'/', key::kF1, ' '}, "fever", {key::kEnter, key::kF1, ' ', key::kEsc});
  size_t topics = 0;
  for (const Screen& s : backend_.screensAtWaits())
    topics += screenText(s).find("Topic WORDFIND line one.") != std::string::npos;
  EXPECT_EQ(topics, 2u);
}

// Many matches, on the shipped knowledge base: only the best are put in order at once,
// the rest when first asked for, so the answer must not depend on the order in which
// its places are read; and the index and the reading of every description agree.
TEST(WordSearchMany, TheOrderIsTheSameHoweverTheMatchesAreReadAndWithoutTheIndex) {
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

  auto inOrder = [&](const char* typed) {
    kb::WordMatches m;
    EXPECT_TRUE(kb::findByWords(db, kb::kSymptomCatalogue, kb::typedWords(typed), m).ok());
    std::vector<std::string> all;
    for (size_t i = 0; i < m.size(); ++i) all.push_back(m[i].description);
    return all;
  };
  auto lastFirst = [&](const char* typed) {
    kb::WordMatches m;
    EXPECT_TRUE(kb::findByWords(db, kb::kSymptomCatalogue, kb::typedWords(typed), m).ok());
    std::vector<std::string> all(m.size());
    for (size_t i = m.size(); i-- > 0;) all[i] = m[i].description;
    return all;
  };
  const char* queries[] = {"s", "b", "urine", "eyes disch"};
  std::vector<std::vector<std::string>> indexed;
  for (const char* q : queries) {
    indexed.push_back(inOrder(q));
    EXPECT_EQ(lastFirst(q), indexed.back()) << q;
  }
  EXPECT_GT(indexed[0].size(), kb::WordMatches::kOrderedAtOnce) << "more than are ordered at once";
  // Best first all the way down: a description that begins with the first word, then
  // by where the words stand, then alphabetically.
  for (size_t q = 0; q < std::size(queries); ++q) {
    const std::vector<std::string> typed = kb::typedWords(queries[q]);
    auto rank = [&](const std::string& description) {
      const std::vector<kb::WordAt> words = kb::wordsIn(description);
      int first = -1, total = 0;
      for (size_t t = 0; t < typed.size(); ++t) {
        int at = 0;
        while (words[static_cast<size_t>(at)].word.rfind(typed[t], 0) != 0) ++at;
        if (t == 0) first = at;
        total += at;
      }
      return std::make_tuple(first != 0, first, total, upperCase(description));
    };
    EXPECT_TRUE(std::is_sorted(
        indexed[q].begin(), indexed[q].end(),
        [&](const std::string& a, const std::string& b) { return rank(a) < rank(b); }))
        << queries[q];
  }

  ASSERT_TRUE(db.selectAlias("WORDS"));
  db.closeCurrent();
  for (size_t i = 0; i < std::size(queries); ++i)
    EXPECT_EQ(inOrder(queries[i]), indexed[i]) << queries[i];
}

}  // namespace
}  // namespace ql
