// A picture in a terminal's pixel protocol (sixel or kitty), to be sent as it is over
// the whole text screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/pcx/pcx_format.h"

namespace ql::pcx {

// The bytes that draw `indices` (width x height) in `palette`'s colours over the 80 x 25
// cells from the cursor's place, sized to the terminal's cell in pixels when the
// terminal reports it.  Empty for PixelProtocol::None.
// REQUIRES: indices.size() == width * height, width and height > 0.
std::string pixelPicture(const std::vector<uint8_t>& indices, int width, int height,
                         const std::array<Rgb, 256>& palette, Backend::PixelProtocol protocol);

// What removes a kitty picture again: kitty keeps pictures apart from the text, so
// redrawing the text does not cover them.
inline constexpr std::string_view kKittyDeleteAll = "\x1b_Ga=d\x1b\\";

}  // namespace ql::pcx
