#include "views/describe_prompt.h"

#include "kb/schema.h"
#include "platform/entry_field.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "toolkit/window.h"

namespace ql {

namespace {

constexpr Rect kPromptFrame{8, 4, 14, 75};
constexpr int kQuestionRow = 10;
constexpr int kFieldRow = 12;
constexpr int kLeft = 6;
constexpr int kShownWidth = 68;
constexpr size_t kPhraseLength = 60;

}  // namespace

bool askForOwnerWords(ViewContext& view, OwnerWordsPrompt which, std::string& typed) {
  Console& console = view.console;
  const bool whole = which == OwnerWordsPrompt::Description;
  std::string field(whole ? kOwnerWordsLength : kPhraseLength, ' ');
  Window prompt(console, kPromptFrame,
                dialogLook(view.colours, whole ? " Describe the problem    (Esc to cancel) "
                                               : " One more thing    (Esc to cancel) "));
  console.screen.say(kQuestionRow, kLeft,
                     whole ? "What have you noticed? Your own words, the signs apart by commas:"
                           : "What else have you noticed? One sign, in your own words:");
  console.screen.setCursorVisible(true);
  EntryFieldOptions options;
  options.name = std::string(kb::topic::kDescribe);
  options.shownWidth = kShownWidth;
  const int endingKey = readField(console, kFieldRow, kLeft, field, options);
  console.screen.setCursorVisible(false);
  prompt.close(Animation::Fast);
  typed = std::string(withoutBlanksAround(field));
  return endingKey != key::kEsc;
}

}  // namespace ql
