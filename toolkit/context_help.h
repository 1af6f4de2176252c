// Context help: the help topic of the screen in front, shown in a window whose look
// (corners, colour, frame, tone, title) is stored with the topic in the help table.  A
// topic can instead name a procedure to run.  Help text is only shown, never edited;
// any key closes the window.  Without the help table, or without a topic under either
// key, help shows nothing.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "db/database.h"
#include "platform/console.h"
#include "toolkit/animation.h"

namespace ql {

// The topic of the screen in front.  Every screen names its topic for as long as it
// is in front (HelpContext::Topic); the topic before it comes back when it closes.
class HelpContext {
 public:
  const std::string& topic() const { return topic_; }
  void setTopic(std::string_view topic) { topic_ = topic; }

  class Topic {
   public:
    Topic(HelpContext& help, std::string_view topic) : help_(help), saved_(help.topic_) {
      help_.topic_ = topic;
    }
    ~Topic() { help_.topic_ = std::move(saved_); }
    Topic(const Topic&) = delete;
    Topic& operator=(const Topic&) = delete;

   private:
    HelpContext& help_;
    std::string saved_;
  };

 private:
  std::string topic_ = "?";
};

// What a topic's data may name, and the looks that apply when the help table has no
// field of its own for them.
struct HelpLookups {
  // The colour setting named by a topic's KOLOR when it holds no "/" (such as "HELPCO");
  // none given for an unknown name (the colour in effect is used).
  std::function<ColourSetting(std::string_view name)> colourNamed;
  // Runs the procedure named by a topic's HELPFUNC; an unknown name does nothing.
  std::function<void(std::string_view name)> runNamed;
  Animation animation = Animation::None;  // unless the table has a field EXPLODE
  bool shadow = false;                    // unless the table has a field SHADOW
};

// The help table's alias.
inline constexpr const char* kHelpTable = "HELPTEXT";

// The help table's fields as help reads them: one record per topic.
namespace help_table {
inline constexpr std::string_view kKey = "HELPKEY";         // the topic, upper case
inline constexpr std::string_view kText = "HELPTEXT";       // memo: the text shown
inline constexpr std::string_view kProcedure = "HELPFUNC";  // a procedure to run instead
inline constexpr std::string_view kTitle = "TITLE";
// A colour setting, or the name of a colour of the scheme (HelpLookups::colourNamed).
inline constexpr std::string_view kColour = "KOLOR";
inline constexpr std::string_view kTop = "TR";  // the window's corners
inline constexpr std::string_view kLeft = "LC";
inline constexpr std::string_view kBottom = "BR";
inline constexpr std::string_view kRight = "RC";
inline constexpr std::string_view kBorder = "BORDER";  // 0: no frame
inline constexpr std::string_view kTone = "TONE";
// Fields a table may add: the window's animation and shadow.
inline constexpr std::string_view kExplode = "EXPLODE";
inline constexpr std::string_view kShadow = "SHADOW";
}  // namespace help_table

// Finds the topic keyed `editingField` (when not empty) or else `topic` (upper case) and
// shows it, or runs its procedure.  `closingKey` is the key that closed the window (0
// when no window was shown).  On return the colour, the cursor state and position are
// as they were and the screen under the window is restored.  A help table whose index
// or memo cannot be read is reported, and no window is shown.
[[nodiscard]] db::Status showHelp(Console& console, db::Database& db, std::string_view topic,
                                  std::string_view editingField, const HelpLookups& lookups,
                                  int& closingKey);

}  // namespace ql
