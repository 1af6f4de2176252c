#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "kb/kb_check.h"
#include "kb/tables.h"
#include "kb/word_index.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace ql::kb {

namespace {

// The help display lays text out in lines of this many columns.
constexpr int kHelpLineWidth = 78;
constexpr int kTabStop = 4;
constexpr int kMinSignsPerAilment = 6;

// The live records of a table, each as its fields' values by name.
struct Record {
  uint32_t recno;
  std::map<std::string, Value> fields;
};

std::string liveRecords(db::Database& db, std::string_view table,
                        const std::vector<std::string_view>& fieldNames, std::vector<Record>& out) {
  const std::string file = nameKey(table) + ".DBF";
  db::WorkArea* area = db.byAlias(table);
  if (!area) return file + ": not open";
  for (std::string_view f : fieldNames) {
    if (area->fieldIndex(f) < 0) return file + ": has no field " + std::string(f);
  }
  area->setOrder(db::kRecordOrder);
  for (uint32_t r = 1; r <= area->recCount(); ++r) {
    db::Status st = area->goTo(r);
    if (!st.ok()) return file + ": record " + std::to_string(r) + ": " + st.message();
    if (area->deleted()) continue;
    Record rec{r, {}};
    for (std::string_view f : fieldNames) {
      st = area->fieldValue(f, rec.fields[std::string(f)]);
      if (!st.ok())
        return file + ": record " + std::to_string(r) + ": " + std::string(f) + ": " + st.message();
    }
    out.push_back(std::move(rec));
  }
  return "";
}

const Value& value(const Record& r, std::string_view field) {
  return r.fields.at(std::string(field));
}

std::string text(const Record& r, std::string_view field) {
  return trimRight(value(r, field).str());
}

std::string catalogueFault(const std::vector<Record>& records, const CatalogueSchema& catalogue,
                           std::set<std::string>& numbers) {
  const std::string file = nameKey(catalogue.table) + ".DBF";
  const std::string_view noField = catalogue.number, descField = catalogue.desc;
  // Two entries worded alike would stand side by side in the list, and a user could
  // not tell which one leads where.  Compared as the description index orders them.
  std::map<std::string, uint32_t> wordings;
  for (const Record& r : records) {
    const std::string at = file + ": record " + std::to_string(r.recno);
    const std::string desc = text(r, descField);
    if (desc.size() > static_cast<size_t>(kDescWidth)) {
      return at + ": the description has " + std::to_string(desc.size()) +
             " characters, more than " + std::to_string(kDescWidth);
    }
    if (!numbers.insert(text(r, noField)).second) {
      return at + ": number " + text(r, noField) + " appears twice";
    }
    const auto [first, unique] = wordings.emplace(upperCase(desc), r.recno);
    if (!unique) {
      return at + ": \"" + cp437::toUtf8(desc) + "\" is worded as record " +
             std::to_string(first->second) + " is, letter case aside";
    }
  }
  return "";
}

// Every flag names a live symptom, once.
std::string flagFault(const std::vector<Record>& flags, const std::set<std::string>& symptomNos) {
  std::set<std::string> flagged;
  for (const Record& r : flags) {
    const std::string at = "URGENT.DBF: record " + std::to_string(r.recno);
    const std::string s = text(r, Urgent::kSymptom);
    if (!symptomNos.count(s)) return at + ": symptom " + s + " does not exist";
    if (!flagged.insert(s).second) return at + ": symptom " + s + " is flagged twice";
  }
  return "";
}

}  // namespace

const std::vector<std::string_view>& requiredHelpTopics() {
  static const std::vector<std::string_view> topics(topic::kRequired.begin(),
                                                    topic::kRequired.end());
  return topics;
}

namespace {

std::string helpFitFault(std::string_view helpText, int top, int left, int bottom, int right,
                         int border) {
  const int inset = border == 0 ? 0 : 1;
  const int height = bottom - top + 1 - 2 * inset;
  const int width = std::min(right - left + 1 - 2 * inset, kHelpLineWidth);
  if (height < 0 || width < 0) return "the window has no room inside";

  std::vector<std::string_view> lines;
  while (!helpText.empty()) {
    const size_t end = helpText.find("\r\n");
    lines.push_back(helpText.substr(0, end));
    if (end == std::string_view::npos) break;
    helpText.remove_prefix(end + 2);
  }
  if (static_cast<int>(lines.size()) > height) {
    return "the text has " + std::to_string(lines.size()) + " lines, the window holds " +
           std::to_string(height);
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    int columns = 0, visible = 0;
    for (char c : lines[i]) {
      columns = c == '\t' ? (columns / kTabStop + 1) * kTabStop : columns + 1;
      if (c != ' ' && c != '\t') visible = columns;
    }
    if (visible > width) {
      return "line " + std::to_string(i + 1) + " has " + std::to_string(visible) +
             " columns, the window holds " + std::to_string(width);
    }
  }
  return "";
}

// The word index must hold exactly the words the descriptions have now: after another
// tool changed a description, the search would miss what it says.
}  // namespace

db::Status checkHelpFits(std::string_view text, int top, int left, int bottom, int right,
                         int border) {
  std::string why = helpFitFault(text, top, left, bottom, right, border);
  return why.empty() ? db::Status::Ok() : db::Status::Invalid(std::move(why));
}

