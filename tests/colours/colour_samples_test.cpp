#include "colours/colour_samples.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/main_menu.h"
#include "platform/headless.h"

namespace ql {
namespace {

uint8_t attr(const char* pair) { return readColourText(pair).pair.attribute(); }

// Each sample is drawn as the picker has it drawn: the candidate is the standard pair
// of the current setting, the rest of the setting is the menu colour's.
class SampleTest : public ::testing::Test {
 protected:
  HeadlessBackend backend;
  Console console{backend};
  ColourState colours{composeScheme(defaultElementColours())};
  std::vector<MenuItem> menu = mainMenuItems(MainMenuUse::ColourSample);
  // The area the last sample's window saved, when it gave one to take down.
  std::optional<Rect> taken;

  void sample(ColourElement element, const char* candidate) {
    console.screen.setColour("B/BG,W/B"_colours);
    console.screen.setColour(readColourSetting(candidate));
    std::optional<Window> window =
        drawColourSample(element, {console, colours, menu}, readColourText(candidate).pair);
    taken.reset();
    if (window) {
      taken = window->savedArea();
      window->keep();
    }
  }
  const Screen& s() { return console.screen; }
};

constexpr Rect kSampleWithShadow{6, 32, 20, 70};
constexpr Rect kListWithShadow{7, 32, 20, 70};

TEST_F(SampleTest, BackgroundIsAMiniatureTiledScreenWithItsTitleLine) {
  sample(ColourElement::Background, "W/B");
  EXPECT_EQ(s().text(6, 32, 69), std::string(15, ' ') + "Que-Lor " + std::string(15, ' '));
  EXPECT_EQ(s().at(6, 32).attr, attr("B/W"));
  for (int row = 7; row <= 19; ++row) {
    EXPECT_EQ(s().text(row, 32, 69), std::string(38, '\xB1')) << row;
    EXPECT_EQ(s().at(row, 69).attr, attr("W/B")) << row;
  }
  EXPECT_EQ(taken, kSampleWithShadow) << "the shadowed window is taken down later";
  EXPECT_EQ(s().at(20, 40).attr, attr("N+")) << "shadow";
}

TEST_F(SampleTest, MenuSamplesShowTheMainMenuWithItemTwoUnderTheBar) {
  struct Case {
    ColourElement proc;
    const char* candidate;
    uint8_t box;       // item 1's text
    uint8_t bar;       // item 2's row
    uint8_t barHot;    // item 2's hot letter
    uint8_t otherHot;  // item 1's hot letter
  } cases[] = {
      // B) box in the candidate, bar as MENUCO's bar.
      {ColourElement::MenuBox, "W+/R", attr("W+/R"), attr("W/B"), attr("GR+/B"), attr("GR+/R")},
      // C) bar repainted in the candidate, its hot letter on the candidate background.
      {ColourElement::MenuBar, "RB/G", attr("B/BG"), attr("RB/G"), attr("GR+/G"), attr("GR+/BG")},
      // D) hot letters in the candidate's foreground.
      {ColourElement::MenuHotKeys, "R+/N", attr("B/BG"), attr("W/B"), attr("R+/B"), attr("R+/BG")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.proc));
    console.screen.clearAll();
    sample(c.proc, c.candidate);
    EXPECT_EQ(s().text(10, 41, 57).substr(0, 1), "\xDA");
    EXPECT_NE(s().text(10, 41, 57).find("Main Menu"), std::string::npos);
    EXPECT_EQ(s().text(11, 42, 56), "  Symptoms     ");
    EXPECT_EQ(s().text(12, 42, 56), "  Ailments     ");
    EXPECT_EQ(s().at(11, 45).attr, c.box);
    EXPECT_EQ(s().at(12, 45).attr, c.bar);
    EXPECT_EQ(s().at(12, 44).attr, c.barHot);
    EXPECT_EQ(s().at(11, 44).attr, c.otherHot);
    EXPECT_FALSE(console.keyboard.pending()) << "the Enter was taken by the menu";
    EXPECT_EQ(taken, std::nullopt) << "the menu stays until the setup repaints";
  }
}

TEST_F(SampleTest, ListSamplesShowThreeRowsWithTheMiddleOneAsTheBar) {
  struct Case {
    ColourElement proc;
    const char* candidate;
    const char* title;
    uint8_t window;
    uint8_t bar;
  } cases[] = {
      {ColourElement::SymptomsBox, "GR/N", " Symptoms ", attr("GR/N"), attr("W+/R")},
      {ColourElement::SymptomsBar, "GR/N", " Symptoms ", attr("BG+/B"), attr("GR/N")},
      {ColourElement::AilmentsBox, "GR/N", " Ailments ", attr("GR/N"), attr("R/W")},
      {ColourElement::AilmentsBar, "GR/N", " Ailments ", attr("B/BG"), attr("GR/N")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.proc));
    console.screen.clearAll();
    sample(c.proc, c.candidate);
    EXPECT_EQ(s().at(7, 32), (Cell{0xD5, c.window}));
    EXPECT_NE(s().text(7, 32, 69).find(c.title), std::string::npos);
    EXPECT_EQ(s().text(8, 33, 68), std::string(36, 'x'));
    EXPECT_EQ(s().text(9, 33, 68), std::string(36, 'y'));
    EXPECT_EQ(s().text(10, 33, 68), std::string(36, 'z'));
    EXPECT_EQ(s().at(8, 33).attr, c.window);
    EXPECT_EQ(s().at(9, 33).attr, c.bar);
    EXPECT_EQ(s().at(9, 68).attr, c.bar);
    EXPECT_EQ(s().at(9, 69).attr, c.window) << "the frame keeps its colour";
    EXPECT_EQ(taken, kListWithShadow);
  }
}

TEST_F(SampleTest, DialogAndHelpSamples) {
  sample(ColourElement::DialogBox, "W+/G");
  EXPECT_EQ(s().at(9, 26), (Cell{0xD5, attr("W+/G")}));
  EXPECT_NE(s().text(9, 26, 77).find(" Sample Dialog "), std::string::npos);
  EXPECT_EQ(s().text(11, 27, 76),
            std::string(16, ' ') + "Message Goes Here" + std::string(17, ' '));
  EXPECT_EQ(taken, std::nullopt) << "the dialog stays until the setup repaints";

  console.screen.clearAll();
  sample(ColourElement::HelpBox, "N/BG");
  EXPECT_EQ(s().at(6, 32), (Cell{0xB0, attr("N/BG")}));
  EXPECT_NE(s().text(6, 32, 69).find(" Sample Help "), std::string::npos);
  EXPECT_EQ(s().text(8, 34, 49), "Sample Help Text");
  EXPECT_EQ(s().text(10, 34, 65), "Now is the time for all good men");
  EXPECT_EQ(s().text(11, 34, 66), "to come to the aid of their party");
  EXPECT_EQ(s().at(11, 34).attr, attr("N/BG"));
  EXPECT_EQ(taken, kSampleWithShadow);
}

}  // namespace
}  // namespace ql
