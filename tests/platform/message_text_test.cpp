#include "platform/message_text.h"

#include <gtest/gtest.h>

namespace ql {
namespace {

TEST(MessageText, ControlCharactersAreShownAsWhatTheyAre) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {"plain text, é and ß", "plain text, é and ß"},
      {"bell\x07", "bell<U+0007>"},
      {"tab\there", "tab<U+0009>here"},
      {"line\nbreak", "line\nbreak"},
      {"del\x7F", "del<U+007F>"},
      {"csi \xC2\x9B[2J", "csi <U+009B>[2J"},          // C1, as UTF-8
      {"raw \x9B[2J", "raw <0x9B>[2J"},                // a byte that is no UTF-8
      {"cut \xE2\x82", "cut <0xE2><0x82>"},            // a character cut short
      {"overlong \xC0\xAF", "overlong <0xC0><0xAF>"},  // not the shortest form
  };
  for (const Case& c : cases) EXPECT_EQ(visibleControls(c.text), c.shown) << c.text;
  EXPECT_EQ(visibleControls("a\nb", /*keepLineBreaks=*/false), "a<U+000A>b");
}

TEST(MessageText, TheCureNamesTheDirectoryAsOneShellWord) {
  EXPECT_EQ(repairCommand("/srv/kb"), "quelor-kb repair /srv/kb");
  EXPECT_EQ(
      withCure("SDESC.NTX is missing from /srv/cat kb", "/srv/cat kb"),
      "SDESC.NTX is missing from /srv/cat kb; repair it with: quelor-kb repair '/srv/cat kb'");
}

}  // namespace
}  // namespace ql
