#include "db/memory_file_system.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ql::db {

namespace {

// One spelling per file: "./a//b/" and "a/b" are the same path.
std::string normal(const std::string& path) {
  std::string out;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    const std::string part = path.substr(i, j - i);
    if (!part.empty() && part != ".") {
      if (!out.empty() && out != "/") out += '/';
      out += part;
    } else if (i == 0 && j == 0) {
      out = "/";
    }
    i = j + 1;
  }
  return out.empty() ? "." : out;
}

std::string errnoText(const std::string& what, const std::string& name, int err) {
  return name + ": " + what + ": " + std::strerror(err);
}

}  // namespace

struct MemoryFileSystem::Node {
  struct Lock {
    const DataFile* holder;
    uint64_t offset;
    bool exclusive;
  };
  std::string bytes;
  bool readOnly = false;
  std::vector<Lock> locks;
};

namespace {

class MemoryHandle : public DataFile {
 public:
  using Node = MemoryFileSystem::Node;
  MemoryHandle(std::shared_ptr<Node> node, std::string name, bool writable)
      : node_(std::move(node)), name_(std::move(name)), writable_(writable) {}
  ~MemoryHandle() override { dropLocks(); }

  const std::string& name() const override { return name_; }
  uint64_t size() const override { return node_ ? node_->bytes.size() : 0; }
  Status readAt(uint64_t offset, size_t n, void* out) const override {
    if (!node_) return closed();
    return readBytes(node_->bytes, name_, offset, n, out);
  }
  Status writeAt(uint64_t offset, const void* data, size_t n) override {
    if (!node_) return closed();
    if (!writable_) return Status::IOError(name_ + ": opened read-only");
    writeBytes(node_->bytes, offset, data, n);
    return Status::Ok();
  }
  bool writable() const override { return writable_; }

  bool lockByte(uint64_t offset, bool exclusive) override {
    // As on the disk: a write lock needs the file open for writing.
    if (!node_ || (exclusive && !writable_)) return false;
    Node::Lock* mine = nullptr;
    for (Node::Lock& l : node_->locks) {
      if (l.offset != offset) continue;
      if (l.holder == this) {
        mine = &l;
      } else if (exclusive || l.exclusive) {
        return false;
      }
    }
    if (mine) {
      mine->exclusive = exclusive;
    } else {
      node_->locks.push_back({this, offset, exclusive});
    }
    return true;
  }
  void unlockByte(uint64_t offset) override {
    if (!node_) return;
    auto& locks = node_->locks;
    locks.erase(
        std::remove_if(locks.begin(), locks.end(),
                       [&](const Node::Lock& l) { return l.holder == this && l.offset == offset; }),
        locks.end());
  }

  Status sync() override { return node_ ? Status::Ok() : closed(); }
  Status close() override {
    if (!node_) return closed();
    dropLocks();
    node_.reset();
    return Status::Ok();
  }

 private:
  Status closed() const { return Status::IOError(name_ + ": file is closed"); }
  void dropLocks() {
    if (!node_) return;
    auto& locks = node_->locks;
    locks.erase(std::remove_if(locks.begin(), locks.end(),
                               [&](const Node::Lock& l) { return l.holder == this; }),
                locks.end());
  }

  std::shared_ptr<Node> node_;
  std::string name_;
  bool writable_;
};

}  // namespace

MemoryFileSystem::MemoryFileSystem() = default;
MemoryFileSystem::~MemoryFileSystem() = default;

Status MemoryFileSystem::open(const std::string& path, Access access,
                              std::unique_ptr<DataFile>& out) {
  const std::string name = baseName(path);
  auto it = files_.find(normal(path));
  if (it == files_.end()) return Status::NotFound(name + ": no such file");
  bool writable = access != Access::ReadOnly;
  if (writable && it->second->readOnly) {
    if (access == Access::ReadWrite) return Status::IOError(errnoText("cannot open", name, EACCES));
    writable = false;
  }
  out = std::make_unique<MemoryHandle>(it->second, name, writable);
  return Status::Ok();
}

Status MemoryFileSystem::createTemp(const std::string& path, std::unique_ptr<DataFile>& out,
                                    std::string& tempPath) {
  const std::string base = baseName(path);
  tempPath = normal(joinPath(dirName(path), "." + base + "." + std::to_string(++tempCount_)));
  auto node = std::make_shared<Node>();
  files_[tempPath] = node;
  out = std::make_unique<MemoryHandle>(node, base, true);
  return Status::Ok();
}

Status MemoryFileSystem::rename(const std::string& from, const std::string& to) {
  auto it = files_.find(normal(from));
  if (it == files_.end()) return Status::NotFound(baseName(from) + ": no such file");
  std::shared_ptr<Node> node = it->second;
  files_.erase(it);
  files_[normal(to)] = std::move(node);
  return Status::Ok();
}

Status MemoryFileSystem::remove(const std::string& path) {
  if (files_.erase(normal(path)) == 0) return Status::NotFound(baseName(path) + ": no such file");
  return Status::Ok();
}

Status MemoryFileSystem::list(const std::string& dir, std::vector<std::string>& names) {
  names.clear();
  const std::string want = normal(dir);
  for (const auto& [path, node] : files_) {
    if (normal(dirName(path)) == want) names.push_back(baseName(path));
  }
  return Status::Ok();
}

// Written in place, as another program writing the file would: opens of it see the new
// bytes and keep their locks.
void MemoryFileSystem::setFile(const std::string& path, std::string bytes) {
  std::shared_ptr<Node>& node = files_[normal(path)];
  if (!node) node = std::make_shared<Node>();
  node->bytes = std::move(bytes);
}

std::string MemoryFileSystem::contents(const std::string& path) const {
  auto it = files_.find(normal(path));
  return it == files_.end() ? std::string() : it->second->bytes;
}

bool MemoryFileSystem::exists(const std::string& path) const {
  return files_.count(normal(path)) != 0;
}

void MemoryFileSystem::setReadOnly(const std::string& path, bool readOnly) {
  auto it = files_.find(normal(path));
  if (it != files_.end()) it->second->readOnly = readOnly;
}

std::map<std::string, std::string> MemoryFileSystem::snapshot() const {
  std::map<std::string, std::string> out;
  for (const auto& [path, node] : files_) out[path] = node->bytes;
  return out;
}

}  // namespace ql::db
