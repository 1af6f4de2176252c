#include "title/graphics_title.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/headless.h"
#include "platform/keys.h"
#include "tests/title/pcx_test_pictures.h"

namespace ql {
namespace {

// The title's answer as the tests count it: 1 when a key came, 0 when none did, -1 when
// the picture could not be shown.
int show(Console& console, std::string_view file, int type, double wait, bool backToText) {
  bool keyCame = false;
  const db::Status st = showGraphicsTitle(console, file, type, wait, backToText, keyCame);
  return !st.ok() ? -1 : keyCame ? 1 : 0;
}
int show(Console& console, pcx::PictureKit& kit, std::string_view file, int type, double wait,
         bool backToText) {
  bool keyCame = false;
  const db::Status st = showGraphicsTitle(console, kit, file, type, wait, backToText, keyCame);
  return !st.ok() ? -1 : keyCame ? 1 : 0;
}

using pcxtest::TempDir;
using pcxtest::writeFile;

// Keeps the screen as it was shown when the program asked for a key.  A terminal that
// speaks sixel unless a test says otherwise (its pixels go nowhere: the cells are what
// the tests look at).
class WatchingBackend : public HeadlessBackend {
 public:
  PixelProtocol pixelProtocol() const override { return protocol; }
  PixelProtocol protocol = PixelProtocol::Sixel;
  void present(const Screen& s) override {
    HeadlessBackend::present(s);
    shown = s;
  }
  int readKey(int timeoutMs) override {
    atKeyWait = shown;
    waits.push_back(timeoutMs);
    return HeadlessBackend::readKey(timeoutMs);
  }
  Screen shown, atKeyWait;
  std::vector<int> waits;
};

class GraphicsTitle : public ::testing::Test {
 protected:
  GraphicsTitle() : console(backend) {
    console.screen.setColour("W+/B"_colours);
    console.screen.clearAll();
    console.screen.say(10, 20, "the text screen");
    console.screen.moveCursor(4, 4);
    before = console.screen.save(0, 0, kRows - 1, kCols - 1);
    // A cat's face of sorts in the bright cyan/magenta/white set on black: a white frame,
    // a magenta head, cyan eyes.
    cga = dir.file("quelor.cga");
    writeFile(cga, pcxtest::cgaPicture(
                       [](int x, int y) {
                         if (x < 8 || x >= 312 || y < 16 || y >= 184) return 3;
                         if ((x >= 100 && x < 120) || (x >= 200 && x < 220))
                           if (y >= 64 && y < 96) return 1;
                         return (x >= 80 && x < 240 && y >= 40 && y < 160) ? 2 : 0;
                       },
                       0x00, 0x60));
  }
  bool screenUnchanged() const {
    return console.screen.save(0, 0, kRows - 1, kCols - 1) == before &&
           console.screen.cursorRow() == 4 && console.screen.cursorCol() == 4;
  }

