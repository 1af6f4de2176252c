#include "views/comparison_window.h"

#include <algorithm>
#include <string>

#include "kb/vet_summary.h"
#include "platform/keys.h"
#include "toolkit/browse_window.h"
#include "toolkit/list_cursor.h"
#include "toolkit/message_box.h"
#include "toolkit/restore_guards.h"
#include "toolkit/wrapped_text.h"
#include "views/catalogue.h"
#include "views/emergency_banner.h"
#include "views/linked_view.h"
#include "views/query_retry.h"
#include "views/summary_writer.h"

namespace ql {

namespace {

// One row higher than the lists, so that the advice, ten ailments and the two lines
// about the highlighted one fit.
constexpr Rect kWindowFrame{1, 2, 21, 77};
constexpr Rect kNoticeFrame{9, 6, 15, 72};
constexpr int kInnerWidth = kWindowFrame.right - kWindowFrame.left - 1;
constexpr int kAdviceRows = 3;
constexpr int kDetailRows = 2;
constexpr size_t kCountWidth = 5;
constexpr size_t kAilmentWidth = 44;

void tell(ViewContext& view, const std::string& text) {
  tellUser(view.console, kNoticeFrame, std::string(kLineBreak) + text,
           dialogLook(view.colours, " What it may be "));
}

std::string padLeft(std::string s, size_t width) {
  return s.size() >= width ? s : std::string(width - s.size(), ' ') + s;
}

std::string fitted(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// "  3/4 Kidney disease, chronic (CKD)                 Weight loss": how many of the
// signs it explains, the ailment, its first usual sign not reported.
std::string rankedLine(const kb::RankedAilment& a, size_t signs) {
  return padLeft(std::to_string(a.explains) + "/" + std::to_string(signs), kCountWidth) + " " +
         fitted(a.description, kAilmentWidth) + " " + a.usuallyAlso;
}

}  // namespace

std::vector<std::string> adviceLines(const kb::HowSoon& advice, int width) {
  return wrapText(kb::adviceText(advice), width);
}

void showComparison(ViewContext& view, const kb::Description* description) {
  if (view.marks.empty()) {
    tell(view, " No sign is marked yet.  Press D and describe what you noticed, or put" +
                   std::string(kLineBreak) +
                   " the bar on a sign, press Space to mark it, mark the others the same" +
                   std::string(kLineBreak) + " way, then press C.");
    return;
  }
  kb::WhatItMayBe answer;
  untilAnswered(view.console, view.tables,
                [&] { return kb::whatItMayBe(view.tables, view.marks.numbers(), answer); });
  const kb::Ranking& ranking = answer.ranking;
  if (!ranking.gone.empty()) {
    for (const std::string& sign : ranking.gone) view.marks.remove(sign);
    tell(view, " " + std::to_string(ranking.gone.size()) +
                   (ranking.gone.size() == 1 ? " marked sign is" : " marked signs are") +
                   " no longer in the knowledge base" + std::string(kLineBreak) +
                   " and no longer marked.");
    if (view.marks.empty()) return;
  }
  if (ranking.ailments.empty()) {
    std::string text = " No ailment is linked to the marked signs.";
    if (answer.howSoon)
      for (const std::string& l : adviceLines(*answer.howSoon, 62))
        text += std::string(kLineBreak) + " " + l;
    tell(view, text);
    return;
  }

  db::Database& db = view.tables;
  db::WorkArea* ailments = db.byAlias(ailmentSide().alias);
  if (ailments == nullptr) return;
  RecordGuard keepAilment(*ailments);

  HelpContext::Topic topic(view.help, kComparisonTopic);
  const bool anyEmergency =
      std::any_of(answer.signs.begin(), answer.signs.end(),
                  [&](const kb::ChosenSign& s) { return view.emergencies.contains(s.number); });
  EmergencyBanner banner(view.console.screen, view.colours.scheme, anyEmergency);

  const std::vector<kb::RankedAilment>& ranked = ranking.ailments;
  ListCursor cursor(ranked.size());
  const BrowseLine line = [&] { return rankedLine(ranked[cursor.index()], ranking.signsCompared); };
  const Rect inner{kWindowFrame.top + 1, kWindowFrame.left + 1, kWindowFrame.bottom - 3,
                   kWindowFrame.right - 1};
  // The advice above the list and the highlighted ailment under it, written after every
  // move of the list.
  const auto writeRows = [&] {
    Screen& screen = view.console.screen;
    const uint8_t standard =
        view.colours.scheme.ailments.standard().value_or(ColourPair{}).attribute();
    const bool now = answer.howSoon && answer.howSoon->tier == kb::Tier::Now;
    std::vector<std::string> advice;
    if (answer.howSoon) advice = adviceLines(*answer.howSoon, kInnerWidth);
    advice.resize(kAdviceRows);
    for (int r = 0; r < kAdviceRows; ++r) {
      const std::string text = fitted(advice[static_cast<size_t>(r)], kInnerWidth);
      const bool lit = now && !advice[static_cast<size_t>(r)].empty();
      screen.write(inner.top + r, inner.left, text,
                   lit ? view.colours.scheme.alert.attribute() : standard);
    }
    const kb::RankedAilment& a = ranked[cursor.eof() ? 0 : cursor.index()];
    const std::string also = a.usuallyAlso.empty()
                                 ? std::string("Its usual signs are all among yours.")
                                 : "Usually also: " + a.usuallyAlso;
    const std::string rows[kDetailRows] = {a.description, also};
    for (int r = 0; r < kDetailRows; ++r)
      screen.write(inner.bottom - kDetailRows + 1 + r, inner.left, fitted(rows[r], kInnerWidth),
                   standard);
  };

  BrowseWindowOptions options;
  options.colour = view.colours.scheme.ailments;
  options.frame = Frame::DoubleTopBottom;
  options.animation = Animation::Fast;
  options.title = " What it may be ";
  options.heading =
      "Signs " + fitted("Ailment, the most likely first", kAilmentWidth) + " Usually also";
  options.hints = {"F1=Help", "Enter=Symptoms", "W=Write for the vet"};
  options.rowsAbove = kAdviceRows;
  options.rowsBelow = kDetailRows;
  options.callWhenIdle = true;
  options.onKey = [&](int k) {
    switch (k) {
      case key::kEnter:
        // The ailment's symptoms, as its view shows them from the ailment list.
        ailments->setOrder(kb::Ailments::kByDesc.order());
        if (ailments->goTo(ranked[cursor.index()].record).ok())
          openLinkedView(view, ailmentSide(), 1);
        break;
      case 'W':
      case 'w':
        writeSummaryForVet(view, answer, description);
        break;
      default:
        break;
    }
    writeRows();
    return BrowseAnswer::Resume;
  };
  // The ailments are in memory: no move of the list can fail.
  runBrowseWindow(view.console, cursor, kWindowFrame, line, options).ignoreError();
}

}  // namespace ql
