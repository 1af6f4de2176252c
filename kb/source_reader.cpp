#include "kb/source_reader.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "kb/lexicon_source.h"
#include "kb/source_lines.h"
#include "kb/tables.h"
#include "kb/tier_source.h"
#include "platform/cp437.h"
#include "platform/text.h"

namespace ql::kb {

namespace fs = std::filesystem;

namespace {

// A fault found while reading: where, and what.
struct Fault {
  std::string where;
  std::string what;
};

bool convert(std::string_view utf8, std::string& out, const std::string& where, Fault& f,
             bool keepTabs = false) {
  std::string bad;
  if (utf8ToCp437(utf8, out, bad, keepTabs)) return true;
  f = {where, bad.empty() ? "text is not valid UTF-8"
                          : "character \"" + bad + "\" has no code page 437 form"};
  return false;
}

bool readCatalogue(const fs::path& file, const char* what, std::vector<CatalogueEntry>& out,
                   std::string& error) {
  std::vector<SourceLine> lines;
  if (!readSourceLines(file, lines, error)) return false;
  std::set<std::string> seen;
  for (const SourceLine& l : lines) {
    if (blankOrComment(l.text)) continue;
    const std::string where = sourcePlace(file, l.number);
    const std::vector<std::string> cols = splitTabs(l.text, 3);
    if (cols.size() != 2 || !isEntryNumber(cols[0])) {
      error = where + ": expected a 4-digit " + what + " number, a tab and a description";
      return false;
    }
    CatalogueEntry e{cols[0], ""};
    Fault f;
    if (!convert(trimWhitespaceRight(cols[1]), e.desc, where, f)) {
      error = f.where + ": " + f.what;
      return false;
    }
    if (trimWhitespace(e.desc).empty()) {
      error = where + ": the description is empty";
      return false;
    }
    if (e.desc.size() > static_cast<size_t>(kDescWidth)) {
      error = where + ": the description has " + std::to_string(e.desc.size()) +
              " characters, more than " + std::to_string(kDescWidth);
      return false;
    }
    if (!seen.insert(e.no).second) {
      error = where + ": " + what + " number " + e.no + " appears twice";
      return false;
    }
    out.push_back(std::move(e));
  }
  return true;
}

bool readLinks(const fs::path& file, const KbSource& kb, std::vector<Link>& out,
               std::string& error) {
  std::vector<SourceLine> lines;
  if (!readSourceLines(file, lines, error)) return false;
  std::set<std::string> symptoms, ailments;
  for (const auto& s : kb.symptoms) symptoms.insert(s.no);
  for (const auto& a : kb.ailments) ailments.insert(a.no);
  std::map<std::pair<std::string, std::string>, int> linked;  // -> its line
  for (const SourceLine& l : lines) {
    if (blankOrComment(l.text)) continue;
    const std::string where = sourcePlace(file, l.number);
    const std::vector<std::string> cols = splitTabs(l.text, 4);
    if (cols.size() < 3 || !isEntryNumber(cols[0]) || !isEntryNumber(cols[1])) {
      error = where +
              ": expected ailment number, symptom number and occurrence code, "
              "separated by tabs";
      return false;
    }
    const std::string occurs = trimWhitespaceRight(cols[2]);
    if (occurs != "1" && occurs != "2" && occurs != "3") {
      error = where + ": OCCURS must be 1, 2 or 3, not \"" + occurs + "\"";
      return false;
    }
    if (!ailments.count(cols[0])) {
      error = where + ": ailment " + cols[0] + " does not exist";
      return false;
    }
    if (!symptoms.count(cols[1])) {
      error = where + ": symptom " + cols[1] + " does not exist";
      return false;
    }
    const auto [first, unique] = linked.emplace(std::make_pair(cols[0], cols[1]), l.number);
    if (!unique) {
      error = where + ": ailment " + cols[0] + " is linked to symptom " + cols[1] +
              " a second time (line " + std::to_string(first->second) + ")";
      return false;
    }
    out.push_back({cols[0], cols[1], occurs[0]});
  }
  return true;
}

bool parseSmallInt(const std::string& s, int lo, int hi, int& out) {
  if (s.empty() || s.size() > 5 ||
      !std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); })) {
    return false;
  }
  out = std::stoi(s);
  return out >= lo && out <= hi;
}

// A stored element colour: one pair, as the configuration field has room for.
bool validColour(const std::string& c) { return c.size() <= 10 && readColourPair(c).has_value(); }

// A help topic's colour: a colour setting, or the name of a colour of the scheme.
bool validHelpColour(const std::string& c) {
  if (c.find('/') != std::string::npos) return wellFormedColourSetting(c);
  const std::string name = nameKey(c);
  for (std::string_view known : scheme_colour::kAll)
    if (name == known) return true;
  return false;
}