  WatchingBackend backend;
  Console console;
  TempDir dir;
  std::string cga;
  std::string before;
};

TEST_F(GraphicsTitle, ShowsThePictureUntilAKeyThenTheTextScreenIsBack) {
  backend.keys({'x'});
  EXPECT_EQ(show(console, cga, 0, 0, true), 1);
  EXPECT_EQ(backend.waits, (std::vector<int>{-1}));  // without limit
  EXPECT_TRUE(screenUnchanged());

  // While it waited: the picture in symbols, in the picture's colours only.
  const Screen& pic = backend.atKeyWait;
  EXPECT_FALSE(pic.cursorVisible());
  std::set<int> colours;
  int drawn = 0;
  for (const Cell& c : pic.cells()) {
    if (c.ch != ' ') {
      ++drawn;
      colours.insert(c.attr & 0x0F);
    }
    colours.insert(c.attr >> 4);
  }
  EXPECT_GT(drawn, 1000);
  EXPECT_TRUE(std::includes(std::set<int>{0, 11, 13, 15}.begin(),
                            std::set<int>{0, 11, 13, 15}.end(), colours.begin(), colours.end()))
      << ::testing::PrintToString(colours);
  EXPECT_EQ(pic.at(0, 0), (Cell{0xDB, 0x0F}));    // the white frame
  EXPECT_EQ(pic.at(12, 40), (Cell{0xDB, 0x0D}));  // the magenta head
  EXPECT_EQ(pic.at(10, 27).attr & 0x0F, 0x0B);    // an eye
  EXPECT_EQ(pic.at(12, 5).ch, ' ');               // black between frame and head
  EXPECT_EQ(pic.at(12, 5).attr >> 4, 0);
}

TEST_F(GraphicsTitle, WithoutPixelGraphicsThePictureIsNotShownAndNoKeyIsRead) {
  // Its lettering cannot be read in cells: the caller shows its text title instead.
  backend.protocol = Backend::PixelProtocol::None;
  backend.keys({'x'});
  EXPECT_EQ(show(console, cga, 0, 0, true), -1);
  EXPECT_TRUE(screenUnchanged());
  EXPECT_TRUE(backend.waits.empty());
  EXPECT_EQ(backend.keysLeft(), 1u);
}

TEST_F(GraphicsTitle, PicturesThatCannotBeShownLeaveTheTextScreenAsItWas) {
  writeFile(dir.file("text.cga"), "this is not a picture");
  struct Case {
    const char* what;
    std::string file;
    int type;
  } cases[] = {
      {"missing file", dir.file("none.cga"), 0},
      {"not a PCX file", dir.file("text.cga"), 0},
      {"display type the kit does not know", cga, 1},
  };
  for (const auto& c : cases) {
    backend.keys({'x'});
    bool keyCame = true;
    const db::Status why = showGraphicsTitle(console, c.file, c.type, 0, true, keyCame);
    EXPECT_FALSE(why.ok()) << c.what;
    EXPECT_FALSE(keyCame) << c.what;
    if (c.type == 0) {
      EXPECT_NE(why.message().find(c.file), std::string::npos) << why.message();
    }
    EXPECT_TRUE(screenUnchanged()) << c.what;
    EXPECT_EQ(backend.keysLeft(), 1u) << c.what;  // no key was waited for
    EXPECT_TRUE(console.screen.cursorVisible()) << c.what;
    while (backend.keysLeft() > 0) console.pollKey(0);
  }
}

TEST_F(GraphicsTitle, TimedWaitWithoutAKeyGivesZeroAndNoWaitReadsNoKey) {
  EXPECT_EQ(show(console, cga, 0, 5, true), 0);
  EXPECT_EQ(backend.waits, (std::vector<int>{5000}));
  EXPECT_TRUE(screenUnchanged());

  backend.keys({key::kEsc});
  EXPECT_EQ(show(console, cga, 0, 5, true), 1);

  backend.keys({'x'});
  EXPECT_EQ(show(console, cga, 0, -1, true), 0);
  EXPECT_EQ(backend.keysLeft(), 1u);
  EXPECT_TRUE(screenUnchanged());
}

TEST_F(GraphicsTitle, AKitOfTheCallersOwnStaysInGraphicsModeWithoutTextMode) {
  pcx::PictureKit kit(console);
  backend.keys({'x'});
  EXPECT_EQ(show(console, kit, cga, 0, 0, false), 1);
  EXPECT_TRUE(kit.graphicsMode());
  EXPECT_EQ(console.screen.at(0, 0), (Cell{0xDB, 0x0F}));
  kit.setMode(pcx::kModeText);
  EXPECT_TRUE(screenUnchanged());
}

TEST_F(GraphicsTitle, EndingTheProgramDuringTheWaitStillRestoresTheTextScreen) {
  // An empty key script ends the scenario at the wait, as a termination signal would.
  EXPECT_THROW(show(console, cga, 0, 0, true), Shutdown);
  EXPECT_TRUE(screenUnchanged());
  EXPECT_TRUE(console.screen.cursorVisible());
}

}  // namespace
}  // namespace ql
