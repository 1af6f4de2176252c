#include "kb/kb_tool.h"

#include <filesystem>
#include <iostream>

#include "kb/buildntx.h"
#include "kb/kb_builder.h"
#include "kb/kb_check.h"
#include "kb/line_backend.h"
#include "kb/source_reader.h"
#include "platform/runtime.h"

namespace ql::kb {

namespace {

constexpr char kUsage[] =
    "usage: quelor-kb build [--keep-config] SRC DIR | quelor-kb reindex DIR | quelor-kb check DIR";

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
  std::string error;
  if (!readSources(src, kb, error)) {
    err << "quelor-kb: " << error << '\n';
    return 1;
  }
  options.titleDir = (std::filesystem::path(src) / "title").string();
  error = buildKnowledgeBase(kb, dir, options);
  if (!error.empty()) {
    err << "quelor-kb: " << error << '\n';
    return 1;
  }
  out << "quelor-kb: " << dir << ": " << kb.symptoms.size() << " symptoms, " << kb.ailments.size()
      << " ailments, " << kb.links.size() << " links, " << kb.help.size() << " help topics\n";
  return 0;
}

int reindex(const std::string& dir, std::istream& in, std::ostream& out, std::ostream& err) {
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) {
    err << "quelor-kb: " << dir << ": no such directory\n";
    return 1;
  }
  LineBackend console(in, out);
  Runtime rt(console, dir);
  db::Status st;
  try {
    st = rebuildIndexes(rt, /*display=*/true, out);
  } catch (const Shutdown&) {
    st = db::Status::InUse("no answer to the question whether to try again");
  }
  out << '\n';
  if (st.isInUse()) {
    err << "quelor-kb: " << st.message() << "; the indexes were not all rebuilt\n";
    return 1;
  }
  if (!st.ok()) {
    err << "quelor-kb: " << st.message() << '\n';
    return 1;
  }
  return 0;
}

int check(const std::string& dir, std::ostream& out) {
  const std::string fault = checkKnowledgeBase(dir);
  if (!fault.empty()) {
    out << "quelor-kb: " << dir << ": " << fault << '\n';
    return 1;
  }
  out << "quelor-kb: " << dir << ": all indexes and content rules hold\n";
  return 0;
}

}  // namespace

int runKbTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err) {
  if (args.empty()) return usage(err);
  const std::string& cmd = args[0];
  if (cmd == "build") return build(args, out, err);
  if (args.size() != 2) return usage(err);
  if (cmd == "reindex") return reindex(args[1], in, out, err);
  if (cmd == "check") return check(args[1], out);
  return usage(err);
}

}  // namespace ql::kb
