#include "platform/pcx/picture_kit.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/pcx/cga_palette.h"
#include "platform/pcx/pcx_decoder.h"
#include "platform/pcx/pixel_picture.h"
#include "platform/pcx/symbol_picture.h"

namespace ql::pcx {

namespace {

// Reads the whole file.  kErrOpen when it is missing or not a regular file, kErrRead
// when reading fails or it is larger than any picture we accept.
int readFile(std::string_view name, std::string& out) {
  const std::filesystem::path path{std::string(name)};
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return kErrOpen;
  std::ifstream in(path, std::ios::binary);
  if (!in) return kErrOpen;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || size > kMaxPictureFile) return kErrRead;
  out.assign(static_cast<size_t>(size), '\0');
  if (!in.read(out.data(), static_cast<std::streamsize>(out.size()))) return kErrRead;
  return kSuccess;
}

int resultOf(DecodeError e) { return e == DecodeError::NotPcx ? kErrNotPcx : kErrRead; }

// What mode 4 starts with: black background, cyan, magenta and white.
std::array<Rgb, 256> defaultPalette() {
  std::array<Rgb, 256> pal;
  for (size_t i = 0; i < pal.size(); ++i) pal[i] = kPcColours[i % kPcColours.size()];
  const auto numbers = cgaColourNumbers(0x00, 0x60);
  for (size_t i = 0; i < numbers.size(); ++i) pal[i] = kPcColours[numbers[i]];
  return pal;
}

}  // namespace

PictureKit::PictureKit(Console& console, WithoutPixels withoutPixels)
    : console_(console), withoutPixels_(withoutPixels) {}

PictureKit::~PictureKit() {
  try {
    leaveGraphics();
  } catch (...) {
    // Nothing may escape a destructor; the screen model is already put back by then.
  }
}

int PictureKit::setDisplayType(int displayType) {
  if (displayType != kDisplayCga4) return kErrDisplay;
  display_ = displayType;
  return kSuccess;
}

int PictureKit::setMode(int mode) {
  if (mode == kModeText) {
    if (graphics_) {
      leaveGraphics();
      console_.show();
    }
    return kSuccess;
  }
  if (mode != kModeGraphic) return kErrMode;
  if (display_ != kDisplayCga4) return kErrDisplay;
  if (graphics_) return kSuccess;
  if (withoutPixels_ == WithoutPixels::Refuse &&
      console_.backend.pixelProtocol() == Backend::PixelProtocol::None)
    return kErrNoGraphics;

  Screen& s = console_.screen;
  savedText_ = s.save(0, 0, kRows - 1, kCols - 1);
  savedCursorOn_ = s.cursorVisible();
  savedRow_ = s.cursorRow();
  savedCol_ = s.cursorCol();
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) s.put(r, c, Cell{' ', 0x00});
  s.setCursorVisible(false);
  pixels_.assign(static_cast<size_t>(kDisplayWidth) * kDisplayHeight, 0);
  palette_ = defaultPalette();
  graphics_ = true;
  return kSuccess;
}

int PictureKit::readPalette(int displayType, std::string_view file, std::string& palette) {
  if (displayType != kDisplayCga4) return kErrDisplay;
  if (palette.size() < kPaletteBufferSize) return kErrBufferSmall;
  std::string bytes;
  if (int rc = readFile(file, bytes); rc != kSuccess) return rc;
  std::vector<Rgb> colours;
  if (DecodeResult r = readColours(bytes, colours); !r.ok()) return resultOf(r.error);
  for (size_t i = 0; i < colours.size() && i < 256; ++i) {
    palette[3 * i] = static_cast<char>(colours[i].r);
    palette[3 * i + 1] = static_cast<char>(colours[i].g);
    palette[3 * i + 2] = static_cast<char>(colours[i].b);
  }
  return kSuccess;
}

int PictureKit::setPalette(std::string_view palette) {
  if (palette.size() < kPaletteBufferSize) return kErrBufferSmall;
  for (size_t i = 0; i < palette_.size(); ++i)
    palette_[i] = {static_cast<uint8_t>(palette[3 * i]), static_cast<uint8_t>(palette[3 * i + 1]),
                   static_cast<uint8_t>(palette[3 * i + 2])};
  return kSuccess;
}

int PictureKit::drawFile(std::string_view file, int x, int y, int page) {
  if (!graphics_) return kErrNoGraphics;
  if (page != 0) return kErrPage;
  std::string bytes;
  if (int rc = readFile(file, bytes); rc != kSuccess) return rc;
  Image img;
  if (DecodeResult r = decode(bytes, img); !r.ok()) return resultOf(r.error);

  // Clipped in 64 bits: x and y may be anything.
  const long long left = std::max(0LL, static_cast<long long>(x));
  const long long top = std::max(0LL, static_cast<long long>(y));
  const long long right = std::min<long long>(kDisplayWidth, static_cast<long long>(x) + img.width);
  const long long bottom =
      std::min<long long>(kDisplayHeight, static_cast<long long>(y) + img.height);
  for (long long dy = top; dy < bottom; ++dy)
    for (long long dx = left; dx < right; ++dx)
      pixels_[static_cast<size_t>(dy * kDisplayWidth + dx)] =
          img.indices[static_cast<size_t>((dy - y) * img.width + (dx - x))];
  showDisplay();
  return kSuccess;
}

void PictureKit::showDisplay() {
  drawSymbols(pixels_, kDisplayWidth, kDisplayHeight, palette_, console_.screen);
  console_.show();
  const Backend::PixelProtocol protocol = console_.backend.pixelProtocol();
  if (protocol == Backend::PixelProtocol::None) return;
  // Over the symbols just shown; where the terminal ignores the pixels, the symbols stay.
  const std::string picture =
      pixelPicture(pixels_, kDisplayWidth, kDisplayHeight, palette_, protocol);
  if (console_.backend.writeRaw(picture)) sentPixels_ = protocol;
}

void PictureKit::leaveGraphics() {
  if (!graphics_) return;
  graphics_ = false;
  Screen& s = console_.screen;
  s.restoreImage(savedText_);
  s.setCursorVisible(savedCursorOn_);
  s.moveCursor(savedRow_, savedCol_);
  if (sentPixels_ != Backend::PixelProtocol::None) {
    if (sentPixels_ == Backend::PixelProtocol::Kitty) console_.backend.writeRaw(kKittyDeleteAll);
    console_.backend.invalidate();
    sentPixels_ = Backend::PixelProtocol::None;
  }
}

}  // namespace ql::pcx
