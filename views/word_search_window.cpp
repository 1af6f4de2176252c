#include "views/word_search_window.h"

#include <string>
#include <vector>

#include "kb/normaliser.h"
#include "kb/tables.h"
#include "kb/word_search.h"
#include "platform/entry_field.h"
#include "platform/keys.h"
#include "platform/text.h"
#include "toolkit/browse_window.h"
#include "toolkit/list_cursor.h"
#include "toolkit/message_box.h"
#include "toolkit/window.h"
#include "views/comparison_window.h"
#include "views/query_retry.h"
#include "views/sign_lines.h"

namespace ql {

namespace {

constexpr Rect kPromptFrame{9, 6, 13, 72};
constexpr Rect kNoticeFrame{9, 6, 14, 72};
constexpr Rect kResultsFrame{3, 4, 20, 75};
constexpr int kPromptRow = 11;
constexpr int kPromptCol = 8;
constexpr int kFieldCol = 28;
constexpr size_t kFieldWidth = 42;

// The words as typed, for titles and messages: blanks around cut, inner runs of
// blanks made one.
std::string asTyped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  return trimRight(out);
}

// The prompt; false when the user cancelled with Esc.
bool askForWords(ViewContext& view, std::string& typed) {
  Console& console = view.console;
  typed.assign(kFieldWidth, ' ');
  Window prompt(console, kPromptFrame,
                dialogLook(view.colours, " Find by words    (Esc to cancel) "));
  console.screen.say(kPromptRow, kPromptCol, " Words to look for:");
  console.screen.setCursorVisible(true);
  const int endingKey =
      readField(console, kPromptRow, kFieldCol, typed, {std::string(kWordSearchTopic)});
  console.screen.setCursorVisible(false);
  prompt.close(Animation::Fast);
  return endingKey != key::kEsc;
}

// " 12 symptoms for "diarhea" (showing results for: diarrhea) ", kept within the frame.
std::string resultsTitle(const kb::WordSearchAnswer& answer, const std::string& what,
                         std::string typed) {
  const std::string count = answer.candidates > answer.matches.size()
                                ? "best " + std::to_string(answer.matches.size()) + " of " +
                                      std::to_string(answer.candidates)
                                : std::to_string(answer.matches.size());
  const std::string note = answer.correctionNote();
  const std::string after = note.empty() ? "" : " (" + note + ")";
  const size_t room = static_cast<size_t>(kResultsFrame.right - kResultsFrame.left - 3);
  const size_t fixed = count.size() + what.size() + after.size() + 12;
  if (fixed + typed.size() > room) typed.resize(fixed < room ? room - fixed : 0);
  std::string title = " " + count + " " + what + " for \"" + typed + "\"" + after + " ";
  if (title.size() > room) title.resize(room);
  return title;
}

void tell(ViewContext& view, const std::string& text) {
  tellUser(view.console, kNoticeFrame, std::string(kLineBreak) + text,
           dialogLook(view.colours, " Find by words "));
}

}  // namespace

uint32_t searchByWords(ViewContext& view, const Catalogue& side) {
  HelpContext::Topic topic(view.help, kWordSearchTopic);
  std::string typed;
  if (!askForWords(view, typed)) return 0;
  const std::string what = lowerCase(trimRight(side.listTitle + 1));  // "symptoms"
  if (kb::foldedWords(typed).empty()) {
    tell(view, " Type one or more words, of letters or digits, to look for.");
    return 0;
  }
  kb::WordSearchAnswer answer;
  untilAnswered(view.console, view.tables,
                [&] { return view.words.find(side.table, typed, answer); });
  if (answer.matches.empty()) {
    const std::string unknown = answer.unknownWords();
    tell(view,
         " No " + lowerCase(side.findWord) + " matches \"" + asTyped(typed) + "\"." +
             (unknown.empty() ? "" : std::string(kLineBreak) + " Not known: " + unknown + ".") +
             kLineBreak + " Try other words for the same thing.");
    return 0;
  }
  const std::vector<kb::WordMatch>& matches = answer.matches;
  const bool symptoms = side.signs();
  ListCursor results(matches.size());
  const BrowseLine line = [&] {
    const kb::WordMatch& m = matches[results.index()];
    std::string text = m.description;
    if (symptoms) {
      text.resize(kb::kDescWidth, ' ');
      text += signSuffix(view, m.number);
    }
    return text;
  };
  uint32_t chosen = 0;
  BrowseWindowOptions options;
  options.colour = view.colours.scheme.*(side.colour);
  options.frame = Frame::DoubleTopBottom;
  options.animation = Animation::Fast;
  options.title =
      resultsTitle(answer, matches.size() == 1 ? lowerCase(side.findWord) : what, asTyped(typed));
  options.hints = {"F1=Help", "Enter=Go to it"};
  if (symptoms) options.hints.insert(options.hints.end(), {"Space=Mark", "C=Compare"});
  options.onKey = [&](int k) {
    switch (k) {
      case key::kEnter:
        chosen = matches[results.index()].record;
        return BrowseAnswer::Terminate;
      case ' ':
        // A sign found is marked where it was found; the window stays for the next one.
        if (symptoms) view.marks.toggle(matches[results.index()].number);
        return BrowseAnswer::Resume;
      case 'C':
      case 'c':
        if (symptoms) showComparison(view);
        return BrowseAnswer::Resume;
      default:
        return BrowseAnswer::Resume;
    }
  };
  if (symptoms) {
    options.lineColour = [&] { return signColour(view, matches[results.index()].number); };
  }
  // The matches are in memory: no move of the list can fail.
  runBrowseWindow(view.console, results, kResultsFrame, line, options).ignoreError();
  return chosen;
}

}  // namespace ql
