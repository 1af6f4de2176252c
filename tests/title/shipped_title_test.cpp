// The shipped title picture decodes whole with the program's own PCX reader, its frame
// is drawn whole at every size it is shown in, and its lettering keeps clear of it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>

#include "platform/pcx/pcx_decoder.h"
#include "platform/pcx/symbol_picture.h"
#include "platform/screen.h"
#include "tests/support/temp_dir.h"
#include "title/title_maker.h"

namespace ql {
namespace {

pcx::Image shippedPicture() {
  const testing_support::TempDir out;
  pcx::Image image;
  if (!title::writeTitleFiles(std::string(QUELOR_SOURCE_DIR) + "/data/title", out.str()).ok())
    return image;
  const pcx::DecodeResult r = pcx::decode(testing_support::readFile(out.file("quelor.cga")), image);
  EXPECT_TRUE(r.ok()) << r.message;
  return image;
}

TEST(ShippedTitle, TheCgaPictureDecodesWholeInItsFourColours) {
  const pcx::Image image = shippedPicture();
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  ASSERT_EQ(image.indices.size(), 320u * 200u);
  std::set<uint8_t> used(image.indices.begin(), image.indices.end());
  EXPECT_GE(used.size(), 3u);  // a picture, not a blank page
  for (uint8_t i : used) EXPECT_LT(i, 4);
}

// The frame is a double line of the frame colour all round: whole along the picture's
// edges, and, drawn in cells, a line of blocks with no gap along every edge of the screen.
// Inside the inner line a margin of at least six pixels stays empty at the top and on the
// right, where the lettering runs.
TEST(ShippedTitle, TheFrameIsWholeAndTheLetteringKeepsClearOfIt) {
  const pcx::Image image = shippedPicture();
  ASSERT_EQ(image.indices.size(), 320u * 200u);
  auto at = [&](int x, int y) { return image.indices[static_cast<size_t>(y * 320 + x)]; };
  const uint8_t frame = at(0, 0);
  ASSERT_NE(frame, at(160, 4));  // between the two lines
  for (int x = 0; x < 320; ++x) {
    EXPECT_EQ(at(x, 0), frame) << x;
    EXPECT_EQ(at(x, 199), frame) << x;
  }
  for (int y = 0; y < 200; ++y) {
    EXPECT_EQ(at(0, y), frame) << y;
    EXPECT_EQ(at(319, y), frame) << y;
  }

  // The inner line: the first frame pixels after the gap, going in from the middle of the
  // right and the top edges.
  auto inward = [&](int x, int y, int dx, int dy) {
    while (at(x, y) == frame) x += dx, y += dy;
    while (at(x, y) != frame) x += dx, y += dy;
    while (at(x, y) == frame) x += dx, y += dy;
    return std::pair{x, y};
  };
  const int insideRight = inward(319, 100, -1, 0).first;
  const int insideTop = inward(160, 0, 0, 1).second;
  const uint8_t background = at(insideRight, 100);
  for (int y = insideTop; y < 200 - insideTop; ++y)
    for (int x = insideRight - 5; x <= insideRight; ++x)
      ASSERT_EQ(at(x, y), background) << "something drawn at " << x << "," << y;
  for (int y = insideTop; y <= insideTop + 5; ++y)
    for (int x = 320 - insideRight; x <= insideRight; ++x)
      ASSERT_EQ(at(x, y), background) << "something drawn at " << x << "," << y;

  std::array<pcx::Rgb, 256> palette{};
  for (size_t i = 0; i < image.palette.size(); ++i) palette[i] = image.palette[i];
  Screen cells;
  pcx::drawSymbols(image.indices, image.width, image.height, palette, cells);
  for (int c = 0; c < kCols; ++c) {
    EXPECT_NE(cells.at(0, c).ch, ' ') << "row 0, column " << c;
    EXPECT_NE(cells.at(kRows - 1, c).ch, ' ') << "row 24, column " << c;
  }
  for (int r = 0; r < kRows; ++r) {
    EXPECT_NE(cells.at(r, 0).ch, ' ') << "column 0, row " << r;
    EXPECT_NE(cells.at(r, kCols - 1).ch, ' ') << "column 79, row " << r;
  }
}

}  // namespace
}  // namespace ql
