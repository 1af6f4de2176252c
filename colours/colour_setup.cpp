#include "colours/colour_setup.h"

#include <string>
#include <utility>
#include <vector>

#include "colours/backdrop.h"
#include "colours/colour_samples.h"
#include "kb/schema.h"
#include "platform/text.h"
#include "toolkit/attribute_paint.h"
#include "toolkit/colour_picker.h"
#include "toolkit/message_box.h"
#include "toolkit/record_save.h"
#include "toolkit/restore_guards.h"
#include "toolkit/text_layout.h"

namespace ql {

namespace {

constexpr int kLegendRow = 23;
constexpr int kLegendCol = 26;
constexpr int kDefaultsItem = 11;
constexpr int kMonochromeItem = 12;
constexpr int kSaveItem = 13;
constexpr int kAbandonItem = 14;
constexpr Rect kMenuFrame{2, 2, 17, 26};
constexpr Rect kQuestionFrame{9, 13, 13, 67};
constexpr Rect kRefusalFrame{10, 11, 15, 67};
constexpr const char* kQuestionTitle = " Are you Sure?  (Y/N) ";
constexpr const char* kNoticeTitle = " Color Setup ";
constexpr Tone kQuestionTone = kHighTone;
constexpr Tone kRefusalTone{50};

const std::vector<MenuItem>& menuItems() {
  static const std::vector<MenuItem> items = [] {
    std::vector<MenuItem> out;
    for (const char* text :
         {"A) Background         ", "B) Menu Box           ", "C) Menu LiteBar       ",
          "D) Menu Hotkeys       ", "E) Symptoms Box       ", "F) Symptoms LiteBar   ",
          "G) Ailments Box      ", "H) Ailments LiteBar   ", "I) Dialog Box         ",
          "K) Help Box           ", "L) Default Colors     ", "M) MonoChrome         ",
          "N) Save Changes       ", "O) Abandon Changes    "})
      out.push_back({text, 1, true});
    return out;
  }();
  return items;
}

class ColourSetup {
 public:
  ColourSetup(Console& console, db::Database& db, db::WorkArea& config, ColourState& colours,
              const ColourSetupOptions& options)
      : console_(console),
        db_(db),
        config_(config),
        colours_(colours),
        options_(options),
        monochromeAtEntry_(colours.monochrome) {}

  void run() {
    stored_ = readElementColours(config_);
    working_ = stored_;
    int choice = 1;
    for (;;) {
      repaint();
      MenuOptions menu;
      menu.colour = colours_.scheme.menu;
      menu.hotColour = colours_.scheme.hotKeys;
      menu.title = "Area to Change";
      menu.closeWhenDone = false;
      menu.startItem = choice;
      choice = runMenu(console_, kMenuFrame, menuItems(), menu);
      if (choice == 0) {
        if (ask("Abandon Changes?")) {
          colours_.scheme = composeScheme(stored_);
          repaint();
          return;
        }
      } else if (choice == kDefaultsItem || choice == kMonochromeItem) {
        const bool mono = choice == kMonochromeItem;
        if (ask(mono ? "Replace All Colors with MonoChrome?"
                     : "Replace All Colors with Defaults?")) {
          working_ = mono ? monochromeElementColours() : defaultElementColours();
          colours_.scheme = composeScheme(working_);
          colours_.monochrome = mono;
        }
      } else if (choice == kSaveItem) {
        // Not saved (another copy held the record, a write failed, or the table can
        // only be read here): the colours hold for this run, and the user was told.
        saveElementColours(console_, db_, config_, working_, questionLook(kNoticeTitle));
        repaint();
        return;
      } else if (choice == kAbandonItem) {
        colours_.scheme = composeScheme(stored_);
        colours_.monochrome = monochromeAtEntry_;
        repaint();
        return;
      } else if (choice >= 1 && choice <= kColourElements) {
        pick(static_cast<ColourElement>(choice - 1));
      }
    }
  }

 private:
  // The whole screen tiled in the background colour, with its title line.
  void repaint() {
    console_.screen.setColour(colours_.scheme.tile);
    paintBackdrop(console_.screen);
  }

  // The questions appear in the dialog colour as stored, not as being edited here; so
  // does what the save has to say, under a title of its own (it asks nothing).
  WindowOptions questionLook(const char* title = kQuestionTitle) const {
    return {readColourSetting(config_.field(kb::Config::kDialogColour).str()),
            Frame::DoubleTopBottom,
            Animation::Fast,
            colours_.shadows,
            options_.soundOn ? kQuestionTone : kSilent,
            title};
  }
  bool ask(const char* question) {
    return askYesNo(console_, kQuestionFrame, std::string(kLineBreak) + centred(question, 54),
                    questionLook());
  }

