// Memory-variable file: a run of variables, each a 32-byte header and its value, ended
// by one 0x1A.
//
//   offset size  meaning
//   0      11    name, upper case, NUL-ended
//   11     1     type with the top bit set: 0xC3 C, 0xCE N, 0xC4 D, 0xCC L
//   12     4     reserved
//   16     u16   C: length of the value including its closing NUL; N: width, decimals
//   18     14    reserved
//   32     ...   C: the bytes then NUL; N and D: an 8-byte double; L: one byte
//
// A character value may hold NUL bytes (a screen image does): exactly length - 1 bytes
// are taken, never "up to a NUL".
#include "db/memfile.h"

#include <cstring>

#include "db/le.h"
#include "db/replacing_writer.h"

namespace ql::db {

namespace {

constexpr size_t kHeader = 32;
constexpr size_t kNameField = 11;
constexpr uint8_t kChar = 'C' | 0x80;
constexpr uint8_t kNum = 'N' | 0x80;
constexpr uint8_t kDate = 'D' | 0x80;
constexpr uint8_t kLogical = 'L' | 0x80;
constexpr uint8_t kEnd = 0x1A;
// Far above any file this program writes; a larger one is not read into memory.
constexpr uint64_t kMaxFile = 1u << 20;

}  // namespace

Status saveMemChar(FileSystem& fs, const std::string& path, std::string_view nameIn,
                   std::string_view value) {
  const std::string name = upperAscii(nameIn);
  const std::string file = baseName(path);
  if (name.empty() || name.size() > 10 || name.find('\0') != std::string::npos) {
    return Status::Invalid(file + ": variable name must have 1 to 10 characters");
  }
  if (value.size() + 1 > 0xFFFF) return Status::Invalid(file + ": value too long");
  std::string out(kHeader, '\0');
  std::memcpy(out.data(), name.data(), name.size());
  out[11] = static_cast<char>(kChar);
  put16(reinterpret_cast<uint8_t*>(out.data()) + 16, static_cast<uint32_t>(value.size() + 1));
  out.append(value);
  out.push_back('\0');
  out.push_back(static_cast<char>(kEnd));
  ReplacingWriter w(fs);
  Status s = w.begin(path);
  if (s.ok()) s = w.append(out);
  if (s.ok()) s = w.commit();
  return s;
}

Status parseMemChar(std::string_view data, std::string_view nameIn, std::string& value) {
  const std::string want = upperAscii(nameIn);
  auto bad = [](const std::string& why) { return Status::Corruption("memory file: " + why); };
  const auto* b = reinterpret_cast<const uint8_t*>(data.data());
  size_t pos = 0;
  bool have = false;
  std::string found;
  // The whole file is checked before anything is returned: a damaged file yields no
  // value at all, not a value read from the middle of garbage.
  while (true) {
    if (pos >= data.size()) return bad("no end mark");
    if (b[pos] == kEnd) break;
    if (data.size() - pos < kHeader) return bad("variable header cut off");
    const void* nul = std::memchr(b + pos, 0, kNameField);
    if (!nul) return bad("variable name not ended");
    const std::string name = upperAscii(std::string_view(
        data.data() + pos, static_cast<size_t>(static_cast<const uint8_t*>(nul) - (b + pos))));
    if (name.empty()) return bad("variable without a name");
    const uint8_t type = b[pos + 11];
    size_t len = 0;
    switch (type) {
      case kChar:
        len = le16(b + pos + 16);
        if (len == 0) return bad("variable " + name + " has no length");
        break;
      case kNum:
      case kDate:
        len = 8;
        break;
      case kLogical:
        len = 1;
        break;
      default:
        return bad("variable " + name + " has an unknown type");
    }
    pos += kHeader;
    if (data.size() - pos < len) return bad("variable " + name + " runs past the end");
    if (name == want) {
      if (type != kChar) return bad("variable " + name + " is not character");
      if (b[pos + len - 1] != 0) return bad("variable " + name + " is not ended");
      found.assign(data.data() + pos, len - 1);
      have = true;
    }
    pos += len;
  }
  if (!have) return Status::NotFound("memory file: no variable " + want);
  value = std::move(found);
  return Status::Ok();
}

Status saveMemChar(const std::string& path, std::string_view name, std::string_view value) {
  return saveMemChar(FileSystem::posix(), path, name, value);
}

Status restoreMemChar(FileSystem& fs, const std::string& path, std::string_view name,
                      std::string& value) {
  std::unique_ptr<DataFile> f;
  Status s = fs.open(path, FileSystem::Access::ReadOnly, f);
  if (!s.ok()) return s;
  const uint64_t size = f->size();
  if (size > kMaxFile) return Status::Corruption(f->name() + ": too large for a memory file");
  std::string data(static_cast<size_t>(size), '\0');
  s = f->readAt(0, data.size(), data.data());
  if (!s.ok()) return s;
  s = parseMemChar(data, name, value);
  if (!s.ok()) {
    const std::string msg = f->name() + s.message().substr(std::strlen("memory file"));
    return s.code() == Status::Code::NotFound ? Status::NotFound(msg) : Status::Corruption(msg);
  }
  return Status::Ok();
}

Status restoreMemChar(const std::string& path, std::string_view name, std::string& value) {
  return restoreMemChar(FileSystem::posix(), path, name, value);
}

}  // namespace ql::db
