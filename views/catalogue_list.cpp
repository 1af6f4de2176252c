#include "views/catalogue_list.h"

#include <string>

#include "kb/tables.h"
#include "platform/keys.h"
#include "toolkit/browse_window.h"
#include "toolkit/message_box.h"
#include "toolkit/text_layout.h"
#include "views/comparison_window.h"
#include "views/describe_window.h"
#include "views/find_prompt.h"
#include "views/linked_view.h"
#include "views/query_retry.h"
#include "views/sign_lines.h"
#include "views/word_search_window.h"

namespace ql {

namespace {

constexpr Rect kListFrame{2, 2, 21, 77};
constexpr Rect kQuestionFrame{9, 13, 13, 67};

// Clears every mark, asking first when there is more than one to lose.
void clearMarks(ViewContext& view) {
  if (view.marks.size() > 1) {
    const std::string question = "Clear all " + std::to_string(view.marks.size()) + " marks?";
    if (!askYesNo(view.console, kQuestionFrame, std::string(kLineBreak) + centred(question, 54),
                  dialogLook(view.colours, " Are you Sure?  (Y/N) ")))
      return;
  }
  view.marks.clear();
}

}  // namespace

void showCatalogueList(ViewContext& view, const Catalogue& side) {
  db::Database& db = view.tables;
  db::WorkArea* table = db.byAlias(side.alias);
  if (table == nullptr) return;
  table->setOrder(side.table.byDesc.order());
  // An empty or unreadable table leaves the list at its end: it shows its empty bar.
  table->goTop().ignoreError();

  const bool signs = side.signs();
  auto number = [&] { return table->field(side.number).str(); };
  HelpContext::Topic topic(view.help, side.listTopic);
  BrowseWindowOptions options;
  options.colour = view.colours.scheme.*(side.colour);
  options.frame = Frame::DoubleTopBottom;
  options.animation = Animation::Fast;
  options.title = side.listTitle;
  options.hints = {"F1=Help", side.enterHint, "F=Find"};
  options.moreHints = {"D=Describe", "/=Words"};
  if (signs) {
    options.moreHints.insert(options.moreHints.end(), {"Space=Mark", "C=Compare", "U=Unmark"});
    options.lineColour = [&] { return signColour(view, number()); };
  }
  options.onKey = [&](int k) {
    switch (k) {
      case key::kEnter:
        openLinkedView(view, side, 1);
        return BrowseAnswer::Resume;
      case 'F':
      case 'f':
        return findByPrefix(view, side, *table);
      case 'D':
      case 'd':
        // The signs chosen become the marks: the symptom list shows them at once.
        describeProblem(view);
        return BrowseAnswer::Repaint;
      case '/':
        if (const uint32_t chosen = searchByWords(view, side)) {
          // The entry was there a moment ago; should it be gone, the list shows where
          // the table ended up.
          table->goTo(chosen).ignoreError();
          return BrowseAnswer::Repaint;
        }
        return BrowseAnswer::Resume;
      default:
        break;
    }
    if (!signs || table->eof()) return BrowseAnswer::Resume;
    switch (k) {
      case ' ':
        view.marks.toggle(number());
        return BrowseAnswer::Resume;
      case 'C':
      case 'c':
        showComparison(view);
        return BrowseAnswer::Resume;
      case 'U':
      case 'u':
        clearMarks(view);
        return BrowseAnswer::Repaint;
      default:
        return BrowseAnswer::Resume;
    }
  };
  const BrowseLine line = [&] {
    std::string text = table->field(side.desc).str();
    if (signs) text += signSuffix(view, number());
    return text;
  };
  // A table that cannot be read ends the list; Y at the error prompt shows it again.
  untilAnswered(view.console, view.tables, [&] {
    return runBrowseWindow(view.console, db, *table, kListFrame, line, options);
  });
}

}  // namespace ql
