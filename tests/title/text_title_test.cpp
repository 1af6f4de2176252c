#include "title/text_title.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "tests/title/pcx_test_pictures.h"

namespace ql {
namespace {

// Cell i of the image: a character and attribute that differ from cell to cell.
Cell imageCell(size_t i) {
  return Cell{static_cast<uint8_t>('A' + i % 26), static_cast<uint8_t>(0x10 + i % 0x70)};
}

std::string image(size_t bytes) {
  std::string s;
  for (size_t i = 0; s.size() < bytes; ++i) {
    s.push_back(static_cast<char>(imageCell(i).ch));
    s.push_back(static_cast<char>(imageCell(i).attr));
  }
  s.resize(bytes);
  return s;
}

TEST(TextTitle, PutsTheImageOnTheWholeScreenAndBlanksWhatAShortFileDoesNotReach) {
  struct Case {
    size_t fileBytes;
    size_t fullCells;  // cells that come from the file
  } cases[] = {{4000, 2000}, {4100, 2000}, {161, 80}, {1, 0}, {0, 0}};
  for (const auto& c : cases) {
    pcxtest::TempDir dir;
    const std::string path = dir.file("quelor.bin");
    pcxtest::writeFile(path, image(c.fileBytes));
    HeadlessBackend backend;
    Console console(backend);
    console.screen.setColour("W+/R"_colours);
    console.screen.clearAll();
    ASSERT_TRUE(showTextTitle(console, path)) << c.fileBytes;
    for (size_t i = 0; i < 2000; ++i) {
      const Cell got = console.screen.at(static_cast<int>(i / 80), static_cast<int>(i % 80));
      Cell want = i < c.fullCells ? imageCell(i) : Cell{' ', 0x07};
      if (i == c.fullCells && c.fileBytes % 2 == 1) want.ch = imageCell(i).ch;  // a lone byte
      ASSERT_EQ(got, want) << c.fileBytes << " bytes, cell " << i;
    }
    EXPECT_GT(backend.presents(), 0);
  }
}

TEST(TextTitle, AMissingFileChangesNothing) {
  pcxtest::TempDir dir;
  HeadlessBackend backend;
  Console console(backend);
  console.screen.say(5, 5, "kept");
  const std::string before = console.screen.save(0, 0, kRows - 1, kCols - 1);
  EXPECT_FALSE(showTextTitle(console, dir.file("quelor.bin")));
  EXPECT_FALSE(showTextTitle(console, dir.file("")));  // a directory
  EXPECT_EQ(console.screen.save(0, 0, kRows - 1, kCols - 1), before);
}

}  // namespace
}  // namespace ql
