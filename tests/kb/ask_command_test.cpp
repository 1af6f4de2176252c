// quelor-kb ask: the owner's words read as signs and ranked from the command line, and
// the summary for the veterinarian with the file it goes to.
#include "kb/ask_command.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "kb/kb_check.h"
#include "kb/summary_file.h"
#include "kb_test_support.h"

namespace ql::kb {
namespace {

using test::buildSample;
using test::ScratchDir;
namespace fs = std::filesystem;

struct Answer {
  int status = 0;
  std::string out, err;
};

Answer ask(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  Answer r;
  r.status = runAskCommand(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Every file of `dir` with its bytes.
std::map<std::string, std::string> filesOf(const fs::path& dir) {
  std::map<std::string, std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    out[e.path().filename().string()] = test::readFile(e.path());
  return out;
}

class AskCommand : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(buildSample(kb_), ""); }
  ScratchDir dir_;
  std::string kb_ = dir_.str("kb");
};

// The JSON answer: each phrase with its sign (or null) and candidates, the first ten
// ailments with score and how many signs each explains, the tier and its reason.
TEST_F(AskCommand, JsonHasThePhrasesTheAilmentsAndTheTier) {
  const Answer r = ask({kb_, "--json", "sneezing and coughing, caf\xC3\xA9, zzzz"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* part : {
           "{\"phrases\": [",
           "{\"text\": \"sneezing\", \"sign\": {\"number\": \"0008\", \"description\": "
           "\"Sneezing\"}, \"candidates\": [{\"number\": \"0008\", \"description\": "
           "\"Sneezing\", \"score\": 1.000}]}",
           "{\"text\": \"coughing\", \"sign\": {\"number\": \"0006\"",
           "\"sign\": {\"number\": \"0007\", \"description\": \"Caf\xC3\xA9-au-lait patches\"}",
           "{\"text\": \"zzzz\", \"sign\": null, \"candidates\": []}",
           "\"ailments\": [\n  {\"number\": \"0101\", \"description\": \"Feline flu\", \"score\": ",
           "\"explains\": 2, \"share\": ",
           "\"tier\": \"now\",\n \"reason\": \"because of: Coughing\"",
       })
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
}

TEST_F(AskCommand, SignsByNumberAreRankedWithoutPhrasesAndAGoneSignIsNamed) {
  const Answer r = ask({kb_, "--signs", "0008,0006,0099", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("{\"phrases\": [],", 0), 0u) << r.out;
  EXPECT_NE(r.out.find("\"gone\": [\"0099\"]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"number\": \"0101\", \"description\": \"Feline flu\""), std::string::npos);

  const Answer plain = ask({kb_, "--signs=0008"});
  EXPECT_EQ(plain.status, 0);
  EXPECT_NE(plain.out.find("  1. 0101 Feline flu  score "), std::string::npos) << plain.out;
  EXPECT_NE(plain.out.find("How soon: soon, because it may be: Feline flu"), std::string::npos)
      << "raised from watch by the likely ailment:\n"
      << plain.out;
}

// Text that reads as nothing, far too much, or words nothing has: a clear answer, never
// a failure, and no file of the knowledge base changes.
TEST_F(AskCommand, BadInputGetsAClearAnswerAndChangesNoFile) {
  const std::map<std::string, std::string> before = filesOf(kb_);
  std::string longPhrase, manyPhrases;
  for (int i = 0; i < 500; ++i) longPhrase += "coughing ";
  for (int i = 0; i < 60; ++i) manyPhrases += "sneezing, ";
  const struct {
    std::string text;
    const char* says;
  } cases[] = {
      {"", "No words to read"},
      {" ,;. and but ", "No words to read"},
      {longPhrase, "-> 0006 Coughing"},
      {manyPhrases, "(10 more phrases not read: at most 50 are)"},
      {"zzzz, qqqq", "\"zzzz\" -> not found"},
      {"zzzz, qqqq", "No sign was found, so nothing to rank."},
      {"\xFF\xFE not utf-8 \xC3", "Phrases:"},
  };
  for (const auto& c : cases) {
    const Answer r = ask({kb_, c.text});
    EXPECT_EQ(r.status, 0) << c.says;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.says << "\n" << r.out.substr(0, 400);
  }
  EXPECT_EQ(ask({kb_, "--text", "sneezing"}).status, 0);
  // Every sign chosen: every ailment ranked.
  const Answer all = ask({kb_, "--signs", "0001,0002,0003,0004,0005,0006,0007,0008"});
  EXPECT_EQ(all.status, 0);
  EXPECT_NE(all.out.find("  3. "), std::string::npos) << all.out;
  EXPECT_EQ(filesOf(kb_), before);
}

// A sign the tiers leave out counts as soon, and the check names it.
TEST(AskTiers, ASignWithoutATierCountsAsSoonAndTheCheckSaysSo) {
  ScratchDir dir;
  test::copySample(dir.path() / "src");
  const fs::path tiers = dir.path() / "src" / "sign_tiers.tsv";
  std::string text = test::readFile(tiers);
  text.erase(text.find("0006\t"), text.find('\n', text.find("0006\t")) - text.find("0006\t") + 1);
  test::writeFile(tiers, text);
  ASSERT_EQ(buildSample(dir.str("kb"), dir.str("src")), "");
  const Answer r = ask({dir.str("kb"), "--json", "coughing"});
  EXPECT_NE(r.out.find("\"signs\": [{\"number\": \"0006\", \"description\": \"Coughing\", "
                       "\"tier\": \"soon\"}]"),
            std::string::npos)
      << r.out;
  EXPECT_NE(checkKnowledgeBase(dir.str("kb")).message().find("symptom 0006 has no tier"),
            std::string::npos);
}

TEST_F(AskCommand, UsageErrorsAndAKnowledgeBaseThatCannotBeRead) {
  const struct {
    std::vector<std::string> args;
    int status;
    const char* says;
  } cases[] = {
      {{}, 2, "usage: quelor-kb ask DIR"},
      {{kb_}, 2, "usage:"},
      {{kb_, "--frobnicate", "x"}, 2, "usage:"},
      {{kb_, "--signs"}, 2, "usage:"},
      {{kb_, "--signs", "0001", "also text"}, 2, "usage:"},
      {{dir_.str("nowhere"), "sneezing"}, 1, "no such directory"},
  };
  for (const auto& c : cases) {
    const Answer r = ask(c.args);
    EXPECT_EQ(r.status, c.status) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  // A damaged index of the links is reported, not answered around.
  test::writeFile(fs::path(kb_) / "XSO.NTX", std::string(1024, '\xff'));
  const Answer damaged = ask({kb_, "sneezing"});
  EXPECT_EQ(damaged.status, 1);
  EXPECT_NE(damaged.err.find("XSO"), std::string::npos) << damaged.err;
  EXPECT_EQ(damaged.out, "");
}

TEST_F(AskCommand, TextPrintsTheSummaryForTheVeterinarian) {
  const Answer r = ask({kb_, "--text", "sneezing, coughing"});
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* part : {"Que-Lor: notes to take to the veterinarian\nWritten on ",
                           "What the owner noticed, in their own words:\n  \"sneezing, coughing\"",
                           "  1. Sneezing (sign 0008): watch\n       from \"sneezing\"",
                           "  2. Coughing (sign 0006): now",
                           "How soon:\n  NOW, because of: Coughing. See a veterinarian",
                           "  1. Feline flu\n       explains 2 of 2 signs (codes 1 1)",
                           "  2. Gastritis\n       explains 1 of 2 signs (codes - 3)",
                           "usually also, not reported: Vomiting; Loss of appetite",
                           "1 = almost always occurs", "This is not a diagnosis."})
    EXPECT_NE(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  std::istringstream lines(r.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 76u) << line;
}

// The documents folder: the environment's, else the user's user-dirs.dirs when that
// folder exists, else the home folder.
TEST(SummaryFile, TheDocumentsFolderComesFromTheEnvironmentTheUserDirsOrHome) {
  ScratchDir dir;
  const fs::path home = dir.path() / "home";
  fs::create_directories(home / ".config");
  fs::create_directories(home / "Dokumente");
  test::writeFile(home / ".config" / "user-dirs.dirs",
                  "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                  "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
  const struct {
    std::map<std::string, std::string> env;
    std::string folder;
  } cases[] = {
      {{{"XDG_DOCUMENTS_DIR", "/srv/docs"}, {"HOME", home.string()}}, "/srv/docs"},
      {{{"HOME", home.string()}}, (home / "Dokumente").string()},
      {{{"HOME", home.string()}, {"XDG_CONFIG_HOME", dir.str("elsewhere")}}, home.string()},
      {{{"HOME", dir.str("nohome")}}, dir.str("nohome")},
      {{}, ""},
  };
  for (const auto& c : cases) {
    const EnvironmentLookup env = [&](std::string_view name) -> std::optional<std::string> {
      const auto it = c.env.find(std::string(name));
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(documentsFolder(env), c.folder);
  }
}

TEST(SummaryFile, NamedByTheMinuteNeverWrittenOverAndAFolderItCannotWriteInSaysWhy) {
  ScratchDir dir;
  std::tm when{};
  when.tm_year = 125;
  when.tm_mon = 2;
  when.tm_mday = 4;
  when.tm_hour = 9;
  when.tm_min = 5;
  const SummaryFile first = writeSummaryFile(dir.str(), when, "first\n");
  const SummaryFile second = writeSummaryFile(dir.str(), when, "second\n");
  ASSERT_EQ(first.error, "");
  ASSERT_EQ(second.error, "");
  EXPECT_EQ(first.path, dir.str() + "/quelor-2025-03-04-0905.txt");
  EXPECT_EQ(second.path, dir.str() + "/quelor-2025-03-04-0905-2.txt");
  EXPECT_EQ(test::readFile(first.path), "first\n");
  EXPECT_EQ(test::readFile(second.path), "second\n");

  const SummaryFile nowhere = writeSummaryFile(dir.str("missing"), when, "x");
  EXPECT_EQ(nowhere.path, "");
  EXPECT_EQ(nowhere.error, "No such file or directory");
  EXPECT_NE(writeSummaryFile("", when, "x").error, "");
}

}  // namespace
}  // namespace ql::kb
