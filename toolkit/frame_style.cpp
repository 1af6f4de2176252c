#include "toolkit/frame_style.h"

namespace ql {

namespace {

constexpr FrameChars kDoubleSides = {0xD6, 0xC4, 0xB7, 0xBA, 0xBD, 0xC4, 0xD3, 0xBA};
constexpr FrameChars kDoubleTopBottom = {0xD5, 0xCD, 0xB8, 0xB3, 0xBE, 0xCD, 0xD4, 0xB3};

constexpr FrameChars filled(uint8_t c) { return {c, c, c, c, c, c, c, c}; }

// In the order of the enum after None.  The solid and shaded styles draw their one
// character everywhere and bracket titles with blanks.
const std::array<FrameStyle, 8> kStyles = {{
    {kSingleFrame, '\xB4', '\xC3', {'\xC3', '\xC4', '\xB4'}},
    {kDoubleFrame, '\xB9', '\xCC', {'\xCC', '\xCD', '\xB9'}},
    {kDoubleSides, '\xB6', '\xC7', {'\xC7', '\xC4', '\xB6'}},
    {kDoubleTopBottom, '\xB5', '\xC6', {'\xC3', '\xC4', '\xB4'}},
    {filled(0xDB), ' ', ' ', {'\xDB', '\xDB', '\xDB'}},
    {filled(0xB0), ' ', ' ', {'\xB0', '\xB0', '\xB0'}},
    {filled(0xB1), ' ', ' ', {'\xB1', '\xB1', '\xB1'}},
    {filled(0xB2), ' ', ' ', {'\xB2', '\xB2', '\xB2'}},
}};

}  // namespace

const FrameStyle* frameStyle(Frame frame) {
  if (frame == Frame::None) return nullptr;
  return &kStyles[static_cast<size_t>(frame) - 1];
}

Frame frameFromNumber(double number) {
  for (int s = 1; s <= 8; ++s)
    if (number == s) return static_cast<Frame>(s);
  return Frame::None;
}

}  // namespace ql
