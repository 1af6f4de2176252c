// Any bytes through the PCX reader: no crash, no read or write out of bounds, and a
// picture that is accepted is whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/pcx/pcx_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  ql::pcx::Image img;
  const ql::pcx::DecodeResult r = ql::pcx::decode(file, img);
  std::vector<ql::pcx::Rgb> colours;
  const ql::pcx::DecodeResult c = ql::pcx::readColours(file, colours);
  if (r.ok()) {
    const size_t pixels = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
    if (img.width <= 0 || img.height <= 0 || img.indices.size() != pixels ||
        img.rgba.size() != pixels * 4 || !c.ok() || colours != img.palette)
      std::abort();
    for (uint8_t i : img.indices)
      if (i >= img.palette.size()) std::abort();
  } else if (!img.indices.empty()) {
    std::abort();
  }
  return 0;
}
