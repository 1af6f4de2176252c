// The table engine as the program uses it: numbered work areas, each holding one
// open dBASE III table (with its memo file) and its NTX indexes, under an alias.
//
// Positioning follows the xBase run time: a work area is at end-of-file after a skip
// past the last record or a failed seek (its fields then read blank), and at
// begin-of-file after a backward skip past the first record (it then stands on the
// first record).  Hidden deleted records (Database::setHideDeleted) are passed over by
// skips, first, last and seeks; going to a record number does not pass over them.
//
// Sharing between copies uses open-file-description locks on the .DBF: a read lock on
// byte 0x7FFFFFFF for as long as a table is open shared, a write lock on it while open
// exclusive, a write lock on byte 1,000,000,000 + n while record n is locked.  Index
// files are only read while open; only createIndex writes them, as new files.
//
// A Database works on the file system it is given (file_system.h): the disk unless
// said otherwise, or a fake in memory for tests, where several Databases on one fake
// see each other's locks as separate programs would.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/status.h"
#include "db/value.h"

namespace ql::db {

struct FieldInfo {
  std::string name;  // upper case
  char type = 'C';   // C N L D M
  int width = 0;
  int decimals = 0;
};

class Database;
class DataFile;
class FileSystem;

// What setOrder takes for record order, with no index in control.
inline constexpr int kRecordOrder = 0;

// A relation as set on a work area: the expression and the alias of the table that
// follows.
struct Relation {
  std::string expr;
  std::string child;
  bool operator==(const Relation&) const = default;
};

// Called with each entry of an index range: its key and the record it names; false
// stops the walk.
using IndexVisitor = std::function<bool(std::string_view key, uint32_t recno)>;

// Called with each record of a batched read: its number, its deletion mark and the
// fields asked for, as stored (trailing blanks kept).  The texts live until it returns.
using TextsVisitor =
    std::function<void(uint32_t recno, bool deleted, const std::vector<std::string_view>& texts)>;

class WorkArea {
 public:
  virtual ~WorkArea() = default;

  virtual const std::string& alias() const = 0;
  virtual const std::vector<FieldInfo>& fields() const = 0;
  virtual int fieldIndex(std::string_view name) const = 0;  // -1 when absent

  // A field of the current record: C as text (trailing blanks kept), N as number,
  // L as logical, D as date, M as the memo text.  Blank at end-of-file.
  virtual Value field(std::string_view name) const = 0;
  // The same, reporting what went wrong: an unknown field (Invalid) or a damaged memo
  // (Corruption); `out` is then Undefined or blank.
  virtual Status fieldValue(std::string_view name, Value& out) const = 0;

  virtual uint32_t recno() const = 0;     // at end-of-file: record count + 1
  virtual uint32_t recCount() const = 0;  // records in the file, deleted ones included
  virtual bool eof() const = 0;
  virtual bool bof() const = 0;
  virtual bool found() const = 0;    // result of the last seek
  virtual bool deleted() const = 0;  // the current record is marked deleted

  virtual Status goTop() = 0;
  virtual Status goBottom() = 0;
  virtual Status goTo(uint32_t recno) = 0;
  virtual Status skip(long n = 1) = 0;
  // Seeks `key` (a full key or a prefix; cut to the key size) in the controlling index:
  // the first record in key order whose key begins with it.  A miss goes to end-of-file,
  // or with `soft` to the first greater key.  Invalid without a controlling index.
  virtual Status seek(std::string_view key, bool soft) = 0;

  // Opens index files (names without extension, any letter case); the first becomes
  // the controlling order 1 and the area goes to its first record.  Replaces any
  // indexes open before; when one cannot be opened, those stay in force.  An index whose
  // key size differs from its expression's width is a Corruption.
  virtual Status setIndexes(const std::vector<std::string>& names) = 0;
  // 0: natural record order.  Keeps the current record; a number with no index is
  // ignored.
  virtual void setOrder(int n) = 0;
  virtual int order() const = 0;
  virtual int indexCount() const = 0;  // index files open in this area
  // Key expression of the controlling index as stored in it; "" when none.
  virtual std::string indexKey() const = 0;
  // The controlling index's key value for the current record; "" when none.
  virtual std::string currentKey() const = 0;

  // Visits the entries of the controlling index whose keys begin with `prefix` (cut to
  // the key size), in index order, read from the index alone: no record is read and the
  // area does not move.  Invalid without a controlling index.
  virtual Status visitIndexRange(std::string_view prefix, const IndexVisitor& visit) const = 0;
  // Visits character fields of many records (`recnos` in ascending order, each a record
  // of the table), read in as few reads as their nearness allows; the area does not
  // move.  Invalid for an unknown field.
  virtual Status visitTexts(const std::vector<std::string_view>& fieldNames,
                            const std::vector<uint32_t>& recnos,
                            const TextsVisitor& visit) const = 0;

