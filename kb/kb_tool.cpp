#include "kb/kb_tool.h"

#include <filesystem>
#include <iostream>

#include "db/database.h"
#include "kb/ask_command.h"
#include "kb/file_names.h"
#include "kb/index_rebuild.h"
#include "kb/kb_builder.h"
#include "kb/kb_check.h"
#include "kb/line_backend.h"
#include "kb/repair.h"
#include "kb/search_command.h"
#include "kb/source_reader.h"
#include "kb/tables.h"
#include "platform/build_info.h"
#include "platform/console.h"
#include "platform/message_text.h"

namespace ql::kb {

namespace {

constexpr char kUsage[] =
    "usage: quelor-kb build [--keep-config] SRC DIR\n"
    "       quelor-kb repair [--from KB] DIR\n"
    "       quelor-kb reindex DIR\n"
    "       quelor-kb check DIR\n"
    "       quelor-kb ask DIR [--json] [--signs N,N,...] [--text] TEXT\n"
    "       quelor-kb search DIR [--ailments] [--json] TEXT";

int usage(std::ostream& err) {
  err << kUsage << '\n';
  return 2;
}

int build(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  BuildOptions options;
  std::vector<std::string> paths;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--keep-config") {
      options.keepConfig = true;
    } else if (!args[i].empty() && args[i][0] == '-') {
      return usage(err);
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.size() != 2) return usage(err);
  const std::string& src = paths[0];
  const std::string& dir = paths[1];

  KbSource kb;
  std::vector<std::string> said;
  db::Status st = readSources(src, kb);
  if (st.ok()) {
    options.titleDir = (std::filesystem::path(src) / "title").string();
    st = buildKnowledgeBase(kb, dir, options, &said);
  }
  if (!st.ok()) {
    err << "quelor-kb: " << visibleControls(st.message()) << '\n';
    return 1;
  }
  for (const std::string& line : said) out << "quelor-kb: " << visibleControls(line) << '\n';
  out << "quelor-kb: " << dir << ": " << kb.symptoms.size() << " symptoms, " << kb.ailments.size()
      << " ailments, " << kb.links.size() << " links, " << kb.help.size() << " help topics, "
      << kb.urgent.size() << " emergency flags, " << kb.signTiers.size() + kb.ailmentTiers.size()
      << " tiers, " << kb.lexicon.size() << " owner words\n";
  return 0;
}

int reindex(const std::string& dir, std::istream& in, int terminalFd, std::ostream& out,
            std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "quelor-kb: " << dir << ": no such directory\n";
    return 1;
  }
  LineBackend lines(in, out, terminalFd);
  Console console(lines);
  db::Database tables(dir);
  db::Status st;
  // A knowledge base made before the emergency flags or the tiers has no table of them:
  // its seven indexes are still worth rebuilding, and the check reports what is missing.
  const bool flags = tables.hasTable(urgentTable().name);
  const bool tiers = tables.hasTable(tiersTable().name);
  const bool lexicon = tables.hasTable(lexiconTable().name);
  try {
    st = rebuildIndexes(console, tables, /*showProgress=*/true, out);
    if (st.ok() && flags)
      st = rebuildOwnIndex(console, tables, urgentTable(), true, out, kUrgentProgressLine);
    if (st.ok() && tiers)
      st = rebuildOwnIndex(console, tables, tiersTable(), true, out, kTiersProgressLine);
    if (st.ok() && lexicon)
      st = rebuildOwnIndex(console, tables, lexiconTable(), true, out, kLexiconProgressLine);
    if (st.ok()) st = rebuildWordIndex(console, tables, /*showProgress=*/true, out);
  } catch (const Shutdown&) {
    st = db::Status::InUse("no answer to the question whether to try again");
  }
  out << '\n';
  if (st.ok() && !flags) {
    err << "quelor-kb: " << dir
        << ": no URGENT.DBF, so no index of the emergency flags; build the knowledge base "
           "again to add them\n";
  }
  if (st.ok() && !tiers) {
    err << "quelor-kb: " << dir
        << ": no TIERS.DBF, so no index of the tiers; build the knowledge base again to add "
           "them\n";
  }
  if (st.isInUse()) {
    err << "quelor-kb: " << visibleControls(st.message()) << "; the indexes were not all rebuilt\n";
    return 1;
  }
  if (!st.ok()) {
    err << "quelor-kb: " << visibleControls(st.message()) << '\n';
    return 1;
  }
  return 0;
}