// One header of a help topic: its name in the file, and where its value goes.
struct HelpHeader {
  const char* name;
  bool required;
};
constexpr HelpHeader kHelpHeaders[] = {{"Title", false}, {"Kolor", true},  {"Top", true},
                                       {"Left", true},   {"Bottom", true}, {"Right", true},
                                       {"Border", true}, {"Tone", false},  {"Func", false}};

bool readHelpTopic(const fs::path& file, HelpTopic& t, std::string& error) {
  std::vector<SourceLine> lines;
  if (!readSourceLines(file, lines, error)) return false;
  std::map<std::string, std::pair<std::string, int>> headers;  // upper name -> value, line
  size_t i = 0;
  for (; i < lines.size() && !trimWhitespace(lines[i].text).empty(); ++i) {
    const SourceLine& l = lines[i];
    const std::string where = sourcePlace(file, l.number);
    const size_t colon = l.text.find(':');
    if (colon == std::string::npos) {
      error = where + ": expected a header line \"Name: value\" (the text follows a blank line)";
      return false;
    }
    const std::string name = trimWhitespace(l.text.substr(0, colon));
    const auto known =
        std::find_if(std::begin(kHelpHeaders), std::end(kHelpHeaders),
                     [&](const HelpHeader& h) { return upperCase(h.name) == upperCase(name); });
    if (known == std::end(kHelpHeaders)) {
      error = where + ": unknown header \"" + name +
              "\" (known: Title, Kolor, Top, Left, Bottom, Right, Border, Tone, Func)";
      return false;
    }
    // "Name: value": one blank after the colon belongs to the separator; further leading
    // blanks are part of the value (a title may begin with a blank on purpose).
    std::string_view v = std::string_view(l.text).substr(colon + 1);
    if (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    if (!headers.emplace(upperCase(name), std::make_pair(trimWhitespaceRight(v), l.number))
             .second) {
      error = where + ": header \"" + name + "\" appears twice";
      return false;
    }
  }
  for (const HelpHeader& h : kHelpHeaders) {
    if (h.required && !headers.count(upperCase(h.name))) {
      error = file.string() + ":1: the header \"" + h.name + "\" is missing";
      return false;
    }
  }

  auto value = [&](const char* name) -> std::pair<std::string, int> {
    auto it = headers.find(upperCase(name));
    return it == headers.end() ? std::make_pair(std::string(), 1) : it->second;
  };
  struct Number {
    const char* name;
    int lo, hi;
    int* out;
  };
  const Number numbers[] = {{"Top", 0, 24, &t.top},       {"Left", 0, 79, &t.left},
                            {"Bottom", 0, 24, &t.bottom}, {"Right", 0, 79, &t.right},
                            {"Border", 0, 8, &t.border},  {"Tone", 0, 99999, &t.tone}};
  for (const Number& n : numbers) {
    auto [text, line] = value(n.name);
    if (text.empty() && !headers.count(upperCase(n.name))) continue;  // optional and absent
    if (!parseSmallInt(trimWhitespace(text), n.lo, n.hi, *n.out)) {
      error = sourcePlace(file, line) + ": " + n.name + " must be a whole number from " +
              std::to_string(n.lo) + " to " + std::to_string(n.hi);
      return false;
    }
  }
  if (t.top > t.bottom || t.left > t.right) {
    error = sourcePlace(file, value("Bottom").second) + ": the window's bottom right corner (" +
            std::to_string(t.bottom) + ", " + std::to_string(t.right) +
            ") lies above or left of its top left corner";
    return false;
  }
  struct Text {
    const char* name;
    size_t width;
    std::string* out;
  };
  const Text texts[] = {{"Title", 40, &t.title}, {"Kolor", 20, &t.colour}, {"Func", 10, &t.func}};
  for (const Text& x : texts) {
    auto [text, line] = value(x.name);
    Fault f;
    if (!convert(text, *x.out, sourcePlace(file, line), f)) {
      error = f.where + ": " + f.what;
      return false;
    }
    if (x.out->size() > x.width) {
      error = sourcePlace(file, line) + ": " + x.name + " is longer than " +
              std::to_string(x.width) + " characters";
      return false;
    }
  }
  if (t.colour.empty()) {
    error = sourcePlace(file, value("Kolor").second) + ": Kolor is empty";
    return false;
  }
  if (!validHelpColour(t.colour)) {
    error = sourcePlace(file, value("Kolor").second) + ": Kolor \"" + t.colour +
            "\" is neither a colour setting such as W+/B nor a colour of the scheme such as "
            "HELPCO";
    return false;
  }

  // The text: CR LF line ends as the memo keeps them; blank lines at the end show nothing.
  size_t last = lines.size();
  while (last > i + 1 && trimWhitespace(lines[last - 1].text).empty()) --last;
  std::string text;
  for (size_t j = i + 1; j < last; ++j) {
    std::string converted;
    Fault f;
    if (!convert(lines[j].text, converted, sourcePlace(file, lines[j].number), f, true)) {
      error = f.where + ": " + f.what;
      return false;
    }
    // A memo ends at the byte 0x1A and breaks lines at 0x0D 0x0A, so the glyphs stored
    // in those bytes cannot be part of its text.
    for (unsigned char c : converted) {
      if (c == 0x1A || c == 0x0D || c == 0x0A) {
        error = sourcePlace(file, lines[j].number) + ": character \"" +
                cp437::toUtf8(std::string(1, static_cast<char>(c))) +
                "\" cannot be stored in a help text";
        return false;
      }
    }
    if (j > i + 1) text += "\r\n";
    text += converted;
  }
  t.text = std::move(text);
  return true;
}

bool readHelp(const fs::path& dir, std::vector<HelpTopic>& out, std::string& error) {
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return true;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (e.is_regular_file() && upperCase(e.path().extension().string()) == ".TXT") {
      files.push_back(e.path());
    }
  }
  if (ec) {
    error = dir.string() + ": cannot read the directory";
    return false;
  }
  std::sort(files.begin(), files.end());
  std::set<std::string> seen;
  for (const fs::path& f : files) {
    HelpTopic t;
    t.key = f.stem().string();
    if (t.key.empty() || t.key.size() > 10 ||
        !std::all_of(t.key.begin(), t.key.end(),
                     [](unsigned char c) { return std::isalnum(c) || c == '_'; })) {
      error = f.string() +
              ":1: a topic name (the file name) must be 1 to 10 letters, digits "
              "or underscores";
      return false;
    }
    if (!seen.insert(upperCase(t.key)).second) {
      error = f.string() + ":1: topic " + upperCase(t.key) + " appears twice";
      return false;
    }
    if (!readHelpTopic(f, t, error)) return false;
    out.push_back(std::move(t));
  }
  return true;
}

