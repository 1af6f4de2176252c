#include "platform/pcx/cga_palette.h"

namespace ql::pcx {

const std::array<Rgb, 16> kPcColours = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

std::array<uint8_t, 4> cgaColourNumbers(uint8_t byte16, uint8_t byte19) {
  const bool burstOff = (byte19 & 0x80) != 0;
  const bool cyanSet = (byte19 & 0x40) != 0;
  const bool bright = (byte19 & 0x20) != 0;
  // Without colour burst a colour monitor shows cyan, red, grey whatever bit 6 says.
  std::array<uint8_t, 3> set = burstOff  ? std::array<uint8_t, 3>{3, 4, 7}
                               : cyanSet ? std::array<uint8_t, 3>{3, 5, 7}
                                         : std::array<uint8_t, 3>{2, 4, 6};
  const uint8_t add = bright ? 8 : 0;
  return {static_cast<uint8_t>(byte16 >> 4), static_cast<uint8_t>(set[0] + add),
          static_cast<uint8_t>(set[1] + add), static_cast<uint8_t>(set[2] + add)};
}

std::vector<uint8_t> rgbaPixels(const std::vector<uint8_t>& indices,
                                const std::array<Rgb, 256>& palette) {
  std::vector<uint8_t> rgba(indices.size() * 4);
  for (size_t i = 0; i < indices.size(); ++i) {
    const Rgb c = palette[indices[i]];
    rgba[4 * i] = c.r;
    rgba[4 * i + 1] = c.g;
    rgba[4 * i + 2] = c.b;
    rgba[4 * i + 3] = 0xFF;
  }
  return rgba;
}

}  // namespace ql::pcx
