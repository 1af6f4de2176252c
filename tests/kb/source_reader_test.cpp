#include "kb/source_reader.h"

#include <gtest/gtest.h>

#include "kb_test_support.h"

namespace ql::kb {
namespace {

using namespace test;

TEST(KbSourceReader, ReadsTheSampleConvertedAndComplete) {
  KbSource kb;
  const db::Status result = readSources(samplePath(), kb);
  const std::string error = result.message();
  ASSERT_TRUE(result.ok()) << error;
  EXPECT_EQ(kb.symptoms.size(), 8u);
  EXPECT_EQ(kb.ailments.size(), 3u);
  EXPECT_EQ(kb.links.size(), 18u);
  EXPECT_EQ(kb.urgent, (std::vector<std::string>{"0003", "0006"}));
  ASSERT_EQ(kb.help.size(), 14u);
  EXPECT_EQ(kb.symptoms[6].desc, "Caf\x82-au-lait patches");  // é is 0x82 in code page 437

  const HelpTopic& about = kb.help[0];  // ordered by file name
  EXPECT_EQ(about.key, "ABOUT_2");
  EXPECT_EQ(about.colour, "W+/B");
  EXPECT_EQ(about.border, 0);
  EXPECT_EQ(about.top, 5);
  EXPECT_EQ(about.right, 69);
  EXPECT_EQ(about.tone, 1);
  EXPECT_EQ(about.text, "Help text of topic ABOUT_2.\r\n\r\nPress any key to go back.");

  EXPECT_EQ(kb.config.at("CFG_SOUND"), "Off");
  EXPECT_EQ(kb.config.at("UMENUCO1"), "B/BG");
  EXPECT_EQ(kb.config.at("UHELPCO1"), "BG/N");  // not in config.txt: the default scheme
}

TEST(KbSourceReader, TitleKeepsLeadingBlanksBeyondTheSeparator) {
  ScratchDir dir;
  copySample(dir.path());
  writeFile(dir.path() / "help" / "MAIN.txt",
            "Title:   Main Help  \nKolor: HELPCO\nTop: 1\nLeft: 1\nBottom: 3\nRight: 9\n"
            "Border: 1\n\nline\n\n\n");
  KbSource kb;
  const db::Status result = readSources(dir.str(), kb);
  const std::string error = result.message();
  ASSERT_TRUE(result.ok()) << error;
  const auto main = std::find_if(kb.help.begin(), kb.help.end(),
                                 [](const HelpTopic& t) { return t.key == "MAIN"; });
  ASSERT_NE(main, kb.help.end());
  EXPECT_EQ(main->title, "  Main Help");
  EXPECT_EQ(main->tone, 0);
  EXPECT_EQ(main->func, "");
  EXPECT_EQ(main->text, "line");  // blank lines at the end show nothing and are dropped
}

TEST(KbSourceReader, AnIndentedCommentIsAComment) {
  ScratchDir dir;
  copySample(dir.path());
  appendFile(dir.path() / "symptoms.tsv", "  # an indented note\n\t# another\n");
  KbSource kb;
  const db::Status result = readSources(dir.str(), kb);
  const std::string error = result.message();
  ASSERT_TRUE(result.ok()) << error;
  EXPECT_EQ(kb.symptoms.size(), 8u);
}

// Each bad source names its file and line, and nothing is read.
TEST(KbSourceReader, RefusesBadSourcesNamingFileAndLine) {
  struct Case {
    const char* file;
    const char* append;  // added to the sample file (or the whole file when new)
    const char* expected;
    bool replace = false;  // `append` replaces the sample file instead
  } cases[] = {
      {"symptoms.tsv", "0009 Missing tab\n", "symptoms.tsv:11: expected a 4-digit symptom number"},
      {"symptoms.tsv", "009\tShort number\n", "symptoms.tsv:11: expected"},
      {"symptoms.tsv", "0001\tAgain\n", "symptoms.tsv:11: symptom number 0001 appears twice"},
      {"symptoms.tsv", "0009\t   \n", "symptoms.tsv:11: the description is empty"},
      {"symptoms.tsv", "0009\tTwo\tcolumns\n", "symptoms.tsv:11: expected"},
      {"symptoms.tsv", "0009\t1234567890123456789012345678901234567890123456789012345678901\n",
       "symptoms.tsv:11: the description has 61 characters, more than 60"},
      {"symptoms.tsv", "0009\tSmile \xE2\x98\x83\n", "symptoms.tsv:11: character \"\xE2\x98\x83\""},
      {"symptoms.tsv", "0009\tBad \xC3\n", "symptoms.tsv:11: text is not valid UTF-8"},
      {"ailments.tsv", "0101\tTwice\n", "ailments.tsv:4: ailment number 0101 appears twice"},
      {"xref.tsv", "0101\t0001\t4\n", "xref.tsv:20: OCCURS must be 1, 2 or 3"},
      {"xref.tsv", "0101\t0001\n", "xref.tsv:20: expected ailment number"},
      {"xref.tsv", "0199\t0001\t1\n", "xref.tsv:20: ailment 0199 does not exist"},
      {"xref.tsv", "0101\t0099\t1\n", "xref.tsv:20: symptom 0099 does not exist"},
      {"xref.tsv", "0101\t0008\t2\n",
       "xref.tsv:20: ailment 0101 is linked to symptom 0008 a second time (line 2)"},
      {"sign_tiers.tsv", "0099\tnow\n", "sign_tiers.tsv:10: symptom 0099 does not exist"},
      {"sign_tiers.tsv", "0006\tnow\n", "sign_tiers.tsv:10: symptom 0006 has a second line"},
      {"sign_tiers.tsv", "6\tnow\n", "sign_tiers.tsv:10: expected a 4-digit symptom number"},
      {"sign_tiers.tsv", "0006 now\n", "sign_tiers.tsv:10: expected a symptom number, a tab"},
      {"sign_tiers.tsv", "# only\n0001\tlater\n",
       "sign_tiers.tsv:2: the tier must be now, today, soon or watch, not \"later\"", true},
      {"ailment_tiers.tsv", "0101\tsoon\tcommon\t-\n",
       "ailment_tiers.tsv:5: ailment 0101 has a second line"},
      {"ailment_tiers.tsv", "# only\n0101\tsoon\tfrequent\t-\n",
       "ailment_tiers.tsv:2: how common must be common, occasional or rare", true},
      {"ailment_tiers.tsv", "# only\n0101\tsoon\tcommon\t12\n",
       "ailment_tiers.tsv:2: 12 cats per 10,000 is occasional, not common", true},
      {"ailment_tiers.tsv", "# only\n0101\tsoon\trare\tmany\n",
       "ailment_tiers.tsv:2: PER_10000 must be", true},
      {"ailment_tiers.tsv", "# only\n0101\tsoon\n", "ailment_tiers.tsv:2: expected an ailment",
       true},
      // The flags are the signs whose tier is now; a second list of them would drift.
      {"emergency.tsv", "0006\n", "emergency.tsv:1: the emergency flags are the signs"},
      {"config.txt", "UBOGUS=W/N\n", "config.txt:4: unknown configuration field \"UBOGUS\""},
      {"config.txt", "# sound\nCFG_SOUND=loud\n", "config.txt:2: CFG_SOUND must be On or Off",
       true},
      {"config.txt", "UMSGCO1=purple\n", "config.txt:4: UMSGCO1 must be a colour pair"},
      {"config.txt", "UMSGCO1=/\n", "config.txt:4: UMSGCO1 must be a colour pair"},
      {"config.txt", "UMSGCO1=W/B/R\n", "config.txt:4: UMSGCO1 must be a colour pair"},
      {"config.txt", "UTILECO=W/N\n", "config.txt:4: UTILECO appears twice"},
      {"help/MAIN.txt", "Title for MAIN\n\ntext\n", "MAIN.txt:1: expected a header line", true},
      {"help/NEW.txt", "Title: x\nColour: W/N\n\ntext\n", "NEW.txt:2: unknown header \"Colour\""},
      {"help/NEW.txt", "Kolor: W/N\nTop: 1\nLeft: 1\nBottom: 3\n\n",
       "NEW.txt:1: the header \"Right\" is missing"},
      {"help/NEW.txt", "Kolor: W/N\nTop: 1\nLeft: 1\nBottom: 30\nRight: 5\nBorder: 1\n\n",
       "NEW.txt:4: Bottom must be a whole number from 0 to 24"},
      {"help/NEW.txt", "Kolor: W/N\nTop: 9\nLeft: 1\nBottom: 3\nRight: 5\nBorder: 1\n\n",
       "NEW.txt:4: the window's bottom right corner"},
      {"help/NEW.txt", "Kolor: W/N\nTop: 1\nTop: 2\n\n", "NEW.txt:3: header \"Top\" appears twice"},
      {"help/NEW.txt",
       "Kolor: W/N\nTop: 1\nLeft: 1\nBottom: 3\nRight: 5\nBorder: 1\n\nan \xE2\x86\x92 arrow\n",
       "NEW.txt:8: character \"\xE2\x86\x92\" cannot be stored in a help text"},
      {"help/TOO_LONG_NAME.txt", "Kolor: W/N\n\n", "TOO_LONG_NAME.txt:1: a topic name"},
      {"help/NEW.txt", "Kolor: HELPKO\nTop: 1\nLeft: 1\nBottom: 3\nRight: 5\nBorder: 1\n\n",
       "NEW.txt:1: Kolor \"HELPKO\" is neither a colour setting"},
      {"help/NEW.txt", "Kolor: W/X\nTop: 1\nLeft: 1\nBottom: 3\nRight: 5\nBorder: 1\n\n",
       "NEW.txt:1: Kolor \"W/X\" is neither a colour setting"},
      {"help/main.txt", "Kolor: W/N\n\n", "topic MAIN appears twice"},
      // The owner lexicon: each fault named at its line, also when found across entries.
      {"lexicon.tsv", "# owners\npuking\n", "lexicon.tsv:2: a phrase, a tab and its target"},
      {"lexicon.tsv", "puking\t  \n", "lexicon.tsv:1: the target is empty"},
      {"lexicon.tsv", "puking\tvomiting\t and more\n", "lexicon.tsv:1: only a note"},
      {"lexicon.tsv", "puking\tvomiting\nsicky\tvomiting\nPuking\tvomiting\n",
       "lexicon.tsv:3: the phrase \"Puking\" is written twice (first as entry 1)"},
      {"lexicon.tsv", "vomits\tvomiting\n", "lexicon.tsv:1: \"vomits\" points at itself"},
      {"lexicon.tsv", "pee\turine\n",
       "lexicon.tsv:1: the target word \"urin\" (as compared) occurs in no description"},
      {"lexicon.tsv", "puking\tvomiting | retching\n", "lexicon.tsv:1: the target word \"retch\""},
      {"lexicon.tsv", "ok\t-\nfever\tcoughing\ncoughing\tfever\n",
       "lexicon.tsv:2: \"fever\" leads back to itself through \"coughing\": a loop"},
      {"lexicon.tsv", "a phrase far longer than forty characters in all\tvomiting\n",
       "lexicon.tsv:1: the phrase is longer than 40 characters"},
      {"lexicon.tsv", "!!\tvomiting\n", "lexicon.tsv:1: the phrase has no word"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    copySample(dir.path());
    if (c.replace) {
      writeFile(dir.path() / c.file, c.append);
    } else {
      appendFile(dir.path() / c.file, c.append);
    }
    KbSource kb;
    const db::Status result = readSources(dir.str(), kb);
    const std::string error = result.message();
    EXPECT_FALSE(result.ok()) << c.file << " + " << c.append;
    EXPECT_NE(error.find(c.expected), std::string::npos)
        << "got: " << error << "\nexpected: " << c.expected;
    EXPECT_EQ(error.rfind(dir.str(), 0), 0u) << "the message starts with the file: " << error;
  }
}

TEST(KbSourceReader, Utf8ToCodePage437) {
  struct Case {
    const char* in;
    bool ok;
    const char* out;
  } cases[] = {
      {"plain", true, "plain"},
      {"\xC3\xA9t\xC3\xA9", true, "\x82t\x82"},  // é
      {"\xE2\x96\x91", true, "\xB0"},            // light shade
      {"\xC2\xA0", true, "\xFF"},                // no-break space
      {"\xE2\x82\xAC", false, ""},               // euro sign: none in CP437
      {"\xC0\xAF", false, ""},                   // overlong '/'
      {"\xED\xA0\x80", false, ""},               // a surrogate
      {"\xE2\x96", false, ""},                   // cut short
      {"a\tb", false, ""},                       // control characters are refused
  };
  for (const Case& c : cases) {
    std::string out, bad;
    EXPECT_EQ(utf8ToCp437(c.in, out, bad), c.ok) << c.in;
    if (c.ok) {
      EXPECT_EQ(out, c.out) << c.in;
    }
  }
  std::string out, bad;
  EXPECT_TRUE(utf8ToCp437("a\tb", out, bad, /*keepTabs=*/true));
  EXPECT_EQ(out, "a\tb");
}

}  // namespace
}  // namespace ql::kb
