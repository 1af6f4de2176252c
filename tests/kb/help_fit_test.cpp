#include <gtest/gtest.h>

#include "kb/kb_check.h"

namespace ql::kb {
namespace {

TEST(KbHelpFit, TextMustFitTheWindowInside) {
  const std::string wide(79, 'x');
  struct Case {
    const char* text;
    int top, left, bottom, right, border;
    const char* fault;  // "" when it fits
  } cases[] = {
      // A frame leaves 3 rows of 8 columns inside (1,1)-(5,10).
      {"12345678\r\nb\r\nc", 1, 1, 5, 10, 1, ""},
      {"123456789", 1, 1, 5, 10, 1, "line 1 has 9 columns, the window holds 8"},
      {"a\r\nb\r\nc\r\nd", 1, 1, 5, 10, 1, "the text has 4 lines, the window holds 3"},
      {"a\r\nb\r\nc\r\n", 1, 1, 5, 10, 1, ""},            // a final line end starts no line
      {"12345678   ", 1, 1, 5, 10, 1, ""},                // trailing blanks show nothing
      {"\t\t1", 1, 1, 5, 10, 1, "line 1 has 9 columns"},  // tabs stop every 4 columns
      // Border 0: the whole rectangle, 5 rows of 10 columns.
      {"1234567890\r\n2\r\n3\r\n4\r\n5", 1, 1, 5, 10, 0, ""},
      {"12345678901", 1, 1, 5, 10, 0, "line 1 has 11 columns, the window holds 10"},
      // A line wider than the display's 78 columns would be wrapped to a second row.
      {wide.c_str(), 0, 0, 24, 79, 0, "line 1 has 79 columns, the window holds 78"},
      {"", 3, 3, 3, 3, 1, "the window has no room inside"},
  };
  for (const Case& c : cases) {
    const db::Status fits = checkHelpFits(c.text, c.top, c.left, c.bottom, c.right, c.border);
    EXPECT_EQ(fits.message().find(c.fault), 0u) << "text: " << c.text << " got: " << fits.message();
    EXPECT_EQ(fits.ok(), std::string(c.fault).empty()) << c.text;
  }
}

}  // namespace
}  // namespace ql::kb
