#include "kb/ask_command.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "db/database.h"
#include "kb/describe_query.h"
#include "kb/json_text.h"
#include "kb/normaliser.h"
#include "kb/owner_phrases.h"
#include "kb/schema.h"
#include "kb/tables.h"
#include "kb/vet_summary.h"
#include "platform/cp437.h"

namespace ql::kb {

namespace {

// How many ailments the answer shows, as the window's first page does.
constexpr size_t kAilmentsShown = 10;

enum class Output { Plain, Json, Summary };

struct AskArgs {
  std::string dir;
  Output output = Output::Plain;
  bool bySigns = false;
  std::vector<std::string> signs;
  std::string text;  // UTF-8, the words joined by blanks
};

std::vector<std::string> numbersIn(const std::string& list) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(',', start);
    if (comma == std::string::npos) comma = list.size();
    std::string no = list.substr(start, comma - start);
    while (!no.empty() && no.front() == ' ') no.erase(0, 1);
    while (!no.empty() && no.back() == ' ') no.pop_back();
    if (!no.empty()) out.push_back(no);
    start = comma + 1;
  }
  return out;
}

// Options may stand before and after DIR; the first other word after DIR begins TEXT,
// which takes every word from there on.
bool parse(const std::vector<std::string>& args, AskArgs& out) {
  size_t i = 0;
  bool haveDir = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--json") {
      out.output = Output::Json;
    } else if (a == "--text") {
      out.output = Output::Summary;
    } else if (a == "--signs") {
      if (++i == args.size()) return false;
      out.bySigns = true;
      out.signs = numbersIn(args[i]);
    } else if (a.rfind("--signs=", 0) == 0) {
      out.bySigns = true;
      out.signs = numbersIn(a.substr(8));
    } else if (!a.empty() && a[0] == '-') {
      return false;
    } else if (!haveDir) {
      out.dir = a;
      haveDir = true;
    } else {
      break;
    }
  }
  if (!haveDir) return false;
  if (out.bySigns) return i == args.size();
  if (i == args.size()) return false;
  for (size_t k = i; k < args.size(); ++k) out.text += (k > i ? " " : "") + args[k];
  return true;
}

std::string utf8(std::string_view cp437Text) { return cp437::toUtf8(cp437Text); }

std::string candidateJson(const SignCandidate& c) {
  return "{\"number\": " + jsonString(c.number) +
         ", \"description\": " + jsonString(c.description) +
         ", \"score\": " + threeDecimals(c.score) + "}";
}

void printJson(const Description& d, const WhatItMayBe& answer, std::ostream& out) {
  out << "{\"phrases\": [";
  for (size_t i = 0; i < d.phrases.size(); ++i) {
    const DescribedPhrase& p = d.phrases[i];
    out << (i ? ",\n  " : "\n  ") << "{\"text\": " << jsonString(p.text) << ", \"sign\": ";
    if (const SignCandidate* s = p.sign())
      out << "{\"number\": " << jsonString(s->number)
          << ", \"description\": " << jsonString(s->description) << "}";
    else
      out << "null";
    out << ", \"candidates\": [";
    for (size_t k = 0; k < p.candidates.size(); ++k)
      out << (k ? ", " : "") << candidateJson(p.candidates[k]);
    out << "]}";
  }
  out << (d.phrases.empty() ? "]" : "\n ]") << ",\n \"phrases_left_out\": " << d.phrasesLeftOut;
  out << ",\n \"signs\": [";
  for (size_t i = 0; i < answer.signs.size(); ++i) {
    const ChosenSign& s = answer.signs[i];
    out << (i ? ", " : "") << "{\"number\": " << jsonString(s.number)
        << ", \"description\": " << jsonString(s.description) << ", \"tier\": \""
        << tierName(s.tier) << "\"}";
  }
  out << "],\n \"gone\": [";
  for (size_t i = 0; i < answer.ranking.gone.size(); ++i)
    out << (i ? ", " : "") << jsonString(answer.ranking.gone[i]);
  out << "],\n \"ailments\": [";
  const std::vector<RankedAilment>& ranked = answer.ranking.ailments;
  for (size_t i = 0; i < ranked.size() && i < kAilmentsShown; ++i) {
    const RankedAilment& a = ranked[i];
    out << (i ? ",\n  " : "\n  ") << "{\"number\": " << jsonString(a.number)
        << ", \"description\": " << jsonString(a.description)
        << ", \"score\": " << threeDecimals(a.score) << ", \"explains\": " << a.explains
        << ", \"share\": " << threeDecimals(a.share) << ", \"codes\": " << jsonString(a.signCodes)
        << ", \"usually_also\": " << (a.usuallyAlso.empty() ? "null" : jsonString(a.usuallyAlso))
        << ", \"tier\": \"" << tierName(a.tier) << "\"}";
  }
  out << (ranked.empty() ? "]" : "\n ]") << ",\n \"tier\": ";
  if (answer.howSoon) {
    out << "\"" << tierName(answer.howSoon->tier)
        << "\",\n \"reason\": " << jsonString(adviceReason(*answer.howSoon))
        << ",\n \"because\": " << jsonString(answer.howSoon->because)
        << ",\n \"action\": " << jsonString(std::string(actionFor(answer.howSoon->tier)));
  } else {
    out << "null,\n \"reason\": null";
  }
  out << "}\n";
}

