// The one place where words are made comparable: folding, US spelling and stems.
#include "kb/normaliser.h"

#include <gtest/gtest.h>

namespace ql::kb {
namespace {

std::string joined(const std::vector<std::string>& words) {
  std::string out;
  for (const std::string& w : words) out += (out.empty() ? "" : " ") + w;
  return out;
}

TEST(Normaliser, MakesTheWordsOfAnyTextComparable) {
  struct Case {
    std::string text;  // code page 437
    const char* words;
  } cases[] = {
      // Letter case, accents (code page 437 letters), an apostrophe inside a word.
      {"VOMITING", "vomit"},
      {"Vomits, vomited; vomiting!", "vomit vomit vomit"},
      {"Caf\x82-au-lait", "cafe au lait"},
      {"\x90TUDE na\x8Bve", "etud naiv"},
      {"Stra\xE1"
       "e",
       "strass"},
      {"won't eat, cat's", "wont eat cat"},
      // British and American spellings made one.
      {"grey gray", "gray gray"},
      {"diarrhoea diarrhea", "diarrhea diarrhea"},
      {"anaemia anemia an\x91mia", "anemia anemia anemia"},
      {"oedema edema", "edema edema"},
      {"faeces feces", "fece fece"},
      {"tumour tumor tumours", "tumor tumor tumor"},
      {"laboured labored", "labor labor"},
      {"paralysed paralyzed paralyse", "paralyz paralyz paralyz"},
      {"behaviour behavior colour odour", "behavior behavior color odor"},
      {"haemorrhage hemorrhage oesophagus", "hemorrhag hemorrhag esophagus"},
      {"sterilised sterilized hospitalise", "steril steril hospit"},
      {"centre center litres", "center center liter"},
      {"mould moult", "mold molt"},
      // Short words spelled the same everywhere keep their own.
      {"four hour pour your", "four hour pour your"},
      // Stems: verb forms and plurals meet.
      {"breathe breathing breathes", "breath breath breath"},
      {"limping limps limped", "limp limp limp"},
      {"sneeze sneezing", "sneez sneez"},
      // What is no letter separates; nothing is left of no word.
      {"  --  !! ", ""},
      {"2.5 kg", "2 5 kg"},
      {std::string("\x01\x1B[31m", 6), "31m"},
      {"\xC4\xCD\xB3", ""},  // box-drawing characters
  };
  for (const Case& c : cases) EXPECT_EQ(joined(comparableWords(c.text)), c.words) << c.text;
}

TEST(Normaliser, TypedUtf8LosesCombiningMarksAndKeepsApostrophes) {
  // "é" as e + a combining acute, a curly apostrophe, an emoji.
  EXPECT_EQ(
      joined(comparableWords(cp437FromTyped("caf\x65\xCC\x81 won\xE2\x80\x99t \xF0\x9F\x90\x88"))),
      "cafe wont");
  EXPECT_EQ(cp437FromTyped("\xC3\xA9"), "\x82");
}

}  // namespace
}  // namespace ql::kb
