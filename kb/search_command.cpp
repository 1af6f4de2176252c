#include "kb/search_command.h"

#include <cstdio>
#include <filesystem>

#include "db/database.h"
#include "kb/json_text.h"
#include "kb/normaliser.h"
#include "kb/tables.h"
#include "kb/word_search.h"
#include "platform/cp437.h"

namespace ql::kb {

namespace {

struct SearchArgs {
  std::string dir;
  bool ailments = false;
  bool json = false;
  std::string text;  // UTF-8, the words joined by blanks
};

bool parse(const std::vector<std::string>& args, SearchArgs& out) {
  size_t i = 0;
  bool haveDir = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--ailments") {
      out.ailments = true;
    } else if (a == "--json") {
      out.json = true;
    } else if (!a.empty() && a[0] == '-') {
      return false;
    } else if (!haveDir) {
      out.dir = a;
      haveDir = true;
    } else {
      break;
    }
  }
  if (!haveDir || i == args.size()) return false;
  for (size_t k = i; k < args.size(); ++k) out.text += (k > i ? " " : "") + args[k];
  return true;
}

const char* howName(QueryTerm::How how) {
  switch (how) {
    case QueryTerm::How::Word:
      return "word";
    case QueryTerm::How::Lexicon:
      return "owner's word";
    case QueryTerm::How::Beginning:
      return "beginning";
    case QueryTerm::How::Corrected:
      return "corrected";
    case QueryTerm::How::Unknown:
      return "not known";
  }
  return "";
}

std::string utf8(std::string_view cp437Text) { return cp437::toUtf8(cp437Text); }

// "pee -> urine (owner's word)"
std::string termText(const QueryTerm& t) {
  std::string s = utf8(t.typed);
  if (t.how != QueryTerm::How::Unknown && t.meaning != t.typed) s += " -> " + utf8(t.meaning);
  return s + " (" + howName(t.how) + ")";
}

void printPlain(const WordSearchAnswer& answer, std::ostream& out) {
  out << "words:";
  if (answer.terms.empty()) out << " none that carries weight";
  for (size_t i = 0; i < answer.terms.size(); ++i)
    out << (i == 0 ? " " : "; ") << termText(answer.terms[i]);
  out << '\n';
  if (const std::string note = answer.correctionNote(); !note.empty()) out << note << '\n';
  if (answer.matches.empty()) out << "no match\n";
  for (const WordMatch& m : answer.matches) {
    out << m.number << "  " << utf8(m.description) << "  score " << threeDecimals(m.score)
        << "  matched:";
    for (size_t i = 0; i < m.terms.size(); ++i)
      out << (i == 0 ? " " : ", ") << utf8(answer.terms[m.terms[i]].typed);
    out << '\n';
  }
}

void printJson(const WordSearchAnswer& answer, std::ostream& out) {
  out << "[";
  for (size_t k = 0; k < answer.matches.size(); ++k) {
    const WordMatch& m = answer.matches[k];
    out << (k == 0 ? "\n  " : ",\n  ") << "{\"number\": " << jsonString(m.number)
        << ", \"description\": " << jsonString(m.description)
        << ", \"score\": " << threeDecimals(m.score) << ", \"matched\": [";
    for (size_t i = 0; i < m.terms.size(); ++i) {
      const QueryTerm& t = answer.terms[m.terms[i]];
      out << (i == 0 ? "" : ", ") << "{\"typed\": " << jsonString(t.typed)
          << ", \"as\": " << jsonString(t.meaning) << ", \"how\": " << jsonString(howName(t.how))
          << "}";
    }
    out << "]}";
  }
  out << (answer.matches.empty() ? "]\n" : "\n]\n");
}

}  // namespace

int runSearchCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  SearchArgs a;
  if (!parse(args, a)) {
    err << "usage: " << kSearchUsage << '\n';
    return 2;
  }
  std::error_code ec;
  if (!std::filesystem::is_directory(a.dir, ec)) {
    err << "quelor-kb: " << a.dir << ": no such directory\n";
    return 1;
  }
  db::Database db(a.dir);
  db.setHideDeleted(true);
  const CatalogueSchema& catalogue = a.ailments ? kAilmentCatalogue : kSymptomCatalogue;
  if (const db::Status st = openShared(db, *findTable(catalogue.table)); !st.ok()) {
    err << "quelor-kb: " << st.message() << '\n';
    return 1;
  }
  // Without the word index a search reads every description: slower, the same answer.
  if (db.hasTable(wordsTable().name)) openShared(db, wordsTable()).ignoreError();
  WordSearch search(db);
  if (!search.lexiconTrouble().empty())
    err << "quelor-kb: " << search.lexiconTrouble()
        << ": the words are read without the owner lexicon\n";
  WordSearchAnswer answer;
  if (const db::Status st = search.find(catalogue, cp437FromTyped(a.text), answer); !st.ok()) {
    err << "quelor-kb: " << st.message() << '\n';
    return 1;
  }
  if (a.json)
    printJson(answer, out);
  else
    printPlain(answer, out);
  return 0;
}

}  // namespace ql::kb
