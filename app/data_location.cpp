#include "app/data_location.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "app/user_copy.h"
#include "kb/file_names.h"
#include "kb/tables.h"
#include "platform/build_info.h"

namespace ql {

namespace fs = std::filesystem;

namespace {

std::string absolute(const std::string& dir) {
  std::error_code ec;
  fs::path p = fs::absolute(dir, ec);
  if (ec) p = dir;
  std::string s = p.lexically_normal().string();
  // "/srv/kb/" and "/srv/kb" are the same directory: one spelling in every message.
  if (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

// The directory named on the command line or in the environment: it has to be there
// and hold the knowledge base; `how` says where the name came from.
DataLocation named(const std::string& dir, DataLocation::Source source, const std::string& how) {
  DataLocation where;
  where.source = source;
  where.directory = absolute(dir);
  std::error_code ec;
  if (!fs::is_directory(where.directory, ec)) {
    where.error = how + ": " + where.directory + ": no such directory";
  } else if (!holdsPartOfKnowledgeBase(where.directory)) {
    where.error = how + ": " + where.directory +
                  " does not hold the knowledge base (SYMPTOMS.DBF and the other tables);"
                  " name a directory that does, or build one there with"
                  " `quelor-kb build SRC " +
                  where.directory + "`";
  }
  return where;
}

}  // namespace

bool holdsKnowledgeBase(const std::string& dir) {
  for (const kb::TableDef& t : kb::tables()) {
    const std::string file = kb::findNoCase(dir, kb::tableFileName(t));
    std::error_code ec;
    if (file.empty() || !fs::is_regular_file(file, ec)) return false;
  }
  return true;
}

bool holdsPartOfKnowledgeBase(const std::string& dir) {
  for (const kb::TableDef& t : kb::tables()) {
    if (t.origin != kb::TableOrigin::Shipped) continue;
    const std::string file = kb::findNoCase(dir, kb::tableFileName(t));
    std::error_code ec;
    if (!file.empty() && fs::is_regular_file(file, ec)) return true;
  }
  return false;
}

std::string userCopyDirectory(const char* xdgDataHome, const char* home) {
  if (xdgDataHome != nullptr && xdgDataHome[0] == '/') return absolute(xdgDataHome) + "/quelor";
  if (home != nullptr && home[0] == '/') return absolute(home) + "/.local/share/quelor";
  return "";
}

DataSearch dataSearchHere(const std::string& option) {
  DataSearch s;
  s.option = option;
  if (const char* env = std::getenv("QUELOR_DATA"); env != nullptr && env[0] != '\0')
    s.environment = env;
  std::error_code ec;
  s.currentDirectory = fs::current_path(ec).string();
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    // A login without HOME in its environment still has one in the password database.
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr) home = pw->pw_dir;
  }
  s.userCopy = userCopyDirectory(std::getenv("XDG_DATA_HOME"), home);
  s.installed = build_info::installedDirectoryHere();
  return s;
}

DataLocation locateData(const DataSearch& search) {
  if (!search.option.empty()) return named(search.option, DataLocation::Source::Option, "--data");
  if (search.environment)
    return named(*search.environment, DataLocation::Source::Environment, "QUELOR_DATA");

  DataLocation where;
  if (!search.currentDirectory.empty() && holdsPartOfKnowledgeBase(search.currentDirectory)) {
    where.source = DataLocation::Source::CurrentDirectory;
    where.directory = absolute(search.currentDirectory);
    return where;
  }

  where.source = DataLocation::Source::UserCopy;
  where.directory = search.userCopy;
  if (search.userCopy.empty()) {
    where.error =
        "no knowledge base here, and no home directory for a copy of your own (HOME is not "
        "set); start quelor in a directory that holds one, or name one with --data DIR or "
        "QUELOR_DATA";
    return where;
  }
  where.error = prepareUserCopy(search.installed, search.userCopy);
  return where;
}

}  // namespace ql
