#include "kb/vet_summary.h"

#include <algorithm>
#include <cstdio>

#include "platform/cp437.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

constexpr size_t kWidth = 76;

// `text` (code page 437) in lines of at most kWidth characters, the first after
// `first`, the others after `indent` (as long), broken at blanks; a word longer than a
// line is cut.
std::string wrapped(std::string_view text, std::string_view indent, std::string_view first) {
  std::string out, line;
  const size_t room = kWidth - indent.size();
  size_t i = 0;
  bool firstLine = true;
  auto flush = [&] {
    out += std::string(firstLine ? first : indent) + cp437::toUtf8(line) + "\n";
    firstLine = false;
    line.clear();
  };
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    size_t end = text.find(' ', i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view word = text.substr(i, end - i);
    i = end;
    if (word.empty()) continue;
    while (word.size() > room) {
      if (!line.empty()) flush();
      line = std::string(word.substr(0, room));
      flush();
      word.remove_prefix(room);
    }
    if (!line.empty() && line.size() + 1 + word.size() > room) flush();
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) flush();
  return out;
}

std::string wrapped(std::string_view text, std::string_view indent) {
  return wrapped(text, indent, indent);
}

// "  1. " before the first line of a numbered entry, as many blanks before the others.
std::string numbered(size_t n, std::string_view text) {
  char head[32];
  std::snprintf(head, sizeof head, "%3zu. ", n);
  return wrapped(text, std::string(std::string_view(head).size(), ' '), head);
}

std::string quoted(std::string_view cp437Text) { return "\"" + std::string(cp437Text) + "\""; }

std::string upper(std::string_view s) { return upperCase(s); }

}  // namespace

std::string adviceReason(const HowSoon& advice) {
  return (advice.raisedByAilment ? "because it may be: " : "because of: ") + advice.because;
}

std::string adviceText(const HowSoon& advice) {
  return upper(tierName(advice.tier)) + ", " + adviceReason(advice) + ". " +
         std::string(actionFor(advice.tier)) + ".";
}

db::Status vetSummary(db::Database& db, const SummaryRequest& request, std::string& text) {
  text.clear();
  if (request.answer == nullptr) return db::Status::Invalid("no answer to summarise");
  const WhatItMayBe& answer = *request.answer;
  std::string out;

  char when[64];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d at %02d:%02d", request.written.tm_year + 1900,
                request.written.tm_mon + 1, request.written.tm_mday, request.written.tm_hour,
                request.written.tm_min);
  out += "Que-Lor: notes to take to the veterinarian\n";
  out += std::string("Written on ") + when + "\n\n";

  const Description* description = request.description;
  if (description != nullptr) {
    out += "What the owner noticed, in their own words:\n";
    out += wrapped(quoted(description->words), "  ");
    out += "\n";
  }

  out += wrapped(std::string(description != nullptr ? "The signs these words were read as"
                                                    : "The signs marked") +
                     ", and how soon each one needs a veterinarian on its own:",
                 "");
  for (size_t i = 0; i < answer.signs.size(); ++i) {
    const ChosenSign& s = answer.signs[i];
    out += numbered(i + 1,
                    s.description + " (sign " + s.number + "): " + std::string(tierName(s.tier)));
    if (description != nullptr) {
      for (const DescribedPhrase& p : description->phrases)
        if (p.sign() != nullptr && p.sign()->number == s.number)
          out += wrapped("from " + quoted(p.text), "       ");
    }
  }
  if (answer.signs.empty()) out += "  none\n";
  if (description != nullptr) {
    std::string unread;
    for (const DescribedPhrase& p : description->phrases)
      if (p.sign() == nullptr) unread += (unread.empty() ? "" : ", ") + quoted(p.text);
    if (!unread.empty()) out += wrapped("Words not read as a sign: " + unread, "  ");
  }
  if (!answer.ranking.gone.empty()) {
    std::string gone;
    for (const std::string& g : answer.ranking.gone) gone += (gone.empty() ? "" : ", ") + g;
    out += wrapped("No longer in the knowledge base, so left out: sign " + gone, "  ");
  }
  out += "\n";

  if (answer.howSoon) {
    out += "How soon:\n";
    out += wrapped(adviceText(*answer.howSoon), "  ");
    out += "\n";
  }

  const std::vector<RankedAilment>& ailments = answer.ranking.ailments;
  const size_t shown = std::min(kSummaryAilments, ailments.size());
  if (shown == 0) {
    out += "No ailment of the knowledge base has these signs.\n\n";
  } else {
    out += "What it may be, the most likely first";
    out += ailments.size() > shown ? " (the first " + std::to_string(shown) + " of " +
                                         std::to_string(ailments.size()) + "):\n"
                                   : ":\n";
  }
  for (size_t i = 0; i < shown; ++i) {
    const RankedAilment& a = ailments[i];
    out += numbered(i + 1, a.description);
    std::string codes;
    for (char c : a.signCodes) codes += std::string(codes.empty() ? "" : " ") + c;
    char share[16];
    std::snprintf(share, sizeof share, "%.0f%%", a.share * 100);
    out += wrapped("explains " + std::to_string(a.explains) + " of " +
                       std::to_string(answer.ranking.signsCompared) + " signs (codes " + codes +
                       "); " + share +
                       " of the likelihood; once suspected: " + std::string(tierName(a.tier)),
                   "       ");
    std::vector<std::string> usual;
    const db::Status st = signDescriptions(db, a.usualNotChosen, usual);
    if (!st.ok()) return st;
    if (!usual.empty()) {
      std::string also;
      for (const std::string& u : usual) also += (also.empty() ? "" : "; ") + u;
      out += wrapped("usually also, not reported: " + also, "       ");
    }
  }
  if (shown > 0) {
    out += "\n";
    out += wrapped(
        "Codes, in the order of the signs above: 1 = almost always occurs, 2 = may or may not "
        "occur, 3 = sometimes occurs, - = not one of its signs.",
        "");
    out += "\n";
  }

  out += wrapped(
      "This is not a diagnosis. Many ailments share signs, a cat can have more than one "
      "problem at once, and only a veterinarian who examines the cat can tell what is wrong. "
      "The ranking weighs how often each ailment shows these signs and how common it is; "
      "it is a help for the talk with the veterinarian.",
      "");
  text = std::move(out);
  return db::Status::Ok();
}

}  // namespace ql::kb
