#include "colours/kprocs.h"

#include <gtest/gtest.h>

#include "colours/composition.h"
#include "platform/headless.h"
#include "toolkit/pmaninit.h"

namespace ql {
namespace {

uint8_t attr(const char* pair) { return parseColourPair(pair); }

// Each sample is called as the picker calls it: the candidate is the standard pair of
// the current setting, the rest of the setting is MENUCO's.
class SampleTest : public ::testing::Test {
 protected:
  HeadlessBackend backend;
  Runtime rt{backend};

  void SetUp() override {
    PMANINIT_(rt);
    composeSettings(rt, defaultElementColours());
    registerKprocs(rt.env);
    rt.env.setPrivate("BOX1", "?");
  }

  void sample(const char* name, const char* candidate) {
    rt.screen.setColour("B/BG,W/B");
    rt.screen.setColour(candidate);
    rt.env.call(rt, name);
  }

  std::string box1() { return rt.env.lookup("BOX1").str(); }
  const Screen& s() { return rt.screen; }
};

TEST_F(SampleTest, BackgroundIsAMiniatureTiledScreenWithItsTitleLine) {
  sample("kproc1", "W/B");
  EXPECT_EQ(s().text(6, 32, 69), std::string(15, ' ') + "Que-Lor " + std::string(15, ' '));
  EXPECT_EQ(s().at(6, 32).attr, attr("B/W"));
  for (int row = 7; row <= 19; ++row) {
    EXPECT_EQ(s().text(row, 32, 69), std::string(38, '\xB1')) << row;
    EXPECT_EQ(s().at(row, 69).attr, attr("W/B")) << row;
  }
  EXPECT_EQ(box1().substr(0, 8), "06322070") << "handle of the shadowed window";
  EXPECT_EQ(s().at(20, 40).attr, attr("N+")) << "shadow";
}

TEST_F(SampleTest, MenuSamplesShowTheMainMenuWithItemTwoUnderTheBar) {
  struct Case {
    const char* proc;
    const char* candidate;
    uint8_t box;       // item 1's text
    uint8_t bar;       // item 2's row
    uint8_t barHot;    // item 2's hot letter
    uint8_t otherHot;  // item 1's hot letter
  } cases[] = {
      // B) box in the candidate, bar as MENUCO's bar.
      {"kproc2", "W+/R", attr("W+/R"), attr("W/B"), attr("GR+/B"), attr("GR+/R")},
      // C) bar repainted in the candidate, its hot letter on the candidate background.
      {"kproc3", "RB/G", attr("B/BG"), attr("RB/G"), attr("GR+/G"), attr("GR+/BG")},
      // D) hot letters in the candidate's foreground.
      {"kproc4", "R+/N", attr("B/BG"), attr("W/B"), attr("R+/B"), attr("R+/BG")},
  };
  for (const auto& c : cases) {
    rt.screen.clearAll();
    sample(c.proc, c.candidate);
    EXPECT_EQ(s().text(10, 41, 57).substr(0, 1), "\xDA") << c.proc;
    EXPECT_NE(s().text(10, 41, 57).find("Main Menu"), std::string::npos) << c.proc;
    EXPECT_EQ(s().text(11, 42, 56), "  Symptoms     ") << c.proc;
    EXPECT_EQ(s().text(12, 42, 56), "  Ailments     ") << c.proc;
    EXPECT_EQ(s().at(11, 45).attr, c.box) << c.proc;
    EXPECT_EQ(s().at(12, 45).attr, c.bar) << c.proc;
    EXPECT_EQ(s().at(12, 44).attr, c.barHot) << c.proc;
    EXPECT_EQ(s().at(11, 44).attr, c.otherHot) << c.proc;
    EXPECT_FALSE(rt.keyboard.pending()) << c.proc << ": the Enter was taken by the menu";
  }
}

TEST_F(SampleTest, ListSamplesShowThreeRowsWithTheMiddleOneAsTheBar) {
  struct Case {
    const char* proc;
    const char* candidate;
    const char* title;
    uint8_t window;
    uint8_t bar;
  } cases[] = {
      {"kproc5", "GR/N", " Symptoms ", attr("GR/N"), attr("W+/R")},
      {"kproc6", "GR/N", " Symptoms ", attr("BG+/B"), attr("GR/N")},
      {"kproc7", "GR/N", " Ailments ", attr("GR/N"), attr("R/W")},
      {"kproc8", "GR/N", " Ailments ", attr("B/BG"), attr("GR/N")},
  };
  for (const auto& c : cases) {
    rt.screen.clearAll();
    sample(c.proc, c.candidate);
    EXPECT_EQ(s().at(7, 32), (Cell{0xD5, c.window})) << c.proc;
    EXPECT_NE(s().text(7, 32, 69).find(c.title), std::string::npos) << c.proc;
    EXPECT_EQ(s().text(8, 33, 68), std::string(36, 'x')) << c.proc;
    EXPECT_EQ(s().text(9, 33, 68), std::string(36, 'y')) << c.proc;
    EXPECT_EQ(s().text(10, 33, 68), std::string(36, 'z')) << c.proc;
    EXPECT_EQ(s().at(8, 33).attr, c.window) << c.proc;
    EXPECT_EQ(s().at(9, 33).attr, c.bar) << c.proc;
    EXPECT_EQ(s().at(9, 68).attr, c.bar) << c.proc;
    EXPECT_EQ(s().at(9, 69).attr, c.window) << c.proc << ": frame keeps its colour";
    EXPECT_EQ(box1().substr(0, 8), "07322070") << c.proc;
  }
}

TEST_F(SampleTest, DialogAndHelpSamples) {
  sample("kproc9", "W+/G");
  EXPECT_EQ(s().at(9, 26), (Cell{0xD5, attr("W+/G")}));
  EXPECT_NE(s().text(9, 26, 77).find(" Sample Dialog "), std::string::npos);
  EXPECT_EQ(s().text(11, 27, 76),
            std::string(16, ' ') + "Message Goes Here" + std::string(17, ' '));
  EXPECT_EQ(box1(), "?") << "the dialog's handle is not kept";

  rt.screen.clearAll();
  sample("kproc10", "N/BG");
  EXPECT_EQ(s().at(6, 32), (Cell{0xB0, attr("N/BG")}));
  EXPECT_NE(s().text(6, 32, 69).find(" Sample Help "), std::string::npos);
  EXPECT_EQ(s().text(8, 34, 49), "Sample Help Text");
  EXPECT_EQ(s().text(10, 34, 65), "Now is the time for all good men");
  EXPECT_EQ(s().text(11, 34, 66), "to come to the aid of their party");
  EXPECT_EQ(s().at(11, 34).attr, attr("N/BG"));
  EXPECT_EQ(box1().substr(0, 8), "06322070");
}

}  // namespace
}  // namespace ql