  // The key legend under the menu, with the key names in the hot-letter colour.
  void legend(ColourElement element) {
    const std::string arrows = "\x1A\x1B";
    Screen& s = console_.screen;
    const ColourScheme& scheme = colours_.scheme;
    s.setColour(scheme.menu);
    std::vector<std::pair<int, int>> keys;
    if (element == ColourElement::MenuHotKeys) {
      s.say(kLegendRow, kLegendCol,
            centred(arrows + "=Change Color   " + "Enter=Select   Esc=Quit", 54));
      keys = {{32, 33}, {50, 54}, {65, 67}};
    } else {
      s.say(
          kLegendRow, kLegendCol,
          centred(arrows + "=Foregrnd   " + "\x19\x18" + "=Backgrnd   " + "Enter=Select   Esc=Quit",
                  54));
      keys = {{27, 28}, {41, 42}, {55, 59}, {70, 72}};
    }
    const ColourPair hot = scheme.hotKeys.standard()
                               .value_or(ColourPair(Hue::Black, Hue::Black))
                               .onBackgroundOf(scheme.menu.standard().value_or(ColourPair()));
    for (auto [left, right] : keys) paintPair(s, {kLegendRow, left, kLegendRow, right}, hot);
  }

  // Picks the colour of one element with its live sample.  Esc in the picker gives the
  // start colour back, upper case; for the hot keys that is a full pair.
  void pick(ColourElement element) {
    const size_t n = static_cast<size_t>(element);
    legend(element);
    ElementColour start = working_[n];
    if (element == ColourElement::MenuHotKeys)
      start = working_[3]
                  .value_or(ColourPair(Hue::Black, Hue::Black))
                  .onBackgroundOf(working_[2].value_or(ColourPair(Hue::Black, Hue::Black)));

    // Every sample's window stays where it was drawn; the last one that asks for it is
    // taken down once the colour is picked.
    std::optional<Window> lastSample;
    const SampleContext samples{console_, colours_, options_.sampleMenu};
    ColourPickerOptions picker;
    if (start) picker.start = *start;
    picker.showChart = false;
    picker.sample = [&](ColourPair candidate) {
      std::optional<Window> drawn = drawColourSample(element, samples, candidate);
      if (!drawn) return;
      if (lastSample) lastSample->keep();
      lastSample.reset();
      lastSample.emplace(std::move(*drawn));
    };
    working_[n] = pickColour(console_, picker).standard();
    if (lastSample) lastSample->close();
    colours_.scheme = composeScheme(working_);
    colours_.monochrome = false;
  }

  Console& console_;
  db::Database& db_;
  db::WorkArea& config_;
  ColourState& colours_;
  const ColourSetupOptions& options_;
  const bool monochromeAtEntry_;
  ElementColours stored_;   // as stored at entry, never changed
  ElementColours working_;  // as being edited
};

}  // namespace

bool saveElementColours(Console& console, db::Database& db, db::WorkArea& config,
                        const ElementColours& elements, const WindowOptions& look) {
  FieldValues values;
  const auto& fields = elementFieldNames();
  for (int i = 0; i < kColourElements; ++i)
    values.emplace_back(fields[i], elementText(elements[i]));
  return saveRecordFields(console, db, config, values, look) == SaveOutcome::Saved;
}

bool runColourSetup(Console& console, db::Database& db, ColourState& colours,
                    const ColourSetupOptions& options) {
  if (!console.colourCapable()) {
    askYesNo(console, kRefusalFrame,
             std::string(kLineBreak) +
                 centred("Sorry, color cannot be changed on MonoChrome systems", 55),
             {"W+/N"_colours, Frame::DoubleTopBottom, Animation::Fast, colours.shadows,
              options.soundOn ? kRefusalTone : kSilent, ""});
    return false;
  }
  // Start-up keeps the configuration table open; without it there is nothing to edit.
  db::WorkArea* config = db.byAlias(kb::Config::kName);
  if (config == nullptr) return false;
  {
    ColourGuard colour(console.screen);
    ColourSetup(console, db, *config, colours, options).run();
  }
  if (colours.monochrome) colours.shadows = false;
  return true;
}

}  // namespace ql
