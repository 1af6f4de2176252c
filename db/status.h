// Result of a table-engine operation.  Failures come back as values; the engine
// never throws through a screen.  A result is never dropped silently: the compiler
// refuses an unused one, and a caller that truly has nothing to do with a failure says
// so with ignoreError() and a comment giving the reason.
#pragma once

#include <string>
#include <utility>

namespace ql::db {

class [[nodiscard]] Status {
 public:
  enum class Code { Ok, NotFound, Corruption, IOError, InUse, LockRefused, Invalid };

  Status() = default;
  static Status Ok() { return Status(); }
  static Status NotFound(std::string m) { return Status(Code::NotFound, std::move(m)); }
  static Status Corruption(std::string m) { return Status(Code::Corruption, std::move(m)); }
  static Status IOError(std::string m) { return Status(Code::IOError, std::move(m)); }
  // Another copy holds the file (shared/exclusive conflict): what NETERR() reports.
  static Status InUse(std::string m) { return Status(Code::InUse, std::move(m)); }
  static Status LockRefused(std::string m) { return Status(Code::LockRefused, std::move(m)); }
  // A bad argument or expression (unknown field or function, syntax error).
  static Status Invalid(std::string m) { return Status(Code::Invalid, std::move(m)); }

  bool ok() const { return code_ == Code::Ok; }
  Code code() const { return code_; }
  bool isInUse() const { return code_ == Code::InUse; }
  const std::string& message() const { return message_; }
  // The caller deliberately does not act on this result (the comment beside the call
  // says why): what the failure leaves behind is already the answer it wants.
  void ignoreError() const {}

 private:
  Status(Code c, std::string m) : code_(c), message_(std::move(m)) {}
  Code code_ = Code::Ok;
  std::string message_;
};

}  // namespace ql::db
