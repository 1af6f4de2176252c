#include "db/data_file.h"

#include <cstring>

namespace ql::db {

Status readBytes(const std::string& bytes, const std::string& name, uint64_t offset, size_t n,
                 void* out) {
  if (offset > bytes.size() || n > bytes.size() - offset) {
    return Status::Corruption(name + ": read past the end of the file");
  }
  if (n) std::memcpy(out, bytes.data() + offset, n);
  return Status::Ok();
}

void writeBytes(std::string& bytes, uint64_t offset, const void* data, size_t n) {
  if (offset > bytes.size()) bytes.resize(offset, '\0');
  if (offset + n > bytes.size()) bytes.resize(offset + n);
  if (n) std::memcpy(bytes.data() + offset, data, n);
}

Status MemoryFile::readAt(uint64_t offset, size_t n, void* out) const {
  return readBytes(bytes_, name_, offset, n, out);
}

Status MemoryFile::writeAt(uint64_t offset, const void* data, size_t n) {
  if (!writable_) return Status::IOError(name_ + ": file is read-only");
  writeBytes(bytes_, offset, data, n);
  return Status::Ok();
}

// ---------------------------------------------------------------- names

std::string baseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string dirName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string joinPath(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string p = dir;
  if (p.back() != '/') p += '/';
  p += name;
  return p;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace ql::db
