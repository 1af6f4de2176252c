// The shipped title picture decodes whole with the program's own PCX reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/pcx/pcx_decoder.h"
#include "title/title_maker.h"

namespace ql {
namespace {

TEST(ShippedTitle, TheCgaPictureDecodesWholeInItsFourColours) {
  namespace fs = std::filesystem;
  const fs::path out = fs::temp_directory_path() / ("quelor-title-" + std::to_string(::getpid()));
  fs::create_directories(out);
  ASSERT_TRUE(
      title::writeTitleFiles(std::string(QUELOR_SOURCE_DIR) + "/data/title", out.string()).ok());
  std::ifstream f(out / "quelor.cga", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  fs::remove_all(out);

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
