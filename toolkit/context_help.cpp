#include "toolkit/context_help.h"

#include <algorithm>

#include "platform/text.h"
#include "toolkit/frame_style.h"
#include "toolkit/restore_guards.h"
#include "toolkit/tone.h"
#include "toolkit/window.h"
#include "toolkit/wrapped_text.h"

namespace ql {

namespace {

// A topic key that matches nothing: what an unset topic searches for.
constexpr const char* kNoTopic = "\xFF";

bool blank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// The title as the window shows it: blank => none; a leading blank is kept and one
// blank appended after the trailing ones are cut; otherwise trailing blanks are cut.
std::string helpTitle(const std::string& raw) {
  if (blank(raw)) return "";
  std::string t = trimRight(raw);
  if (raw.front() == ' ') t += ' ';
  return t;
}

// Everything the window needs, read while the help table is selected.
struct TopicLook {
  std::string title, text;
  ColourSetting colour;
  Rect frame;
  Frame border = Frame::None;
  bool framed = false;
  Tone tone;
  Animation animation = Animation::None;
  bool shadow = false;
};

db::Status readTopic(const db::WorkArea& help, const HelpLookups& lookups, TopicLook& look) {
  auto number = [&](std::string_view name) {
    const Value v = help.field(name);
    return v.isNum() ? v.num() : 0.0;
  };
  look = TopicLook{};
  look.title = helpTitle(help.field(help_table::kTitle).str());
  const std::string colour = trimRight(help.field(help_table::kColour).str());
  // A colour setting when it has a "/", else the name of a colour of the scheme.
  look.colour = colour.find('/') != std::string::npos
                    ? readColourSetting(colour)
                    : (lookups.colourNamed ? lookups.colourNamed(colour) : ColourSetting());
  // Corners come from a file: kept within reach of the screen, so no arithmetic on them
  // can overflow.
  look.frame = onScreenReach(
      {help.field(help_table::kTop).toInt(), help.field(help_table::kLeft).toInt(),
       help.field(help_table::kBottom).toInt(), help.field(help_table::kRight).toInt()});
  const double border = number(help_table::kBorder);
  look.border = frameFromNumber(border);
  look.framed = help.field(help_table::kBorder).toInt() != 0;
  look.tone = toneFromNumber(number(help_table::kTone));
  look.animation = lookups.animation;
  if (help.fieldIndex(help_table::kExplode) >= 0)
    look.animation = animationFromNumber(number(help_table::kExplode));
  look.shadow = lookups.shadow;
  if (help.fieldIndex(help_table::kShadow) >= 0)
    look.shadow = help.field(help_table::kShadow).log();
  Value text;
  const db::Status st = help.fieldValue(help_table::kText, text);
  look.text = text.str();
  return st;
}

int showTopicWindow(Console& console, const TopicLook& look) {
  Screen& screen = console.screen;
  CursorPositionGuard position(screen);
  ColourGuard colour(screen);
  CursorStateGuard cursor(screen);
  screen.setCursorVisible(false);

  Window window(console, look.frame,
                {look.colour, look.border, look.animation, look.shadow, look.tone, look.title});
  const Rect f = window.frame();
  Rect area{f.top + 1, f.left + 1, f.bottom - 1, f.right - 1};
  if (!look.framed) area = f;
  const int rows = area.bottom - area.top + 1;
  // Corners from the table may leave no interior at all: then no text fits.
  const size_t width = static_cast<size_t>(std::max(area.right - area.left + 1, 0));
  for (int i = 1; i <= rows; ++i) {
    // Lines are wrapped for the full help width and then cut to the window.
    std::string line = wrappedLine(look.text, i, kWrapWidth);
    if (line.size() > width) line.resize(width);
    if (!blank(line)) screen.say(area.top + i - 1, area.left, line);
  }

  const int k = console.waitKey();  // any key closes the window, F1 included
  window.close(look.animation);
  return k;
}

}  // namespace

db::Status showHelp(Console& console, db::Database& db, std::string_view topic,
                    std::string_view editingField, const HelpLookups& lookups, int& closingKey) {
  closingKey = 0;
  db::WorkArea* help = db.byAlias(kHelpTable);
  if (help == nullptr) return db::Status::Ok();  // without the help table, help shows nothing

  const std::string key = topic.empty() ? std::string(kNoTopic) : upperCase(topic);
  bool found = false;
  if (!editingField.empty()) {
    db::Status st = help->seek(editingField, false);
    if (!st.ok()) return st;
    found = help->found();
  }
  if (!found) {
    db::Status st = help->seek(key, false);
    if (!st.ok()) return st;
    found = help->found();
  }
  if (!found) return db::Status::Ok();

  const std::string procedure = trimRight(help->field(help_table::kProcedure).str());
  if (!procedure.empty()) {
    if (lookups.runNamed) lookups.runNamed(procedure);
    return db::Status::Ok();
  }
  TopicLook look;
  db::Status st = readTopic(*help, lookups, look);
  if (!st.ok()) return st;
  closingKey = showTopicWindow(console, look);
  return db::Status::Ok();
}

}  // namespace ql
