#include "db/replacing_writer.h"

#include <algorithm>

namespace ql::db {

namespace {

constexpr size_t kWriteBuffer = 1 << 20;

}  // namespace

ReplacingWriter::~ReplacingWriter() { discard(); }

void ReplacingWriter::discard() {
  file_.reset();
  if (!tempPath_.empty()) {
    // A temporary that cannot be removed is a hidden file nothing reads; the failure
    // that led here is the one to report.
    fs_.remove(tempPath_).ignoreError();
    tempPath_.clear();
  }
  finished_ = false;
}

Status ReplacingWriter::fail(Status s) {
  discard();
  return s;
}

Status ReplacingWriter::begin(const std::string& finalPath) {
  discard();
  finalPath_ = finalPath;
  Status s = fs_.createTemp(finalPath, file_, tempPath_);
  if (!s.ok()) return fail(s);
  buffer_.clear();
  buffer_.reserve(kWriteBuffer);
  written_ = 0;
  return Status::Ok();
}

Status ReplacingWriter::flush() {
  if (buffer_.empty()) return Status::Ok();
  Status s = file_->writeAt(written_, buffer_.data(), buffer_.size());
  if (!s.ok()) return fail(s);
  written_ += buffer_.size();
  buffer_.clear();
  return Status::Ok();
}

Status ReplacingWriter::append(const void* data, size_t n) {
  if (!file_ || finished_) return Status::IOError("write to a file not begun");
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    size_t room = kWriteBuffer - buffer_.size();
    size_t take = std::min(room, n);
    buffer_.insert(buffer_.end(), p, p + take);
    p += take;
    n -= take;
    if (buffer_.size() == kWriteBuffer) {
      Status s = flush();
      if (!s.ok()) return s;
    }
  }
  return Status::Ok();
}

char* ReplacingWriter::appendZeroed(size_t n, Status& status) {
  status = Status::Ok();
  if (!file_ || finished_) {
    status = Status::IOError("write to a file not begun");
    return nullptr;
  }
  if (buffer_.size() + n > kWriteBuffer && !buffer_.empty()) {
    status = flush();
    if (!status.ok()) return nullptr;
  }
  const size_t at = buffer_.size();
  buffer_.resize(at + n, '\0');
  return buffer_.data() + at;
}

Status ReplacingWriter::writeAt(uint64_t offset, const void* data, size_t n) {
  if (!file_ || finished_) return Status::IOError("write to a file not begun");
  if (offset + n > appended()) return Status::IOError("rewrite past the end of a new file");
  Status s = flush();
  if (!s.ok()) return s;
  s = file_->writeAt(offset, data, n);
  if (!s.ok()) return fail(s);
  return Status::Ok();
}

Status ReplacingWriter::finish() {
  if (finished_) return Status::Ok();
  if (!file_) return Status::IOError("commit of a file not begun");
  Status s = flush();
  if (!s.ok()) return s;
  s = file_->sync();
  if (!s.ok()) return fail(s);
  s = file_->close();
  if (!s.ok()) return fail(s);
  finished_ = true;
  return Status::Ok();
}

Status ReplacingWriter::commit() {
  Status s = finish();
  if (!s.ok()) return s;
  s = fs_.rename(tempPath_, finalPath_);
  if (!s.ok()) return fail(s);
  file_.reset();
  tempPath_.clear();
  finished_ = false;
  return Status::Ok();
}

Status copyFileReplacing(FileSystem& fs, const std::string& from, const std::string& to) {
  std::unique_ptr<DataFile> in;
  Status s = fs.open(from, FileSystem::Access::ReadOnly, in);
  if (!s.ok()) return s;
  ReplacingWriter out(fs);
  s = out.begin(to);
  std::vector<char> chunk(kWriteBuffer);
  for (uint64_t at = 0, size = in->size(); s.ok() && at < size; at += chunk.size()) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(chunk.size(), size - at));
    s = in->readAt(at, n, chunk.data());
    if (s.ok()) s = out.append(chunk.data(), n);
  }
  if (s.ok()) s = out.commit();
  return s;
}

}  // namespace ql::db