  // Relations: after every move of this area, `child` follows to the record whose key
  // in its controlling index equals `expr` evaluated here; end-of-file when none.
  virtual void clearRelations() = 0;
  virtual Status setRelation(std::string_view expr, std::string_view childAlias) = 0;
  // The relations set, in the order they were set.
  virtual std::vector<Relation> relations() const = 0;

  // Locks the current record and reads it again, so that a change made under the lock
  // starts from what other copies last wrote.  Taking it releases the area's lock on
  // another record.  LockRefused when another copy holds the lock; a record that
  // cannot be read again is reported as what went wrong, and not left locked; Invalid
  // at end-of-file.
  virtual Status lockRecord() = 0;
  virtual void unlockRecord() = 0;
  // Writes one field of the current record in place.  A table opened shared needs the
  // record locked first (LockRefused otherwise).  A change to a field that would alter
  // the key of an open index is refused (Invalid): indexes are read-only while open.
  virtual Status replace(std::string_view fieldName, const Value& v) = 0;
  virtual bool exclusive() const = 0;  // opened for exclusive use
  // Whether the table could be opened for writing (a read-only file or directory opens
  // for reading only; every change is then refused).
  virtual bool writable() const = 0;
};

class Database {
 public:
  // Tables in `directory` on the disk.
  explicit Database(std::string directory = ".");
  // Tables in `directory` on `fs`, which must outlive the Database.
  Database(FileSystem& fs, std::string directory);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  // A moved-from Database may only be destroyed or assigned to.  Assigning closes every
  // table the target had open.
  Database(Database&&) noexcept;
  Database& operator=(Database&&) noexcept;

  const std::string& directory() const;
  // The file system the tables are on, for writing whole tables beside them
  // (table_writer.h).
  FileSystem& fileSystem() const;

  // --- work areas (numbered from 1)
  int current() const;
  void select(int area);
  int selectFree();                          // the lowest free area; selects it
  int areaOf(std::string_view alias) const;  // 0 when no table has that alias
  bool selectAlias(std::string_view alias);  // false when none
  WorkArea* area(int n);                     // nullptr when empty
  WorkArea* currentArea() { return area(current()); }
  WorkArea* byAlias(std::string_view alias);

  // Whether the directory holds table `name` (NAME.DBF, any letter case), as its file
  // system lists it.  A directory that cannot be listed answers true: opening the table
  // then says what is wrong.
  bool hasTable(std::string_view name) const;

  // Opens table `name` as use() does, in the lowest free work area, which `out` then
  // names; the selected area stays as it was.  Invalid when every area is taken.
  Status open(std::string_view name, bool shared, WorkArea*& out);
  // Closes the table of `area`, which is gone afterwards.
  void close(WorkArea& area);
  // createIndex() and eval() for the table of `area` rather than the selected one.
  Status createIndex(WorkArea& area, std::string_view name, std::string_view keyExpr);
  Status eval(WorkArea& area, std::string_view expr, Value& out);

  // Opens table `name` (file NAME.DBF found without regard to case; a plain file name,
  // never a path) in the current area under the alias NAME, shared or exclusive, and
  // goes to its first record.  A table open before in the area is closed first.  When
  // another copy holds it, returns InUse and lastUseRefused() becomes true, leaving the area
  // empty.  Exclusive use needs write access to the file (IOError otherwise).
  Status use(std::string_view name, bool shared);
  bool lastUseRefused() const;
  // Holds table `name` (NAME.DBF, found without regard to case) as an exclusive use
  // would, without reading it: a damaged table can be held while it is replaced.  The
  // hold lasts as long as `hold`.  NotFound when there is no such table; InUse while
  // another copy has it open.
  Status holdTable(std::string_view name, std::unique_ptr<DataFile>& hold);
  // Builds index file NAME.NTX (upper-case name) for the table in the current area from
  // `keyExpr` over all its records: written to a new file, then renamed over the old.
  // The table must be open exclusive (LockRefused otherwise).  The key expression must
  // give text; the key size is the width of its result.  Open indexes are not changed.
  Status createIndex(std::string_view name, std::string_view keyExpr);
  // Deletes an index file (any letter case); absent is not an error.
  Status dropIndexFile(std::string_view name);
  void closeCurrent();
  void closeAll();  // every area; area 1 becomes current

  // --- settings
  void setHideDeleted(bool on);
  bool hideDeleted() const;

  // Evaluates an expression (fields, ALIAS->FIELD, 'texts', "texts", +, upper(),
  // trim(), str() ...) against the current record of the current area.
  Status eval(std::string_view expr, Value& out);

  class Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace ql::db
