#include "db/file_names.h"

#include <algorithm>
#include <vector>

namespace ql::db {

namespace {

Status entriesNoCase(FileSystem& fs, const std::string& dir, std::string_view name,
                     std::vector<std::string>& found) {
  found.clear();
  std::vector<std::string> names;
  Status s = fs.list(dir, names);
  if (!s.ok()) return s;
  const std::string want = upperAscii(name);
  for (std::string& n : names) {
    if (upperAscii(n) == want) found.push_back(std::move(n));
  }
  std::sort(found.begin(), found.end());
  return Status::Ok();
}

}  // namespace

Status findNoCase(FileSystem& fs, const std::string& dir, std::string_view name,
                  std::string& found) {
  found.clear();
  std::vector<std::string> all;
  Status s = entriesNoCase(fs, dir, name, all);
  if (!s.ok() || all.empty()) return s;
  const std::string upper = upperAscii(name);
  found = std::find(all.begin(), all.end(), upper) != all.end() ? upper : all.front();
  return Status::Ok();
}

Status removeCaseVariants(FileSystem& fs, const std::string& dir, std::string_view name,
                          std::string_view keep) {
  std::vector<std::string> all;
  Status s = entriesNoCase(fs, dir, name, all);
  if (!s.ok()) return s;
  for (const std::string& f : all) {
    if (f == keep) continue;
    s = fs.remove(joinPath(dir, f));
    // Gone already (another copy removed it): what was wanted.
    if (!s.ok() && s.code() != Status::Code::NotFound) return s;
  }
  return Status::Ok();
}

}  // namespace ql::db
