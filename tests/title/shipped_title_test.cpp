// The shipped title picture decodes whole with the program's own PCX reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/pcx/pcx_decoder.h"
#include "tests/support/temp_dir.h"
#include "title/title_maker.h"

namespace ql {
namespace {

TEST(ShippedTitle, TheCgaPictureDecodesWholeInItsFourColours) {
  const testing_support::TempDir out;
  ASSERT_TRUE(
      title::writeTitleFiles(std::string(QUELOR_SOURCE_DIR) + "/data/title", out.str()).ok());
  const std::string bytes = testing_support::readFile(out.file("quelor.cga"));

  pcx::Image image;
  const pcx::DecodeResult r = pcx::decode(bytes, image);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  ASSERT_EQ(image.indices.size(), 320u * 200u);
  std::set<uint8_t> used(image.indices.begin(), image.indices.end());
  EXPECT_GE(used.size(), 3u);  // a picture, not a blank page
  for (uint8_t i : used) EXPECT_LT(i, 4);
}

}  // namespace
}  // namespace ql
