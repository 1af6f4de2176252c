// Expressions over the fields of a record, as index keys and display lines are written:
// field names, ALIAS->FIELD, 'texts' and "texts", numbers, + (joins texts, adds
// numbers), - (numbers), parentheses, and the functions
//   upper lower trim rtrim ltrim alltrim str substr left right space dtos val len
//   recno deleted
// Compiled once and evaluated per record.  Expressions are only ever evaluated, never
// executed: an unknown name, a wrong type or a syntax error is an Invalid naming it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "db/status.h"
#include "db/value.h"

namespace ql::db {

// The record an expression reads.
class RecordView {
 public:
  virtual ~RecordView() = default;
  virtual const std::vector<FieldInfo>& fieldList() const = 0;
  virtual int fieldIndex(std::string_view name) const = 0;
  // Stored bytes of field i of the current record (blanks at end-of-file).
  virtual std::string_view rawField(int i) const = 0;
  virtual Status memoText(int i, std::string& out) const = 0;
  virtual uint32_t currentRecno() const = 0;
  virtual bool currentDeleted() const = 0;
};

// Finds the record of another open table by its alias; nullptr when none.
class AliasResolver {
 public:
  virtual ~AliasResolver() = default;
  virtual const RecordView* resolveAlias(std::string_view alias) const = 0;
};

class Expr {
 public:
  enum class Type { Character, Numeric, Logical, Date };
  struct Node;

  // Compiles `text` against the fields of `self` (and of tables reached by alias).
  static Status compile(std::string_view text, const RecordView& self, const AliasResolver* aliases,
                        std::unique_ptr<Expr>& out);
  ~Expr();

  const std::string& text() const { return text_; }
  Type type() const;
  // Width of a character result as the fields and literals fix it (the key size of an
  // index over this expression).
  int width() const;

  Status eval(const RecordView& self, const AliasResolver* aliases, Value& out) const;
  // Character expressions only: appends the result to `out` (the index build's path).
  Status evalText(const RecordView& self, const AliasResolver* aliases, std::string& out) const;

 private:
  Expr() = default;
  std::string text_;
  std::unique_ptr<Node> root_;
};

// UPPER() as the keys use it: a-z only; code page 437 letters above 0x7F stay.
inline char upperByte(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace ql::db
