#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/pcx/cga_palette.h"
#include "platform/pcx/picture_kit.h"
#include "platform/pcx/pixel_picture.h"
#include "tests/title/pcx_test_pictures.h"

namespace ql::pcx {
namespace {

using pcxtest::TempDir;
using pcxtest::writeFile;

// The one colour a cell shows when it is solid (a full block or a blank), else -1.
int solidColour(Cell c) {
  if (c.ch == 0xDB) return c.attr & 0x0F;
  if (c.ch == ' ') return (c.attr >> 4) & 0x07;
  return -1;
}

// A terminal that speaks a pixel protocol and records what was sent to it.
class PixelBackend : public HeadlessBackend {
 public:
  explicit PixelBackend(PixelProtocol p) : protocol_(p) {}
  PixelProtocol pixelProtocol() const override { return protocol_; }
  bool writeRaw(std::string_view bytes) override {
    raw.emplace_back(bytes);
    return true;
  }
  void invalidate() override { ++invalidations; }
  std::vector<std::string> raw;
  int invalidations = 0;

 private:
  PixelProtocol protocol_;
};

class PictureKitTest : public ::testing::Test {
 protected:
  PictureKitTest() : console(backend) {
    console.screen.write(3, 5, "text before", 0x1E);
    console.screen.moveCursor(7, 9);
    before = console.screen.save(0, 0, kRows - 1, kCols - 1);
  }
  std::string picture(const std::string& name, std::string_view bytes) {
    std::string path = dir.file(name);
    writeFile(path, bytes);
    return path;
  }
  HeadlessBackend backend;
  Console console;
  TempDir dir;
  std::string before;
};

TEST_F(PictureKitTest, OperationsRefuseWhatTheKitDoesNotKnow) {
  PictureKit kit(console);
  const std::string cga = picture("a.cga", pcxtest::cgaPicture([](int, int) { return 1; }));
  const std::string notPcx = picture("b.cga", std::string(200, 'x'));
  const std::string cut = picture("c.cga", std::string("\x0A\x05\x01\x02", 4));
  std::string pal(768, ' ');
  std::string shortPal(767, ' ');

  EXPECT_EQ(kit.setMode(kModeGraphic), kErrDisplay);  // no display type selected yet
  EXPECT_EQ(kit.setDisplayType(1), kErrDisplay);
  EXPECT_EQ(kit.setDisplayType(kDisplayCga4), kSuccess);
  EXPECT_EQ(kit.setMode(2), kErrMode);
  EXPECT_EQ(kit.setMode(-1), kErrMode);
  EXPECT_EQ(kit.drawFile(cga, 0, 0, 0), kErrNoGraphics);
  EXPECT_EQ(kit.readPalette(9, cga, pal), kErrDisplay);
  EXPECT_EQ(kit.readPalette(0, cga, shortPal), kErrBufferSmall);
  EXPECT_EQ(kit.setPalette(shortPal), kErrBufferSmall);
  EXPECT_EQ(kit.readPalette(0, dir.file("missing.cga"), pal), kErrOpen);
  EXPECT_EQ(kit.readPalette(0, dir.file(""), pal), kErrOpen);  // a directory
  EXPECT_EQ(kit.readPalette(0, notPcx, pal), kErrNotPcx);
  EXPECT_EQ(kit.readPalette(0, cut, pal), kErrRead);
  EXPECT_EQ(pal, std::string(768, ' '));  // failures write nothing

  ASSERT_EQ(kit.setMode(kModeGraphic), kSuccess);
  EXPECT_EQ(kit.drawFile(cga, 0, 0, 1), kErrPage);
  EXPECT_EQ(kit.drawFile(dir.file("missing.cga"), 0, 0, 0), kErrOpen);
  EXPECT_EQ(kit.drawFile(notPcx, 0, 0, 0), kErrNotPcx);
  EXPECT_EQ(kit.drawFile(cut, 0, 0, 0), kErrRead);
}

TEST_F(PictureKitTest, PaletteOfACgaPictureIsItsFourColoursAsRgb) {
  PictureKit kit(console);
  const std::string cga =
      picture("a.cga", pcxtest::cgaPicture([](int, int) { return 0; }, 0x10, 0x20));
  std::string pal(768, ' ');
  ASSERT_EQ(kit.readPalette(0, cga, pal), kSuccess);
  EXPECT_EQ(pal.substr(0, 12), std::string("\x00\x00\xAA"   // blue background
                                           "\x55\xFF\x55"   // light green
                                           "\xFF\x55\x55"   // light red
                                           "\xFF\xFF\x55",  // yellow
                                           12));
  EXPECT_EQ(pal.substr(12), std::string(756, ' '));
}

TEST_F(PictureKitTest, GraphicsModeHidesTheTextScreenAndTextModeBringsItBackExactly) {
  PictureKit kit(console);
  ASSERT_EQ(kit.setMode(kModeText), kSuccess);  // already in text mode: nothing changes
  EXPECT_EQ(console.screen.save(0, 0, kRows - 1, kCols - 1), before);

  ASSERT_EQ(kit.setDisplayType(0), kSuccess);
  ASSERT_EQ(kit.setMode(kModeGraphic), kSuccess);
  EXPECT_TRUE(kit.graphicsMode());
  EXPECT_FALSE(console.screen.cursorVisible());
  EXPECT_EQ(console.screen.at(3, 5), (Cell{' ', 0x00}));
  ASSERT_EQ(kit.setMode(kModeGraphic), kSuccess);  // a second switch keeps the saved screen
  const std::string cga = picture("a.cga", pcxtest::cgaPicture([](int, int) { return 3; }));
  ASSERT_EQ(kit.drawFile(cga, 0, 0, 0), kSuccess);
  EXPECT_EQ(solidColour(console.screen.at(3, 5)), 15);

  ASSERT_EQ(kit.setMode(kModeText), kSuccess);
  EXPECT_FALSE(kit.graphicsMode());
  EXPECT_EQ(console.screen.save(0, 0, kRows - 1, kCols - 1), before);
  EXPECT_TRUE(console.screen.cursorVisible());
  EXPECT_EQ(console.screen.cursorRow(), 7);
  EXPECT_EQ(console.screen.cursorCol(), 9);
}

TEST_F(PictureKitTest, LeavingTheKitAnyWayReturnsToTextMode) {
  {
    PictureKit kit(console);
    kit.setDisplayType(0);
    kit.setMode(kModeGraphic);
  }
  EXPECT_EQ(console.screen.save(0, 0, kRows - 1, kCols - 1), before);
  EXPECT_TRUE(console.screen.cursorVisible());
}

TEST_F(PictureKitTest, EverySixteenColourShowsAsThatColourInTheCells) {
  // 16 stripes, 20 pixels (5 cells) wide, each one of the PC colours; a version 3
  // 16-colour picture takes the PC colours as its palette.
  pcxtest::HeaderFields f;
  f.version = 3;
  f.bitsPerPixel = 4;
  f.bytesPerLine = 160;
  std::string raw;
  for (int x = 0; x < 320; x += 2) raw.push_back(static_cast<char>((x / 20) * 0x11));
  std::string lines;
  for (int y = 0; y < 200; ++y) lines += raw;
  const std::string path =
      picture("stripes.pcx", pcxtest::header(f) + pcxtest::encodeLines(lines, 160));
  PictureKit kit(console);
  ASSERT_EQ(kit.setDisplayType(0), kSuccess);
  ASSERT_EQ(kit.setMode(kModeGraphic), kSuccess);
  std::string pal(768, ' ');
  ASSERT_EQ(kit.readPalette(0, path, pal), kSuccess);
  ASSERT_EQ(kit.setPalette(pal), kSuccess);
  ASSERT_EQ(kit.drawFile(path, 0, 0, 0), kSuccess);
  for (int colour = 0; colour < 16; ++colour)
    for (int row : {0, 12, 24})
      EXPECT_EQ(solidColour(console.screen.at(row, colour * 5 + 2)), colour)
          << "colour " << colour << " row " << row;
}

TEST_F(PictureKitTest, DrawsAtAnOffsetClippedToTheDisplay) {
  // A white block of 16 x 32 pixels (4 x 4 cells): at pixel (316, 192) only its top-left
  // 4 x 8 pixels are on the display, the bottom-right cell; at (-8, -16) its
  // bottom-right 8 x 16, the top-left 2 x 2 cells.
  pcxtest::HeaderFields f;
  f.xmax = 15;
  f.ymax = 31;
  f.bytesPerLine = 4;
  std::string lines(4 * 32, '\xFF');
  const std::string path =
      picture("block.pcx", pcxtest::header(f) + pcxtest::encodeLines(lines, 4));
  PictureKit kit(console);
  kit.setDisplayType(0);
  kit.setMode(kModeGraphic);
  ASSERT_EQ(kit.drawFile(path, 316, 192, 0), kSuccess);
  EXPECT_EQ(solidColour(console.screen.at(24, 79)), 15);
  EXPECT_EQ(solidColour(console.screen.at(23, 79)), 0);
  EXPECT_EQ(solidColour(console.screen.at(24, 78)), 0);
  ASSERT_EQ(kit.drawFile(path, -8, -16, 0), kSuccess);
  EXPECT_EQ(solidColour(console.screen.at(0, 0)), 15);
  EXPECT_EQ(solidColour(console.screen.at(0, 2)), 0);
  EXPECT_EQ(kit.drawFile(path, 2147483647, -2147483647 - 1, 0), kSuccess);  // all outside
}

TEST(PictureKitPixels, PixelTerminalsGetThePictureAndTheTextIsRedrawnAfter) {
  TempDir dir;
  const std::string path = dir.file("a.cga");
  writeFile(path, pcxtest::cgaPicture([](int x, int) { return x / 80; }));
  struct Case {
    Backend::PixelProtocol protocol;
    std::string_view start;  // of the picture (the backend puts it at the screen's corner)
  } cases[] = {{Backend::PixelProtocol::Sixel, "\x1bP"}, {Backend::PixelProtocol::Kitty, "\x1b_G"}};
  for (const auto& c : cases) {
    PixelBackend backend(c.protocol);
    Console console(backend);
    console.screen.write(0, 0, "text", 0x07);
    const std::string before = console.screen.save(0, 0, kRows - 1, kCols - 1);
    PictureKit kit(console);
    kit.setDisplayType(0);
    kit.setMode(kModeGraphic);
    std::string pal(768, ' ');
    kit.readPalette(0, path, pal);
    kit.setPalette(pal);
    ASSERT_EQ(kit.drawFile(path, 0, 0, 0), kSuccess);
    ASSERT_EQ(backend.raw.size(), 1u);
    EXPECT_EQ(backend.raw[0].find(c.start), 0u);
    EXPECT_NE(console.screen.at(12, 40).ch, ' ');  // the symbols are there as well
    EXPECT_EQ(backend.invalidations, 0);

    kit.setMode(kModeText);
    EXPECT_EQ(backend.invalidations, 1);
    EXPECT_EQ(console.screen.save(0, 0, kRows - 1, kCols - 1), before);
    const bool deleted = backend.raw.size() == 2 && backend.raw[1] == kKittyDeleteAll;
    EXPECT_EQ(deleted, c.protocol == Backend::PixelProtocol::Kitty);
  }
}

}  // namespace
}  // namespace ql::pcx