namespace {

std::string wordIndexFault(db::Database& db) {
  using Entry = std::tuple<std::string, std::string, std::string, int>;
  Rows expected;
  const db::Status st = wordRowsOfTables(db, expected);
  if (!st.ok()) return "WORDS.DBF: " + st.message();
  std::multiset<Entry> want;
  for (const auto& row : expected)
    want.emplace(row[0].str(), trimRight(row[1].str()), row[2].str(), row[3].toInt());
  std::vector<Record> words;
  std::string fault = liveRecords(
      db, Words::kName, {Words::kKind, Words::kWord, Words::kNumber, Words::kRecord}, words);
  if (!fault.empty()) return fault;
  std::multiset<Entry> have;
  for (const Record& r : words) {
    have.emplace(text(r, Words::kKind), text(r, Words::kWord), text(r, Words::kNumber),
                 value(r, Words::kRecord).toInt());
  }
  if (have != want) {
    return "WORDS.DBF: the word index does not match the descriptions; make it again with "
           "quelor-kb repair";
  }
  return "";
}

std::string contentFault(db::Database& db) {
  std::vector<Record> symptoms, ailments, links, flags, help;
  std::string fault =
      liveRecords(db, Symptoms::kName, {Symptoms::kNumber, Symptoms::kDesc}, symptoms);
  if (fault.empty())
    fault = liveRecords(db, Ailments::kName, {Ailments::kNumber, Ailments::kDesc}, ailments);
  if (fault.empty()) {
    fault =
        liveRecords(db, Links::kName, {Links::kAilment, Links::kSymptom, Links::kOccurs}, links);
  }
  if (fault.empty()) fault = liveRecords(db, Urgent::kName, {Urgent::kSymptom}, flags);
  if (fault.empty()) {
    fault = liveRecords(db, HelpText::kName,
                        {HelpText::kKey, HelpText::kText, HelpText::kProcedure, HelpText::kTop,
                         HelpText::kLeft, HelpText::kBottom, HelpText::kRight, HelpText::kBorder},
                        help);
  }
  if (!fault.empty()) return fault;

  std::set<std::string> symptomNos, ailmentNos;
  fault = catalogueFault(symptoms, kSymptomCatalogue, symptomNos);
  if (fault.empty()) fault = catalogueFault(ailments, kAilmentCatalogue, ailmentNos);
  if (!fault.empty()) return fault;

  std::map<std::string, int> linksOfAilment, linksOfSymptom;
  std::set<std::pair<std::string, std::string>> linked;
  for (const Record& r : links) {
    const std::string at = "XREF.DBF: record " + std::to_string(r.recno);
    const std::string a = text(r, Links::kAilment), s = text(r, Links::kSymptom);
    const std::string occurs = text(r, Links::kOccurs);
    if (occurs != "1" && occurs != "2" && occurs != "3") {
      return at + ": occurrence code \"" + cp437::toUtf8(occurs) + "\" is not 1, 2 or 3";
    }
    if (!ailmentNos.count(a)) return at + ": ailment " + a + " does not exist";
    if (!symptomNos.count(s)) return at + ": symptom " + s + " does not exist";
    // A second link would show the sign twice and count twice towards the minimum.
    if (!linked.emplace(a, s).second) {
      return at + ": ailment " + a + " is linked to symptom " + s + " a second time";
    }
    ++linksOfAilment[a];
    ++linksOfSymptom[s];
  }
  for (const Record& r : ailments) {
    const int n = linksOfAilment[text(r, Ailments::kNumber)];
    if (n < kMinSignsPerAilment) {
      return "AILMENTS.DBF: record " + std::to_string(r.recno) + ": ailment " +
             text(r, Ailments::kNumber) + " has " + std::to_string(n) + " symptoms, fewer than " +
             std::to_string(kMinSignsPerAilment);
    }
  }
  for (const Record& r : symptoms) {
    if (linksOfSymptom[text(r, Symptoms::kNumber)] == 0) {
      return "SYMPTOMS.DBF: record " + std::to_string(r.recno) + ": symptom " +
             text(r, Symptoms::kNumber) + " belongs to no ailment";
    }
  }
  fault = flagFault(flags, symptomNos);
  if (!fault.empty()) return fault;

  std::set<std::string> topics;
  for (const Record& r : help) topics.insert(nameKey(text(r, HelpText::kKey)));
  for (std::string_view t : requiredHelpTopics()) {
    if (!topics.count(std::string(t)))
      return "HELPTEXT.DBF: help topic " + std::string(t) + " is missing";
  }
  for (const Record& r : help) {
    // A topic with a procedure shows no text window.
    if (!text(r, HelpText::kProcedure).empty()) continue;
    auto n = [&](std::string_view f) { return value(r, f).toInt(); };
    const std::string why =
        helpFitFault(value(r, HelpText::kText).str(), n(HelpText::kTop), n(HelpText::kLeft),
                     n(HelpText::kBottom), n(HelpText::kRight), n(HelpText::kBorder));
    if (!why.empty()) return "HELPTEXT.DBF: help topic " + text(r, HelpText::kKey) + ": " + why;
  }
  return wordIndexFault(db);
}

}  // namespace

db::Status checkContent(db::Database& db) { return faultStatus(contentFault(db)); }

db::Status checkKnowledgeBase(const std::string& dir) {
  db::Database db(dir);
  db.setHideDeleted(false);
  std::vector<const TableDef*> all;
  for (const TableDef& t : tables()) all.push_back(&t);
  all.push_back(&urgentTable());
  all.push_back(&wordsTable());
  all.push_back(&tiersTable());
  all.push_back(&lexiconTable());
  for (const TableDef* t : all) {
    db::WorkArea* table = nullptr;
    db::Status st = db.open(t->name, /*shared=*/true, table);
    if (!st.ok()) {
      return db::Status::NotFound(nameKey(t->name) + ".DBF: cannot be opened: " + st.message());
    }
  }
  db::Status st = checkIndexes(db);
  if (st.ok()) st = checkContent(db);
  if (st.ok()) st = checkTiers(db);
  if (st.ok()) st = checkLexicon(db);
  db.closeAll();
  return st;
}

}  // namespace ql::kb
