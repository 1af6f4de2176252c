// Helpers for the table-engine tests: a scratch directory, small tables written in one
// call, and the verbs the corruption tests use on files (TruncateTo, SetByte ...).
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "db/database.h"
#include "db/table_writer.h"
#include "tests/support/temp_dir.h"

namespace ql::db::testing {

// A scratch directory, removed with everything in it afterwards.
using ScratchDir = ::ql::testing_support::TempDir;

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Overwrites in place and then sets the size: truncating a file to nothing before
// rewriting it makes some file systems flush it at once, which is slow.
inline void writeFile(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
  if (fd < 0) return;
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  if (::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) {
  }
  ::close(fd);
}

inline bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

inline std::vector<std::string> listDir(const std::string& dir) {
  std::vector<std::string> out;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (dirent* e = ::readdir(d)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") out.push_back(n);
    }
    ::closedir(d);
  }
  return out;
}

// --- corruption verbs
inline void TruncateTo(const std::string& path, size_t size) {
  if (::truncate(path.c_str(), static_cast<off_t>(size)) != 0) {
  }
}
inline void SetBytes(const std::string& path, size_t offset, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY);
  if (fd < 0) return;
  if (::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) < 0) {
  }
  ::close(fd);
}
inline void SetByte(const std::string& path, size_t offset, uint8_t v) {
  SetBytes(path, offset, std::string(1, static_cast<char>(v)));
}
inline void SetU16(const std::string& path, size_t offset, uint32_t v) {
  SetBytes(path, offset, {static_cast<char>(v), static_cast<char>(v >> 8)});
}
inline void SetU32(const std::string& path, size_t offset, uint32_t v) {
  SetBytes(path, offset,
           {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
            static_cast<char>(v >> 24)});
}
inline void SetText(const std::string& path, size_t offset, const std::string& text) {
  SetBytes(path, offset, text);
}

// Copies the files of `from` (a read-only fixture directory) into `to`, writable.
inline void copyDir(const std::string& from, const std::string& to) {
  for (const std::string& n : listDir(from)) writeFile(to + "/" + n, readFile(from + "/" + n));
}

inline std::string thirdPartyKb() {
  return std::string(QUELOR_SOURCE_DIR) + "/../shared/fixtures/third-party-kb";
}
inline std::string xbaseCheck() {
  return std::string(QUELOR_SOURCE_DIR) + "/../shared/tools/xbase-check";
}

// Runs a command; returns its exit status and collects its output.
inline int run(const std::string& cmd, std::string* output = nullptr) {
  FILE* p = ::popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return -1;
  std::string out;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int rc = ::pclose(p);
  if (output) *output = out;
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// A table of one or two character fields from rows of texts.
inline Status writeTextTable(const std::string& path, const std::vector<FieldInfo>& fields,
                             const std::vector<std::vector<std::string>>& rows,
                             const std::vector<bool>* deleted = nullptr) {
  std::vector<std::vector<Value>> values;
  for (const auto& r : rows) {
    std::vector<Value> v;
    for (const auto& s : r) v.emplace_back(s);
    values.push_back(std::move(v));
  }
  return writeTable(path, fields, values, deleted);
}

inline FieldInfo C(const std::string& name, int width) { return FieldInfo{name, 'C', width, 0}; }

// Walks the current area from top to bottom (or bottom to top) and collects `expr`.
inline std::vector<std::string> walk(Database& db, const std::string& expr,
                                     bool backwards = false) {
  std::vector<std::string> out;
  WorkArea* a = db.currentArea();
  if (!a) return out;
  EXPECT_TRUE((backwards ? a->goBottom() : a->goTop()).ok());
  while (!(backwards ? a->bof() : a->eof())) {
    Value v;
    EXPECT_TRUE(db.eval(expr, v).ok());
    out.push_back(v.isChar() ? v.str() : std::to_string(static_cast<long>(v.num())));
    if (!a->skip(backwards ? -1 : 1).ok() || out.size() > 10000000) break;
  }
  return out;
}

}  // namespace ql::db::testing
