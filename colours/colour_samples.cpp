#include "colours/colour_samples.h"

#include "colours/backdrop.h"
#include "toolkit/attribute_paint.h"
#include "toolkit/message_box.h"
#include "toolkit/text_layout.h"

namespace ql {

namespace {

constexpr Rect kSampleArea{6, 32, 19, 69};
constexpr Rect kListArea{7, 32, 19, 69};
constexpr Rect kMenuFrame{10, 41, 15, 57};
constexpr Rect kDialogFrame{9, 26, 13, 77};
constexpr int kMenuSampleItem = 2;
constexpr int kMenuBarRow = 12;

WindowOptions sampleWindow(const SampleContext& c, ColourSetting colour, Frame frame,
                           std::string title) {
  return {colour, frame, Animation::Fast, c.colours.shadows, kSilent, std::move(title)};
}

// The main menu, left on the screen with item 2 under the bar: one Enter in the
// keyboard buffer makes it choose at once.
void sampleMenu(const SampleContext& c, const ColourSetting& colour,
                const ColourSetting& hotColour) {
  c.console.keyboard.put(13);
  MenuOptions options;
  options.colour = colour;
  options.hotColour = hotColour;
  options.title = "Main Menu";
  options.closeWhenDone = false;
  options.startItem = kMenuSampleItem;
  runMenu(c.console, kMenuFrame, c.menu, options);
}

// A list window with three rows, the middle one painted as the bar.
Window sampleList(const SampleContext& c, const ColourSetting& colour, const char* title,
                  ColourPair bar) {
  Window window(c.console, kListArea, sampleWindow(c, colour, Frame::DoubleTopBottom, title));
  Screen& s = c.console.screen;
  s.say(8, 33, std::string(36, 'x'));
  s.say(9, 33, std::string(36, 'y'));
  s.say(10, 33, std::string(36, 'z'));
  paintPair(s, {9, 33, 9, 68}, bar);
  return window;
}

// The hot letters' colour, of which only the foreground counts; black without one.
ColourPair hotForeground(const ColourScheme& scheme) {
  return scheme.hotKeys.standard().value_or(ColourPair(Hue::Black, Hue::Black));
}

}  // namespace

std::optional<Window> drawColourSample(ColourElement element, const SampleContext& c,
                                       ColourPair pair) {
  Screen& s = c.console.screen;
  const ColourScheme& scheme = c.colours.scheme;
  switch (element) {
    case ColourElement::Background: {
      s.setColour(ColourSetting(pair, pair.inverted()));
      Window window(c.console, kSampleArea, sampleWindow(c, {}, Frame::None, ""));
      paintBackdrop(s, kSampleArea);
      return window;
    }
    case ColourElement::MenuBox:
      sampleMenu(c, {}, scheme.hotKeys);
      return std::nullopt;
    case ColourElement::MenuBar:
      sampleMenu(c, scheme.menu, scheme.hotKeys);
      paintPair(s, {kMenuBarRow, 42, kMenuBarRow, 56}, pair);
      paintPair(s, {kMenuBarRow, 44, kMenuBarRow, 44}, hotForeground(scheme).onBackgroundOf(pair));
      return std::nullopt;
    case ColourElement::MenuHotKeys:
      sampleMenu(c, scheme.menu, pair.onBackgroundOf(scheme.menu.enhancedOrInverted()));
      return std::nullopt;
    case ColourElement::SymptomsBox:
      return sampleList(c, {}, " Symptoms ", scheme.symptoms.enhancedOrInverted());
    case ColourElement::SymptomsBar:
      return sampleList(c, scheme.symptoms, " Symptoms ", pair);
    case ColourElement::AilmentsBox:
      return sampleList(c, {}, " Ailments ", scheme.ailments.enhancedOrInverted());
    case ColourElement::AilmentsBar:
      return sampleList(c, scheme.ailments, " Ailments ", pair);
    case ColourElement::DialogBox:
      // Left on the screen: the setup screen's repaint removes it.
      showNotice(c.console, kDialogFrame,
                 std::string(kLineBreak) + centred("Message Goes Here", 50),
                 sampleWindow(c, {}, Frame::DoubleTopBottom, " Sample Dialog "))
          .keep();
      return std::nullopt;
    case ColourElement::HelpBox: {
      Window window(c.console, kSampleArea,
                    sampleWindow(c, {}, Frame::LightShade, " Sample Help "));
      s.say(8, 34, "Sample Help Text");
      s.say(10, 34, "Now is the time for all good men");
      s.say(11, 34, "to come to the aid of their party");
      return window;
    }
  }
  return std::nullopt;
}

}  // namespace ql
