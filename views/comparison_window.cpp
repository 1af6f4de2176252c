#include "views/comparison_window.h"

#include <algorithm>
#include <string>

#include "kb/sign_comparison.h"
#include "platform/keys.h"
#include "toolkit/browse_window.h"
#include "toolkit/list_cursor.h"
#include "toolkit/message_box.h"
#include "toolkit/restore_guards.h"
#include "views/catalogue.h"
#include "views/emergency_banner.h"
#include "views/linked_view.h"
#include "views/query_retry.h"

namespace ql {

namespace {

constexpr Rect kWindowFrame{2, 2, 21, 77};
constexpr Rect kNoticeFrame{9, 6, 15, 72};
constexpr size_t kCountWidth = 5;
constexpr size_t kCodesWidth = 10;

void tell(ViewContext& view, const std::string& text) {
  tellUser(view.console, kNoticeFrame, std::string(kLineBreak) + text,
           dialogLook(view.colours, " Ailments for the marked signs "));
}

std::string padLeft(std::string s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

// "  3/4  112        Hyperthyroidism": how many of the signs, their codes, the ailment.
std::string fitLine(const kb::AilmentFit& fit, size_t signs) {
  std::string codes = fit.codes;
  if (codes.size() > kCodesWidth) codes = codes.substr(0, kCodesWidth - 1) + "+";
  codes.resize(kCodesWidth, ' ');
  return padLeft(std::to_string(fit.codes.size()) + "/" + std::to_string(signs), kCountWidth) +
         " " + codes + " " + fit.description;
}

}  // namespace

void showComparison(ViewContext& view) {
  if (view.marks.empty()) {
    tell(view, " No sign is marked yet.  Put the bar on a sign and press Space to" +
                   std::string(kLineBreak) +
                   " mark it; mark the others the same way, then press C.");
    return;
  }
  kb::Comparison comparison;
  untilAnswered(view.console, view.tables,
                [&] { return kb::compareSigns(view.tables, view.marks.numbers(), comparison); });
  if (!comparison.gone.empty()) {
    for (const std::string& sign : comparison.gone) view.marks.remove(sign);
    tell(view, " " + std::to_string(comparison.gone.size()) +
                   (comparison.gone.size() == 1 ? " marked sign is" : " marked signs are") +
                   " no longer in the knowledge base" + std::string(kLineBreak) +
                   " and no longer marked.");
    if (view.marks.empty()) return;
  }
  if (comparison.ailments.empty()) {
    tell(view, " No ailment is linked to the marked signs.");
    return;
  }

  db::Database& db = view.tables;
  db::WorkArea* ailments = db.byAlias(ailmentSide().alias);
  if (ailments == nullptr) return;
  RecordGuard keepAilment(*ailments);

  HelpContext::Topic topic(view.help, kComparisonTopic);
  const bool anyEmergency =
      std::any_of(view.marks.numbers().begin(), view.marks.numbers().end(),
                  [&](const std::string& sign) { return view.emergencies.contains(sign); });
  EmergencyBanner banner(view.console.screen, view.colours.scheme, anyEmergency);

  const std::vector<kb::AilmentFit>& fits = comparison.ailments;
  ListCursor cursor(fits.size());
  const BrowseLine line = [&] { return fitLine(fits[cursor.index()], comparison.signsCompared); };
  BrowseWindowOptions options;
  options.colour = view.colours.scheme.ailments;
  options.frame = Frame::DoubleTopBottom;
  options.animation = Animation::Fast;
  options.title = " Ailments for the marked signs ";
  options.heading = "Signs Codes      Ailment";
  options.hints = {"F1=Help", "Enter=Symptoms"};
  options.onKey = [&](int k) {
    if (k != key::kEnter) return BrowseAnswer::Resume;
    // The ailment's symptoms, as its view shows them from the ailment list.
    ailments->setOrder(kb::Ailments::kByDesc.order());
    if (ailments->goTo(fits[cursor.index()].record).ok()) openLinkedView(view, ailmentSide(), 1);
    return BrowseAnswer::Resume;
  };
  // The ailments are in memory: no move of the list can fail.
  runBrowseWindow(view.console, cursor, kWindowFrame, line, options).ignoreError();
}

}  // namespace ql