bool readConfig(const fs::path& file, std::map<std::string, std::string>& config,
                std::string& error) {
  config = defaultConfig();
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;
  std::vector<SourceLine> lines;
  if (!readSourceLines(file, lines, error)) return false;
  std::set<std::string> seen;
  for (const SourceLine& l : lines) {
    if (blankOrComment(l.text)) continue;
    const std::string where = sourcePlace(file, l.number);
    const size_t eq = l.text.find('=');
    if (eq == std::string::npos) {
      error = where + ": expected NAME=value";
      return false;
    }
    const std::string name = upperCase(trimWhitespace(l.text.substr(0, eq)));
    std::string value = upperCase(trimWhitespace(l.text.substr(eq + 1)));
    if (!config.count(name)) {
      error = where + ": unknown configuration field \"" + name + "\"";
      return false;
    }
    if (!seen.insert(name).second) {
      error = where + ": " + name + " appears twice";
      return false;
    }
    if (name == Config::kSound) {
      if (value != "ON" && value != "OFF") {
        error = where + ": " + name + " must be On or Off";
        return false;
      }
      value = value == "ON" ? "On " : "Off";
    } else if (!validColour(value)) {
      error = where + ": " + name + " must be a colour pair such as BG/N (at most 10 characters)";
      return false;
    }
    config[name] = value;
  }
  return true;
}

}  // namespace

const std::map<std::string, std::string>& defaultConfig() {
  static const std::map<std::string, std::string> config = [] {
    std::map<std::string, std::string> out = {
        {std::string(Config::kSound), std::string(Config::kDefaultSound)}};
    for (int i = 0; i < Config::kColourCount; ++i)
      out.emplace(Config::kColours[i], Config::kDefaultColours[i].text());
    return out;
  }();
  return config;
}

bool utf8ToCp437(std::string_view in, std::string& out, std::string& bad, bool keepTabs) {
  out.clear();
  bad.clear();
  for (size_t i = 0; i < in.size();) {
    char32_t cp = 0;
    const size_t len = cp437::utf8Char(in, i, cp);
    if (len == 0) return false;
    const std::string_view original = in.substr(i, len);
    i += len;
    if (cp == '\t' && keepTabs) {
      out.push_back('\t');
      continue;
    }
    const int byte = cp < 0x20 || cp == 0x7F ? -1 : cp437::fromUnicode(cp);
    if (byte < 0) {
      bad = cp < 0x20 ? "control character " + std::to_string(cp) : std::string(original);
      return false;
    }
    out.push_back(static_cast<char>(byte));
  }
  return true;
}

db::Status readSources(const std::string& srcDir, KbSource& out) {
  const fs::path dir(srcDir);
  out = KbSource{};
  // Each reader says what is wrong, naming the file and line, and stops at the first.
  std::string error;
  const bool read = readCatalogue(dir / "symptoms.tsv", "symptom", out.symptoms, error) &&
                    readCatalogue(dir / "ailments.tsv", "ailment", out.ailments, error) &&
                    readLinks(dir / "xref.tsv", out, out.links, error) &&
                    readTierSources(dir, out, error) && readLexiconSource(dir, out, error) &&
                    readHelp(dir / "help", out.help, error) &&
                    readConfig(dir / "config.txt", out.config, error);
  return read ? db::Status::Ok() : db::Status::Invalid(error);
}

}  // namespace ql::kb