int repair(const std::vector<std::string>& args, std::istream& in, int terminalFd,
           std::ostream& out, std::ostream& err) {
  RepairOptions options;
  options.installed = build_info::installedDirectoryHere();
  std::vector<std::string> paths;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--from" && i + 1 < args.size()) {
      options.installed = args[++i];
    } else if (!args[i].empty() && args[i][0] == '-') {
      return usage(err);
    } else {
      paths.push_back(args[i]);
    }
  }
  if (paths.size() != 1) return usage(err);
  const std::string& dir = paths[0];
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "quelor-kb: " << dir << ": no such directory\n";
    return 1;
  }
  // The installed knowledge base counts only where it is one; the directory being
  // repaired is no copy of itself.
  if (!options.installed.empty() && (!std::filesystem::is_directory(options.installed, ec) ||
                                     std::filesystem::equivalent(options.installed, dir, ec)))
    options.installed.clear();
  LineBackend lines(in, out, terminalFd);
  Console console(lines);
  db::Database tables(dir);
  RepairReport report;
  db::Status st;
  try {
    st = repairKnowledgeBase(console, tables, options, out, report);
  } catch (const Shutdown&) {
    st = db::Status::InUse("no answer to the question whether to try again");
  }
  out << '\n';
  for (const std::string& line : report.done) out << "quelor-kb: " << visibleControls(line) << '\n';
  for (const std::string& line : report.notes)
    err << "quelor-kb: " << visibleControls(line) << '\n';
  if (!st.ok()) {
    err << "quelor-kb: " << visibleControls(st.message()) << "; " << dir << " is not repaired\n";
    return 1;
  }
  for (const std::string& line : report.cannot)
    err << "quelor-kb: cannot be repaired: " << visibleControls(line) << '\n';
  if (!report.cannot.empty()) return 1;
  out << "quelor-kb: " << dir << ": repaired\n";
  return 0;
}

int check(const std::string& dir, std::ostream& out) {
  const db::Status fault = checkKnowledgeBase(dir);
  if (!fault.ok()) {
    out << "quelor-kb: " << dir << ": " << visibleControls(fault.message()) << '\n';
    return 1;
  }
  out << "quelor-kb: " << dir << ": all indexes and content rules hold\n";
  return 0;
}

}  // namespace

int runKbTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err, int terminalFd) {
  if (args.empty()) return usage(err);
  const std::string& cmd = args[0];
  if (cmd == "--help" || cmd == "-h") {
    out << kUsage
        << "\n  build    tables, indexes and title pictures in DIR from the sources in SRC"
        << "\n           (--keep-config keeps DIR's CONFIG.DBF, the user's settings)"
        << "\n  repair   repairs DIR: every index and derived table made again, damaged"
        << "\n           settings replaced by the defaults (the old kept as CONFIG.BAD), and"
        << "\n           damaged or missing tables restored from the installed knowledge base"
        << "\n           (or the one named with --from)"
        << "\n  reindex  rebuilds every index file in DIR (a part of what repair does)"
        << "\n  check    verifies every index against its table and the content rules"
        << "\n  ask      what the signs an owner describes may point to, and how soon to"
        << "\n           see a veterinarian (--signs ranks signs given by number; --json"
        << "\n           one JSON object; --text the summary for the veterinarian)"
        << "\n  search   the symptoms (--ailments: the ailments) an owner's words find, best"
        << "\n           first, as the lists' / key finds them (--json a list of objects)\n";
    return 0;
  }
  if (cmd == "--version") {
    out << "quelor-kb " << build_info::version() << '\n';
    return 0;
  }
  if (cmd == "build") return build(args, out, err);
  if (cmd == "repair") return repair(args, in, terminalFd, out, err);
  if (cmd == "ask") return runAskCommand({args.begin() + 1, args.end()}, out, err);
  if (cmd == "search") return runSearchCommand({args.begin() + 1, args.end()}, out, err);
  if (args.size() != 2) return usage(err);
  if (cmd == "reindex") return reindex(args[1], in, terminalFd, out, err);
  if (cmd == "check") return check(args[1], out);
  return usage(err);
}

}  // namespace ql::kb
