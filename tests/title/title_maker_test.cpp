#include "title/title_maker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace ql::title {
namespace {

namespace fs = std::filesystem;

using testing_support::TempDir;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

int word(const std::string& f, size_t at) {
  return static_cast<uint8_t>(f[at]) | (static_cast<uint8_t>(f[at + 1]) << 8);
}

// Decodes the picture data of a PCX file line by line, failing the test when a run
// crosses the end of a line or when bytes are left over after the last line.
std::vector<uint8_t> decodeLines(const std::string& file, int lines, int bytesPerLine) {
  std::vector<uint8_t> out;
  size_t pos = 128;
  for (int y = 0; y < lines; ++y) {
    int filled = 0;
    while (filled < bytesPerLine) {
      if (pos >= file.size()) {
        ADD_FAILURE() << "the data ends in line " << y;
        return out;
      }
      const auto b = static_cast<uint8_t>(file[pos++]);
      int count = 1;
      uint8_t value = b;
      if (b >= 0xC0) {
        count = b & 0x3F;
        value = static_cast<uint8_t>(file.at(pos++));
      }
      EXPECT_LE(filled + count, bytesPerLine) << "a run crosses the end of line " << y;
      out.insert(out.end(), count, value);
      filled += count;
    }
  }
  EXPECT_EQ(pos, file.size()) << "bytes after the last line";
  return out;
}

int pixel(const std::vector<uint8_t>& data, int x, int y) {
  return (data.at(static_cast<size_t>(y) * 80 + x / 4) >> (6 - 2 * (x % 4))) & 3;
}

std::string lines(const std::string& line, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += line + "\n";
  return out;
}

std::string cell(const std::string& image, int row, int col) {
  return image.substr((static_cast<size_t>(row) * 80 + col) * 2, 2);
}

TEST(TitleMaker, ShippedSourcesMakeAFullScreenAndAValidCgaPicture) {
  TempDir out;
  db::Status st = writeTitleFiles(QUELOR_SOURCE_DIR "/data/title", out.path().string());
  ASSERT_TRUE(st.ok()) << st.message();

  const std::string bin = readFile(out.path() / kTextTitleFile);
  ASSERT_EQ(bin.size(), 4000u);
  EXPECT_EQ(static_cast<uint8_t>(bin[0]), 0xC9) << "the frame corner converted to code page 437";
  std::string row0;
  for (int col = 0; col < 80; ++col) row0 += bin[col * 2];
  EXPECT_NE(row0.find("Que-Lor"), std::string::npos) << row0;

  const std::string cga = readFile(out.path() / kGraphicsTitleFile);
  ASSERT_GT(cga.size(), 128u);
  EXPECT_EQ(cga[0], 10);  // manufacturer
  EXPECT_EQ(cga[1], 5);   // version
  EXPECT_EQ(cga[2], 1);   // run-length encoded
  EXPECT_EQ(cga[3], 2);   // bits per pixel
  EXPECT_EQ(word(cga, 4), 0);
  EXPECT_EQ(word(cga, 6), 0);
  EXPECT_EQ(word(cga, 8), 319);
  EXPECT_EQ(word(cga, 10), 199);
  EXPECT_EQ(cga[65], 1);  // planes
  EXPECT_EQ(word(cga, 66), 80);
  EXPECT_EQ(decodeLines(cga, 200, 80).size(), 200u * 80u);
}

// A small picture that shows the encoder's awkward cases: a line of one value longer
// than a run can count, and a lone byte that looks like a run count.
class TitleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    writeFile(src.path() / kPictureSource,
              "# fixture\n"
              "background 1\n"
              "palette 0\n"
              "bright no\n"
              "rect 0 0 320 1 3\n"
              "bitmap 0 1 1 4 1\n"
              "3000\n"
              "text 0 2 1 2 A\n");
    std::string screen = "\n";
    screen += "  \xCE\xA9 Que-Lor\n";  // U+03A9, the chart cell glyph, is CP437 0xEA
    for (int i = 2; i < 25; ++i) screen += "\n";
    writeFile(src.path() / kScreenSource, screen);
    writeFile(src.path() / kScreenColourSource,
              "# fixture\n. = W/B\ny = GR+/B\nmap\n" + lines(std::string(80, '.'), 1) +
                  lines(std::string(80, 'y'), 1) + lines(std::string(80, '.'), 23));
  }

  db::Status make() { return writeTitleFiles(src.path().string(), out.path().string()); }

  TempDir src, out;
};

