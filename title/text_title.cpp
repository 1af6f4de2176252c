#include "title/text_title.h"

#include <filesystem>
#include <fstream>

namespace ql {

bool showTextTitle(Console& console, const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  // Only the first screenful is ever used, so no more is read, however large the file.
  std::string image(kScreenImageSize, '\0');
  in.read(image.data(), static_cast<std::streamsize>(image.size()));
  const size_t got = static_cast<size_t>(in.gcount());
  for (size_t i = got; i < image.size(); ++i) image[i] = i % 2 == 0 ? ' ' : '\x07';
  console.screen.restoreImage(image);
  console.show();
  return true;
}

}  // namespace ql
