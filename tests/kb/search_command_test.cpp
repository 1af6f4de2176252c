// quelor-kb search: the word search of "/" from the command line, on a small knowledge
// base with an owner lexicon of its own.
#include "kb/search_command.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kb_test_support.h"

namespace ql::kb {
namespace {

using test::ScratchDir;
namespace fs = std::filesystem;

struct Answer {
  int status = 0;
  std::string out, err;
};

Answer search(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Answer r;
  r.status = runSearchCommand(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

class SearchCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    test::copySample(dir_.path() / "src");
    test::writeFile(dir_.path() / "src" / "lexicon.tsv",
                    "my\t-\ncat\t-\nthrowing up\tvomiting\nsnotty\tsneezing | coughing\n");
    ASSERT_EQ(test::buildSample(kb_, dir_.str("src")), "");
  }
  ScratchDir dir_;
  std::string kb_ = dir_.str("kb");
};

TEST_F(SearchCommand, JsonListsTheMatchesBestFirstWithWhatEachMatched) {
  const Answer r = search({kb_, "--json", "my", "cat", "is", "throwing", "up,", "snotty"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Vomiting has a rarer word than either sign "snotty" may mean; both of those follow.
  const size_t vomiting = r.out.find(
      "{\"number\": \"0001\", \"description\": \"Vomiting\", "
      "\"score\": ");
  const size_t coughing = r.out.find("\"number\": \"0006\"");
  const size_t sneezing = r.out.find("\"number\": \"0008\"");
  ASSERT_NE(vomiting, std::string::npos) << r.out;
  EXPECT_NE(coughing, std::string::npos) << r.out;
  EXPECT_NE(sneezing, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"matched\": [{\"typed\": \"throwing up\", \"as\": \"vomiting\", "
                       "\"how\": \"owner's word\"}]"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.front(), '[');
  EXPECT_EQ(r.out.substr(r.out.size() - 2), "]\n");
}

TEST_F(SearchCommand, PlainSaysHowEachWordWasReadAndWhatATypoWasTakenFor) {
  Answer r = search({kb_, "lethagry", "caf\xC3\xA9", "zzzz"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Equal scores (one entry each has the word): the entry the words cover most first.
  EXPECT_EQ(r.out,
            "words: lethagry -> lethargy (corrected); cafe (word); zzzz (not known)\n"
            "showing results for: lethargy\n"
            "0004  Lethargy  score 2.197  matched: lethagry\n"
            "0007  Caf\xC3\xA9-au-lait patches  score 2.197  matched: cafe\n");
  r = search({kb_, "--ailments", "hairballs"});
  EXPECT_NE(r.out.find("0103  Hairball blockage"), std::string::npos) << r.out;
  r = search({kb_, "--json", "zzzz"});
  EXPECT_EQ(r.out, "[]\n");
}

TEST_F(SearchCommand, WithoutTheLexiconTheWordsAloneAreReadAndItSaysWhy) {
  fs::remove(fs::path(kb_) / "LEXICON.DBF");
  const Answer r = search({kb_, "throwing", "up", "vomiting"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("LEXICON.DBF is missing"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("0001  Vomiting"), std::string::npos) << r.out;
}

TEST_F(SearchCommand, UsageAndMissingDirectory) {
  EXPECT_EQ(search({}).status, 2);
  EXPECT_EQ(search({kb_}).status, 2);
  EXPECT_EQ(search({kb_, "--bogus", "x"}).status, 2);
  const Answer r = search({dir_.str("none"), "x"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("no such directory"), std::string::npos);
}

}  // namespace
}  // namespace ql::kb
