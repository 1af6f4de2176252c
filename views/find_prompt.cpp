#include "views/find_prompt.h"

#include <string>

#include "kb/schema.h"
#include "platform/entry_field.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "toolkit/window.h"
#include "views/query_retry.h"

namespace ql {

namespace {

constexpr Rect kPromptFrame{9, 6, 13, 72};
constexpr int kPromptRow = 11;
constexpr int kPromptCol = 8;
constexpr int kFieldCol = 63;
constexpr size_t kKeyLength = 8;

}  // namespace

BrowseAnswer findByPrefix(ViewContext& view, const Catalogue& side, db::WorkArea& table) {
  Console& console = view.console;
  std::string typed(kKeyLength, ' ');
  Window prompt(console, kPromptFrame, dialogLook(view.colours, " Find    (Esc to cancel) "));
  console.screen.say(
      kPromptRow, kPromptCol,
      std::string(" Type the first few characters of the ") + side.findWord + " to Find:");

  console.screen.setCursorVisible(true);
  const int endingKey =
      readField(console, kPromptRow, kFieldCol, typed, {std::string(kb::topic::kFindField)});
  console.screen.setCursorVisible(false);

  if (endingKey == key::kEsc) {
    prompt.close(Animation::Fast);
    return BrowseAnswer::Resume;
  }

  // All eight characters count, trailing blanks included: a blank sorts below every
  // printable character, so this finds the first description beginning with the typed
  // text, or else the first that sorts after it.
  // A table without an index cannot be searched and stays where it was.
  // An index that cannot be read goes to the error prompt, never to a wrong place.
  untilAnswered(view.console, view.tables, [&] { return table.seek(upperCase(typed), true); });
  if (table.eof()) {
    // Past the last entry the list stands on the last one.  Should even that move fail,
    // the table stays at its end, and the list, reading it again, meets the failure.
    table.goBottom().ignoreError();
  }
  prompt.close(Animation::Fast);
  return BrowseAnswer::Repaint;
}

}  // namespace ql
