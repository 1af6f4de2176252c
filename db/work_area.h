// One open table with its memo file and indexes: the engine's implementation of
// WorkArea.  Internal to the engine; the program sees only WorkArea.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "db/database.h"
#include "db/dbf_file.h"
#include "db/dbt_file.h"
#include "db/expr.h"
#include "db/file_system.h"
#include "db/ntx_index.h"

namespace ql::db {

class Area;

// What an area needs from the database that holds it.
class AreaHost : public AliasResolver {
 public:
  virtual bool hidesDeleted() const = 0;
  virtual Area* areaNamed(std::string_view alias) = 0;
  virtual const std::string& dir() const = 0;
  virtual FileSystem& fs() const = 0;
  // Relations may chain (and, by mistake, loop); the depth bounds them.
  int relationDepth = 0;
};

// A record image read from the table, as expressions see it.
class StoredRecord : public RecordView {
 public:
  StoredRecord(const DbfFile& dbf, const DbtFile* dbt) : dbf_(dbf), dbt_(dbt) {}
  void set(const char* bytes, uint32_t recno) {
    bytes_ = bytes;
    recno_ = recno;
  }
  const std::vector<FieldInfo>& fieldList() const override { return dbf_.fields(); }
  int fieldIndex(std::string_view name) const override { return dbf_.fieldIndex(name); }
  std::string_view rawField(int i) const override;
  Status memoText(int i, std::string& out) const override;
  uint32_t currentRecno() const override { return recno_; }
  bool currentDeleted() const override { return bytes_[0] == dbf::kDeleted; }

 private:
  const DbfFile& dbf_;
  const DbtFile* dbt_;
  const char* bytes_ = nullptr;
  uint32_t recno_ = 0;
};

class Area : public WorkArea {
 public:
  Area(AreaHost& host, std::string alias, std::unique_ptr<DbfFile> dbf,
       std::unique_ptr<DbtFile> dbt, bool exclusive);
  ~Area() override;

  const std::string& alias() const override { return alias_; }
  const std::vector<FieldInfo>& fields() const override { return dbf_->fields(); }
  int fieldIndex(std::string_view name) const override { return dbf_->fieldIndex(name); }
  Value field(std::string_view name) const override;
  Status fieldValue(std::string_view name, Value& out) const override;

  uint32_t recno() const override { return recno_; }
  uint32_t recCount() const override { return dbf_->recCount(); }
  bool eof() const override { return eof_; }
  bool bof() const override { return bof_; }
  bool found() const override { return found_; }
  bool deleted() const override { return rec_[0] == dbf::kDeleted; }

  Status goTop() override;
  Status goBottom() override;
  Status goTo(uint32_t recno) override;
  Status skip(long n = 1) override;
  Status seek(std::string_view key, bool soft) override;
  Status visitIndexRange(std::string_view prefix, const IndexVisitor& visit) const override;
  Status visitTexts(const std::vector<std::string_view>& fieldNames,
                    const std::vector<uint32_t>& recnos, const TextsVisitor& visit) const override;

  Status setIndexes(const std::vector<std::string>& names) override;
  void setOrder(int n) override;
  int order() const override { return order_; }
  int indexCount() const override { return static_cast<int>(indexes_.size()); }
  std::string indexKey() const override;
  std::string currentKey() const override;

  void clearRelations() override { relations_.clear(); }
  Status setRelation(std::string_view expr, std::string_view childAlias) override;
  std::vector<Relation> relations() const override;

  Status lockRecord() override;
  void unlockRecord() override;
  Status replace(std::string_view fieldName, const Value& v) override;
  bool exclusive() const override { return exclusive_; }
  bool writable() const override { return dbf_->writable(); }
  std::string whyReadOnly() const override { return dbf_->file().whyReadOnly(); }

  // --- for the database
  const RecordView& view() const { return view_; }
  Status evalCached(std::string_view text, Value& out);
  Status buildIndex(const std::string& path, std::string_view keyExpr);
  // Follows a parent's relation: an exact seek in the controlling order (a number goes
  // to that record when there is no index); end-of-file when nothing matches.
  Status follow(const Value& key);

 private:
  struct OpenIndex {
    std::string file;
    std::unique_ptr<NtxIndex> ntx;
    std::unique_ptr<Expr> key;
  };
  struct CompiledRelation {
    std::string text;
    std::unique_ptr<Expr> expr;
    std::string child;
  };
  // Where the index cursor stands relative to the current record.
  enum class Sync { On, Unknown, Before };

  const NtxIndex* controlling() const;
  Status compileKey(const NtxIndex& ix, const std::string& file, std::unique_ptr<Expr>& out);
  Status keyOf(const OpenIndex& ix, std::string& out) const;
  Status place(uint32_t recno);
  void placeEof();
  bool hidden() const;
  Status rawFirst(bool& none);
  Status rawLast(bool& none);
  Status rawStep(int dir, bool& none);
  Status placeCursor(bool& none);
  Status syncCursor();
  Status firstVisible(bool bofFlag);
  Status afterMove(Status s);

  AreaHost& host_;
  std::string alias_;
  std::unique_ptr<DbfFile> dbf_;
  std::unique_ptr<DbtFile> dbt_;
  bool exclusive_;
  StoredRecord view_;
  std::string rec_;
  uint32_t recno_ = 1;
  bool eof_ = true, bof_ = true, found_ = false;
  std::vector<OpenIndex> indexes_;
  int order_ = 0;
  NtxCursor cursor_;
  Sync sync_ = Sync::Unknown;
  // The controlling index's key of the record it last placed the area on, and of the one
  // a step left (to see that the index goes on in order).
  std::string placedKey_, stepFrom_;
  uint32_t locked_ = 0;
  std::vector<CompiledRelation> relations_;
  std::unordered_map<std::string, std::unique_ptr<Expr>> exprCache_;
};

namespace lockbyte {
// Held while a table is open: read lock shared, write lock exclusive.
constexpr uint64_t kOpen = 0x7FFFFFFF;
// Record n: 1,000,000,000 + n; the byte itself guards appends to the memo file.
constexpr uint64_t kRecordBase = 1000000000;
}  // namespace lockbyte

}  // namespace ql::db