void printPlain(const Description& d, const WhatItMayBe& answer, bool bySigns, std::ostream& out) {
  if (!bySigns) {
    if (d.phrases.empty()) {
      out << "No words to read: describe what you noticed, such as \"drinking a lot, losing "
             "weight\".\n";
      return;
    }
    out << "Phrases:\n";
    for (const DescribedPhrase& p : d.phrases) {
      out << "  \"" << utf8(p.text) << "\" -> ";
      const SignCandidate* s = p.sign();
      out << (s ? s->number + " " + utf8(s->description) : std::string("not found")) << '\n';
      if (p.candidates.size() > 1) {
        std::string next;
        for (size_t k = 1; k < p.candidates.size(); ++k)
          next += p.candidates[k].number + " " + utf8(p.candidates[k].description) + "; ";
        out << "      next: " << next << "none of these\n";
      }
    }
    if (d.phrasesLeftOut > 0)
      out << "  (" << d.phrasesLeftOut << " more phrases not read: at most " << OwnerPhrases::kMost
          << " are)\n";
  }
  for (const std::string& g : answer.ranking.gone)
    out << "Sign " << g << " is not in the knowledge base.\n";
  const std::vector<RankedAilment>& ranked = answer.ranking.ailments;
  if (ranked.empty()) {
    out << (answer.signs.empty() ? "No sign was found, so nothing to rank.\n"
                                 : "No ailment has these signs.\n");
  } else {
    out << "What it may be:\n";
  }
  for (size_t i = 0; i < ranked.size() && i < kAilmentsShown; ++i) {
    const RankedAilment& a = ranked[i];
    char head[32];
    std::snprintf(head, sizeof head, "%3zu. ", i + 1);
    out << head << a.number << " " << utf8(a.description) << "  score " << threeDecimals(a.score)
        << "  explains " << a.explains << " of " << answer.ranking.signsCompared << '\n';
    if (!a.usuallyAlso.empty()) out << "       usually also: " << utf8(a.usuallyAlso) << '\n';
  }
  if (answer.howSoon) {
    out << "How soon: " << tierName(answer.howSoon->tier) << ", "
        << utf8(adviceReason(*answer.howSoon)) << "\n  " << actionFor(answer.howSoon->tier) << '\n';
  }
}

}  // namespace

int runAskCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  AskArgs a;
  if (!parse(args, a)) {
    err << "usage: " << kAskUsage << '\n';
    return 2;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(a.dir, ec)) {
    err << "quelor-kb: " << a.dir << ": no such directory\n";
    return 1;
  }
  db::Database db(a.dir);
  db.setHideDeleted(true);
  for (const std::string_view name : {Symptoms::kName, Ailments::kName, Links::kName}) {
    const db::Status st = openShared(db, *findTable(name));
    if (!st.ok()) {
      err << "quelor-kb: " << st.message() << '\n';
      return 1;
    }
  }
  // Without the word index a search reads every description: slower, the same answer.
  if (db.hasTable(wordsTable().name)) openShared(db, wordsTable()).ignoreError();

  Description description;
  std::vector<std::string> signs = a.signs;
  if (!a.bySigns) {
    WordSearch search(db);
    SignFinder finder(search);
    if (!search.lexiconTrouble().empty())
      err << "quelor-kb: " << search.lexiconTrouble()
          << ": the owner's words are read without the owner lexicon\n";
    const db::Status st = describe(finder, cp437FromTyped(a.text), description);
    if (!st.ok()) {
      err << "quelor-kb: " << st.message() << '\n';
      return 1;
    }
    signs = chosenSigns(description);
  }
  WhatItMayBe answer;
  if (const db::Status st = whatItMayBe(db, signs, answer); !st.ok()) {
    err << "quelor-kb: " << st.message() << '\n';
    return 1;
  }
  switch (a.output) {
    case Output::Json:
      printJson(description, answer, out);
      break;
    case Output::Plain:
      printPlain(description, answer, a.bySigns, out);
      break;
    case Output::Summary: {
      const std::time_t now = std::time(nullptr);
      SummaryRequest request;
      localtime_r(&now, &request.written);
      request.description = a.bySigns ? nullptr : &description;
      request.answer = &answer;
      std::string text;
      if (const db::Status st = vetSummary(db, request, text); !st.ok()) {
        err << "quelor-kb: " << st.message() << '\n';
        return 1;
      }
      out << text;
      break;
    }
  }
  return 0;
}

}  // namespace ql::kb
