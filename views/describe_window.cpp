#include "views/describe_window.h"

#include <algorithm>
#include <optional>
#include <string>

#include "kb/describe_query.h"
#include "kb/owner_phrases.h"
#include "platform/keys.h"
#include "toolkit/browse_window.h"
#include "toolkit/list_cursor.h"
#include "toolkit/message_box.h"
#include "views/comparison_window.h"
#include "views/describe_prompt.h"
#include "views/emergency_banner.h"
#include "views/query_retry.h"
#include "views/sign_lines.h"
#include "views/summary_writer.h"

namespace ql {

namespace {

constexpr Rect kWindowFrame{2, 2, 21, 77};
constexpr Rect kNoticeFrame{9, 6, 15, 72};
constexpr int kInnerWidth = kWindowFrame.right - kWindowFrame.left - 1;
constexpr int kDetailRows = 2;
constexpr size_t kPhraseWidth = 24;
constexpr const char* kArrow = " -> ";
// The sign's room on a line, with a blank and the emergency sign after it.
constexpr size_t kSignWidth = kInnerWidth - kPhraseWidth - 4 - 2;
constexpr const char* kWhatItMayBe =
    "   >> What it may be: the ailments these signs fit, and how soon";

void tell(ViewContext& view, const std::string& text) {
  tellUser(view.console, kNoticeFrame, std::string(kLineBreak) + text,
           dialogLook(view.colours, " Describe the problem "));
}

std::string fitted(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

// The phrase as a line shows it: cut to its column, "..." where it was cut.
std::string phraseColumn(const std::string& text) {
  if (text.size() <= kPhraseWidth) return fitted(text, kPhraseWidth);
  return text.substr(0, kPhraseWidth - 3) + "...";
}

class PhrasesWindow {
 public:
  PhrasesWindow(ViewContext& view, kb::Description& description)
      : view_(view), d_(description), cursor_(description.phrases.size() + 1) {}

  void run() {
    chosenChanged();
    BrowseWindowOptions options;
    options.colour = view_.colours.scheme.symptoms;
    options.frame = Frame::DoubleTopBottom;
    options.animation = Animation::Fast;
    options.title = " Describe the problem ";
    options.heading = fitted("Your words", kPhraseWidth) + kArrow + "The sign they found";
    options.hints = {"F1=Help", "\x1B\x1A=Other sign", "Ins=Add", "Del=Drop", "C=What it may be"};
    options.moreHints = {"Enter=Next sign", "W=Write for the vet"};
    options.rowsBelow = kDetailRows;
    options.callWhenIdle = true;
    options.lineColour = [this] { return lineColour(); };
    options.onKey = [this](int k) {
      const BrowseAnswer answer = onKey(k);
      writeDetail();
      return answer;
    };
    const BrowseLine line = [this] { return lineText(); };
    // The phrases are in memory: no move of the list can fail.
    runBrowseWindow(view_.console, cursor_, kWindowFrame, line, options).ignoreError();
  }

 private:
  bool onLastLine() const { return cursor_.eof() || cursor_.index() >= d_.phrases.size(); }
  kb::DescribedPhrase& phrase() { return d_.phrases[cursor_.index()]; }

  std::string lineText() {
    if (onLastLine()) return kWhatItMayBe;
    const kb::DescribedPhrase& p = phrase();
    std::string sign;
    if (p.candidates.empty()) {
      sign = "not found";
    } else if (const kb::SignCandidate* s = p.sign()) {
      sign = fitted(s->description, kSignWidth);
      if (view_.emergencies.contains(s->number)) sign += std::string(" ") + kEmergencySymbol;
    } else {
      sign = "none of these";
    }
    return phraseColumn(p.text) + kArrow + sign;
  }

  std::optional<ColourPair> lineColour() {
    if (onLastLine()) return std::nullopt;
    const kb::SignCandidate* s = phrase().sign();
    if (s && view_.emergencies.contains(s->number)) return view_.colours.scheme.emergency;
    return std::nullopt;
  }

  // The phrase in full and the choice in full, under the list.
  void writeDetail() {
    std::string rows[kDetailRows];
    if (!onLastLine()) {
      const kb::DescribedPhrase& p = phrase();
      rows[0] = "\"" + p.text + "\"";
      const size_t n = p.candidates.size();
      if (n == 0) {
        rows[1] = "No sign has these words: try others (Del, then Ins), or leave it.";
      } else if (const kb::SignCandidate* s = p.sign()) {
        rows[1] = std::to_string(p.chosen + 1) + " of " + std::to_string(n) + ": " + s->description;
      } else {
        rows[1] = "None of the " + std::to_string(n) + " signs found: this phrase is left out.";
      }
    } else {
      rows[0] = std::to_string(kb::chosenSigns(d_).size()) + " signs chosen.";
      rows[1] = "Enter or C: the ailments they fit, and how soon to see a veterinarian.";
    }
    Screen& screen = view_.console.screen;
    const uint8_t standard =
        view_.colours.scheme.symptoms.standard().value_or(ColourPair{}).attribute();
    const int first = kWindowFrame.bottom - 3 - kDetailRows + 1;
    for (int r = 0; r < kDetailRows; ++r)
      screen.write(first + r, kWindowFrame.left + 1, fitted(rows[r], kInnerWidth), standard);
  }

  // The marks follow the signs chosen; the banner under the window follows the marks.
  void chosenChanged() {
    view_.marks.assign(kb::chosenSigns(d_));
    const bool emergency =
        std::any_of(view_.marks.numbers().begin(), view_.marks.numbers().end(),
                    [&](const std::string& n) { return view_.emergencies.contains(n); });
    if (banner_ && shown_ == emergency) return;
    banner_.reset();
    banner_.emplace(view_.console.screen, view_.colours.scheme, emergency);
    shown_ = emergency;
  }

  // One line per phrase and the last line.
  void resized(size_t current) { cursor_.resize(d_.phrases.size() + 1, current); }

  BrowseAnswer onKey(int k) {
    switch (k) {
      case key::kRight:
      case key::kLeft:
      case key::kEnter:
        if (onLastLine()) {
          if (k == key::kEnter) return whatItMayBe();
          return BrowseAnswer::Resume;
        }
        phrase().step(k == key::kLeft ? -1 : 1);
        chosenChanged();
        return BrowseAnswer::Resume;
      case key::kIns:
        return addPhrases();
      case key::kDel: {
        if (onLastLine()) return BrowseAnswer::Resume;
        const size_t at = cursor_.index();
        d_.phrases.erase(d_.phrases.begin() + static_cast<std::ptrdiff_t>(at));
        chosenChanged();
        resized(at);
        return BrowseAnswer::Repaint;
      }
      case 'C':
      case 'c':
        return whatItMayBe();
      case 'W':
      case 'w':
        writeSummary();
        return BrowseAnswer::Resume;
      default:
        return BrowseAnswer::Resume;
    }
  }

  BrowseAnswer whatItMayBe() {
    if (view_.marks.empty()) {
      tell(view_, " No sign is chosen: step to a sign with Left or Right, or add a" +
                      std::string(kLineBreak) + " phrase with Ins.");
      return BrowseAnswer::Resume;
    }
    showComparison(view_, &d_);
    // Signs the knowledge base no longer has were unmarked there: no phrase keeps them.
    for (kb::DescribedPhrase& p : d_.phrases)
      if (const kb::SignCandidate* s = p.sign(); s && !view_.marks.contains(s->number))
        p.chosen = p.candidates.size();
    chosenChanged();
    return BrowseAnswer::Repaint;
  }

  void writeSummary() {
    kb::WhatItMayBe answer;
    untilAnswered(view_.console, view_.tables,
                  [&] { return kb::whatItMayBe(view_.tables, view_.marks.numbers(), answer); });
    writeSummaryForVet(view_, answer, &d_);
  }

  // Ins: one more thing, after the phrase under the bar (at the end from the last line).
  BrowseAnswer addPhrases() {
    std::string typed;
    if (!askForOwnerWords(view_, OwnerWordsPrompt::OnePhrase, typed) || typed.empty())
      return BrowseAnswer::Resume;
    const kb::OwnerPhrases split = kb::splitIntoPhrases(typed);
    size_t at = onLastLine() ? d_.phrases.size() : cursor_.index() + 1;
    const size_t first = at;
    kb::SignFinder finder(view_.words);
    for (const std::string& text : split.phrases) {
      kb::DescribedPhrase read;
      untilAnswered(view_.console, view_.tables,
                    [&] { return kb::readPhrase(finder, text, read); });
      d_.phrases.insert(d_.phrases.begin() + static_cast<std::ptrdiff_t>(at++), std::move(read));
    }
    chosenChanged();
    resized(first);
    return BrowseAnswer::Repaint;
  }

  ViewContext& view_;
  kb::Description& d_;
  ListCursor cursor_;
  std::optional<EmergencyBanner> banner_;
  bool shown_ = false;
};

}  // namespace

void describeProblem(ViewContext& view) {
  HelpContext::Topic topic(view.help, kDescribeTopic);
  std::string typed;
  if (!askForOwnerWords(view, OwnerWordsPrompt::Description, typed)) return;
  kb::SignFinder finder(view.words);
  kb::Description description;
  untilAnswered(view.console, view.tables,
                [&] { return kb::describe(finder, typed, description); });
  if (description.phrases.empty()) {
    tell(view, " Type what you have noticed in your own words, the signs apart by" +
                   std::string(kLineBreak) +
                   " commas: \"drinking a lot, losing weight, sick now and then\".");
    return;
  }
  if (description.phrasesLeftOut > 0) {
    tell(view, " Only the first " + std::to_string(kb::OwnerPhrases::kMost) +
                   " phrases are read; " + std::to_string(description.phrasesLeftOut) +
                   " more were left out.");
  }
  PhrasesWindow(view, description).run();
}

}  // namespace ql
