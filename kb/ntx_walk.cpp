#include "kb/ntx_walk.h"

#include <iterator>
#include <memory>
#include <set>

namespace ql::kb {

namespace {

constexpr size_t kPage = 1024;
constexpr size_t kExprOffset = 22;
constexpr size_t kExprLength = 256;
// Far deeper than any tree of 2^32 records can be; stops a cycle the visited set misses.
constexpr int kMaxDepth = 64;

uint16_t u16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               (static_cast<unsigned char>(b[at + 1]) << 8));
}
uint32_t u32(const std::string& b, size_t at) {
  return static_cast<uint32_t>(u16(b, at)) | (static_cast<uint32_t>(u16(b, at + 2)) << 16);
}

class Walker {
 public:
  Walker(const std::string& file, NtxContents& out) : file_(file), out_(out) {}

  bool header(std::string& error) {
    if (file_.size() < kPage) return fail(error, "shorter than its header page");
    itemSize_ = u16(file_, 12);
    keySize_ = u16(file_, 14);
    maxItems_ = u16(file_, 18);
    root_ = u32(file_, 4);
    if (keySize_ == 0 || itemSize_ != keySize_ + 8) {
      return fail(error, "item size " + std::to_string(itemSize_) + " does not match key size " +
                             std::to_string(keySize_));
    }
    if (maxItems_ == 0 || 2 + 2 * (maxItems_ + 1) + (maxItems_ + 1) * itemSize_ > kPage) {
      return fail(error, "max items " + std::to_string(maxItems_) + " do not fit a page");
    }
    const std::string expr = file_.substr(kExprOffset, kExprLength);
    out_.keyExpr = expr.substr(0, expr.find('\0'));
    out_.keySize = keySize_;
    return true;
  }

  bool walk(uint32_t page, int depth, std::string& error) {
    if (depth > kMaxDepth) return fail(error, "the tree is deeper than any index can be");
    if (page == 0 || page % kPage != 0 || page + kPage > file_.size()) {
      return fail(error, "page offset " + std::to_string(page) + " lies outside the file");
    }
    if (!visited_.insert(page).second) {
      return fail(error, "page " + std::to_string(page) + " is reached twice");
    }
    const size_t n = u16(file_, page);
    if (n > maxItems_) {
      return fail(error, "page " + std::to_string(page) + " holds " + std::to_string(n) +
                             " entries, more than " + std::to_string(maxItems_));
    }
    const size_t slots = 2 + 2 * (maxItems_ + 1);
    std::vector<size_t> items;
    for (size_t i = 0; i <= n; ++i) {
      const size_t off = u16(file_, page + 2 + 2 * i);
      if (off < slots || off + itemSize_ > kPage) {
        return fail(error, "page " + std::to_string(page) + ": item offset " + std::to_string(off) +
                               " lies outside the page");
      }
      items.push_back(page + off);
    }
    const bool leaf = u32(file_, items[0]) == 0;
    if (leaf) {
      if (leafDepth_ < 0) leafDepth_ = depth;
      if (leafDepth_ != depth) return fail(error, "leaves lie at different depths");
    }
    for (size_t i = 0; i <= n; ++i) {
      const uint32_t child = u32(file_, items[i]);
      if ((child == 0) != leaf) {
        return fail(error, "page " + std::to_string(page) + " mixes leaf and interior entries");
      }
      if (!leaf && !walk(child, depth + 1, error)) return false;
      if (i < n) {
        out_.entries.push_back({file_.substr(items[i] + 8, keySize_), u32(file_, items[i] + 4)});
      }
    }
    return true;
  }

  uint32_t root() const { return root_; }

 private:
  bool fail(std::string& error, const std::string& what) {
    error = what;
    return false;
  }

  const std::string& file_;
  NtxContents& out_;
  size_t itemSize_ = 0, keySize_ = 0, maxItems_ = 0;
  uint32_t root_ = 0;
  int leafDepth_ = -1;
  std::set<uint32_t> visited_;
};

}  // namespace

db::Status walkNtx(db::FileSystem& fs, const std::string& path, NtxContents& out) {
  std::unique_ptr<db::DataFile> in;
  std::string file;
  db::Status read = fs.open(path, db::FileSystem::Access::ReadOnly, in);
  if (read.ok()) {
    file.resize(static_cast<size_t>(in->size()));
    read = in->readAt(0, file.size(), file.data());
  }
  if (!read.ok()) return db::Status::IOError("cannot be read: " + read.message());
  out = NtxContents{};
  Walker w(file, out);
  std::string error;
  if (w.header(error) && w.walk(w.root(), 0, error)) return db::Status::Ok();
  return db::Status::Corruption(error);
}

}  // namespace ql::kb