TEST_F(TitleFixture, LongRunsAndRunLikeLiteralsDecodeToThePictureDrawn) {
  ASSERT_TRUE(make().ok());
  const std::string cga = readFile(out.path() / kGraphicsTitleFile);
  EXPECT_EQ(static_cast<uint8_t>(cga[16]), 0x10) << "background blue in the top four bits";
  EXPECT_EQ(static_cast<uint8_t>(cga[19]), 0x00) << "palette 0, not bright";
  const std::vector<uint8_t> data = decodeLines(cga, 200, 80);
  ASSERT_EQ(data.size(), 16000u);
  for (int x = 0; x < 320; ++x) ASSERT_EQ(pixel(data, x, 0), 3) << x;
  EXPECT_EQ(data[80], 0xC0);
  EXPECT_EQ(pixel(data, 1, 1), 0);
  // "A" begins with the row ".###.": its glyph starts at the text's corner.
  EXPECT_EQ(pixel(data, 0, 2), 0);
  EXPECT_EQ(pixel(data, 1, 2), 2);
  EXPECT_EQ(pixel(data, 3, 2), 2);
  EXPECT_EQ(pixel(data, 4, 2), 0);
}

TEST_F(TitleFixture, ScreenCellsTakeTheirCodePageCharacterAndColourPair) {
  ASSERT_TRUE(make().ok());
  const std::string bin = readFile(out.path() / kTextTitleFile);
  ASSERT_EQ(bin.size(), 4000u);
  EXPECT_EQ(cell(bin, 1, 2), "\xEA\x1E");
  EXPECT_EQ(cell(bin, 1, 4), "Q\x1E");
  EXPECT_EQ(cell(bin, 1, 79), " \x1E") << "short lines are padded with blanks";
  EXPECT_EQ(cell(bin, 24, 0), " \x17");
}

TEST_F(TitleFixture, FaultySourcesAreNamedAndNothingIsWritten) {
  struct Case {
    const char* file;
    std::string content;
    const char* where;  // expected in the message
  };
  const std::vector<Case> cases = {
      {kPictureSource, "background 0\nsparkle 1 2\n", "picture.txt:2:"},
      {kPictureSource, "bitmap 316 0 2 4 1\n3333\n", "picture.txt:1:"},
      {kPictureSource, "bitmap 0 0 1 4 2\n3333\n333\n", "picture.txt:3:"},
      {kPictureSource, "text 0 0 1 1 a~b\n", "picture.txt:1:"},
      {kPictureSource, "palette 2\n", "picture.txt:1:"},
      {kScreenSource, std::string(81, 'x') + std::string(25, '\n'), "screen.txt:1:"},
      {kScreenSource, std::string(24, '\n'), "screen.txt:"},
      {kScreenSource, "\n\xE2\x82\xAC\n" + std::string(23, '\n'), "screen.txt:2:"},
      {kScreenColourSource, ". = W/Q\nmap\n", "screen_colours.txt:1:"},
      {kScreenColourSource, ". = W/B\nmap\n" + std::string(79, '.') + "\n", "screen_colours.txt:"},
      {kScreenColourSource,
       ". = W/B\nmap\n" + lines(std::string(80, 'x'), 1) + lines(std::string(80, '.'), 24),
       "screen_colours.txt:3:"},
  };
  for (const Case& c : cases) {
    SetUp();
    writeFile(src.path() / c.file, c.content);
    for (const auto& e : fs::directory_iterator(out.path())) fs::remove(e.path());
    db::Status st = make();
    EXPECT_FALSE(st.ok()) << c.file << ": " << c.content;
    EXPECT_NE(st.message().find(c.where), std::string::npos) << st.message();
    EXPECT_TRUE(fs::is_empty(out.path())) << st.message();
  }
  fs::remove(src.path() / kScreenSource);
  db::Status missing = make();
  EXPECT_EQ(missing.code(), db::Status::Code::NotFound) << missing.message();
}

}  // namespace
}  // namespace ql::title
