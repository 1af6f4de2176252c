#include "db/work_area.h"

#include <algorithm>
#include <cstring>

#include "db/date_text.h"
#include "db/file_names.h"
#include "db/key_sorter.h"
#include "db/ntx_writer.h"

namespace ql::db {

namespace {

// Records read per call while an index is built.
constexpr uint32_t kBuildChunkBytes = 4u << 20;
constexpr int kMaxRelationDepth = 8;

void fitKey(std::string& key, size_t size) { key.resize(size, ' '); }

}  // namespace

// ---------------------------------------------------------------- StoredRecord

std::string_view StoredRecord::rawField(int i) const {
  const FieldInfo& f = dbf_.fields()[static_cast<size_t>(i)];
  return std::string_view(bytes_ + dbf_.fieldOffset(i), static_cast<size_t>(f.width));
}

Status StoredRecord::memoText(int i, std::string& out) const {
  out.clear();
  const long block = memoBlock(rawField(i));
  if (block == 0 || !dbt_) return Status::Ok();
  if (block < 0) {
    return Status::Corruption(dbf_.name() + ": record " + std::to_string(recno_) +
                              " has a memo pointer that is not a number");
  }
  return dbt_->read(static_cast<uint32_t>(block), out);
}

// ---------------------------------------------------------------- Area

Area::Area(AreaHost& host, std::string alias, std::unique_ptr<DbfFile> dbf,
           std::unique_ptr<DbtFile> dbt, bool exclusive)
    : host_(host),
      alias_(std::move(alias)),
      dbf_(std::move(dbf)),
      dbt_(std::move(dbt)),
      exclusive_(exclusive),
      view_(*dbf_, dbt_.get()) {
  placeEof();
}

Area::~Area() { unlockRecord(); }

Value Area::field(std::string_view name) const {
  Value v;
  // The form without a report: a failure reads as the blank value fieldValue() leaves
  // behind; callers that must know use fieldValue().
  fieldValue(name, v).ignoreError();
  return v;
}

Status Area::fieldValue(std::string_view name, Value& out) const {
  const int i = dbf_->fieldIndex(name);
  if (i < 0) {
    out = Value();
    return Status::Invalid(alias_ + ": no field " + std::string(name));
  }
  const FieldInfo& f = dbf_->fields()[static_cast<size_t>(i)];
  if (f.type == 'M') {
    std::string text;
    Status s = view_.memoText(i, text);
    out = Value(std::move(text));
    return s;
  }
  out = decodeField(f, view_.rawField(i));
  return Status::Ok();
}

// --- positioning primitives

Status Area::place(uint32_t recno) {
  Status s = dbf_->readRecord(recno, rec_.data());
  if (!s.ok()) {
    placeEof();
    return s;
  }
  recno_ = recno;
  eof_ = false;
  view_.set(rec_.data(), recno_);
  return Status::Ok();
}

void Area::placeEof() {
  rec_.assign(dbf_->recLen(), ' ');
  recno_ = dbf_->recCount() + 1;
  eof_ = true;
  view_.set(rec_.data(), recno_);
  cursor_.path.clear();
  sync_ = Sync::On;
}

bool Area::hidden() const { return host_.hidesDeleted() && rec_[0] == dbf::kDeleted; }

const NtxIndex* Area::controlling() const {
  return order_ > 0 ? indexes_[static_cast<size_t>(order_ - 1)].ntx.get() : nullptr;
}

// Moves onto the record of the entry under the cursor; `none` when there is no entry.
Status Area::placeCursor(bool& none) {
  none = !cursor_.atEntry();
  if (none) return Status::Ok();
  std::string key;
  uint32_t recno = 0;
  Status s = controlling()->entry(cursor_, key, recno);
  if (!s.ok()) return s;
  if (recno < 1 || recno > dbf_->recCount()) {
    return Status::Corruption(controlling()->name() + ": entry names record " +
                              std::to_string(recno) + ", past the end of " + dbf_->name());
  }
  sync_ = Sync::On;
  s = place(recno);
  // An entry whose key is not its record's own was damaged, or the table was changed
  // by hand after the index was built: either way the list would be wrong.
  if (s.ok()) s = keyOf(indexes_[static_cast<size_t>(order_ - 1)], placedKey_);
  if (!s.ok()) return s;
  if (placedKey_ != key) {
    placeEof();
    return Status::Corruption(controlling()->name() + ": the entry for record " +
                              std::to_string(recno) + " does not hold the key of that record of " +
                              dbf_->name());
  }
  return Status::Ok();
}

Status Area::rawFirst(bool& none) {
  if (const NtxIndex* ix = controlling()) {
    Status s = ix->first(cursor_);
    if (!s.ok()) return s;
    return placeCursor(none);
  }
  none = dbf_->recCount() == 0;
  return none ? Status::Ok() : place(1);
}

Status Area::rawLast(bool& none) {
  if (const NtxIndex* ix = controlling()) {
    Status s = ix->last(cursor_);
    if (!s.ok()) return s;
    return placeCursor(none);
  }
  none = dbf_->recCount() == 0;
  return none ? Status::Ok() : place(dbf_->recCount());
}

// Finds the current record's own entry in the controlling index (after a goTo, a change
// of order or a relation).  A record missing from the index leaves the cursor on the
// entry its key would come before.
Status Area::syncCursor() {
  if (sync_ != Sync::Unknown) return Status::Ok();
  const OpenIndex& ix = indexes_[static_cast<size_t>(order_ - 1)];
  std::string key;
  Status s = keyOf(ix, key);
  if (!s.ok()) return s;
  s = ix.ntx->seek(key, cursor_);
  std::string k;
  uint32_t r = 0;
  while (s.ok() && cursor_.atEntry()) {
    s = ix.ntx->entry(cursor_, k, r);
    if (!s.ok()) break;
    if (k != key) break;
    if (r == recno_) {
      sync_ = Sync::On;
      placedKey_ = key;
      return Status::Ok();
    }
    s = ix.ntx->next(cursor_);
  }
  if (!s.ok()) return s;
  sync_ = Sync::Before;
  return Status::Ok();
}

Status Area::rawStep(int dir, bool& none) {
  none = false;
  const NtxIndex* ix = controlling();
  if (!ix) {
    if (dir > 0) {
      none = eof_ || recno_ >= dbf_->recCount();
      return none ? Status::Ok() : place(recno_ + 1);
    }
    const uint32_t from = eof_ ? dbf_->recCount() + 1 : recno_;
    none = from <= 1;
    return none ? Status::Ok() : place(from - 1);
  }
  Status s;
  bool fromEntry = false;  // the key stepped from (in stepFrom_) was its entry's
  if (eof_) {
    if (dir > 0) {
      none = true;
      return Status::Ok();
    }
    s = ix->last(cursor_);
  } else {
    s = syncCursor();
    if (!s.ok()) return s;
    if (sync_ == Sync::Before) {
      // The cursor already stands on the entry after the record's place.
      if (dir < 0) s = cursor_.atEntry() ? ix->prev(cursor_) : ix->last(cursor_);
    } else {
      // Swapped, not copied: both keep their room from step to step.
      std::swap(stepFrom_, placedKey_);
      fromEntry = true;
      s = dir > 0 ? ix->next(cursor_) : ix->prev(cursor_);
    }
  }
  if (!s.ok()) return s;
  s = placeCursor(none);
  if (!s.ok() || none || !fromEntry) return s;
  if (dir > 0 ? placedKey_ < stepFrom_ : placedKey_ > stepFrom_) {
    placeEof();
    return Status::Corruption(ix->name() + ": its entries are out of order");
  }
  return Status::Ok();
}

// The first record not hidden, in the controlling order; end-of-file when none.
Status Area::firstVisible(bool bofFlag) {
  bool none = false;
  Status s = rawFirst(none);
  while (s.ok() && !none && hidden()) s = rawStep(1, none);
  if (!s.ok() || none) placeEof();
  bof_ = bofFlag || none;
  return s;
}

// Children follow even after a failed move (which leaves this area at end-of-file), so
// that they never show a record that belongs to another parent.
Status Area::afterMove(Status s) {
  if (relations_.empty() || host_.relationDepth >= kMaxRelationDepth) return s;
  ++host_.relationDepth;
  for (const CompiledRelation& r : relations_) {
    Area* child = host_.areaNamed(r.child);
    if (!child || child == this) continue;
    Value key;
    Status f = r.expr->eval(view_, &host_, key);
    if (f.ok()) {
      f = child->follow(key);
    } else {
      child->found_ = false;
      child->placeEof();
    }
    if (s.ok() && !f.ok()) s = f;
  }
  --host_.relationDepth;
  return s;
}

// --- navigation

Status Area::goTop() {
  found_ = false;
  return afterMove(firstVisible(false));
}

Status Area::goBottom() {
  found_ = false;
  bool none = false;
  Status s = rawLast(none);
  while (s.ok() && !none && hidden()) s = rawStep(-1, none);
  if (!s.ok() || none) placeEof();
  bof_ = none;
  return afterMove(s);
}

Status Area::goTo(uint32_t recno) {
  found_ = false;
  bof_ = false;
  Status s;
  if (recno >= 1 && recno <= dbf_->recCount()) {
    s = place(recno);
    sync_ = Sync::Unknown;
  } else {
    placeEof();
  }
  return afterMove(s);
}

Status Area::skip(long n) {
  found_ = false;
  Status s;
  if (n == 0) {
    // Re-reads the record: what another user wrote since shows.
    if (!eof_) s = place(recno_);
    return afterMove(s);
  }
  bof_ = false;
  const int dir = n > 0 ? 1 : -1;
  // Counted unsigned: the most negative long has no positive counterpart.
  const unsigned long steps =
      n > 0 ? static_cast<unsigned long>(n) : 0UL - static_cast<unsigned long>(n);
  for (unsigned long i = 0; i < steps; ++i) {
    bool none = false;
    do {
      s = rawStep(dir, none);
    } while (s.ok() && !none && hidden());
    if (!s.ok()) {
      placeEof();
      break;
    }
    if (none) {
      if (dir > 0) {
        placeEof();
      } else {
        // Past the first record: begin-of-file, standing on the first record.
        s = firstVisible(true);
      }
      break;
    }
  }
  return afterMove(s);
}

Status Area::seek(std::string_view key, bool soft) {
  found_ = false;
  bof_ = false;
  const NtxIndex* ix = controlling();
  if (!ix) return Status::Invalid(alias_ + ": seek needs a controlling index");
  if (key.size() > static_cast<size_t>(ix->keySize())) key = key.substr(0, ix->keySize());
  bool none = false;
  Status s = ix->seek(key, cursor_);
  if (s.ok()) s = placeCursor(none);
  while (s.ok() && !none && hidden()) s = rawStep(1, none);
  if (!s.ok() || none) {
    placeEof();
    return afterMove(s);
  }
  std::string k;
  uint32_t r;
  s = ix->entry(cursor_, k, r);
  found_ = s.ok() && k.compare(0, key.size(), key) == 0;
  if (!found_ && !soft) placeEof();
  return afterMove(s);
}

Status Area::follow(const Value& key) {
  if (controlling()) {
    if (key.isChar()) return seek(key.str(), false);
    if (key.isDate()) return seek(dateToDtos(key.date()), false);
  } else if (key.isNum() && key.num() >= 1 && key.num() <= dbf_->recCount()) {
    Status s = goTo(static_cast<uint32_t>(key.num()));
    found_ = s.ok();
    return s;
  }
  found_ = false;
  placeEof();
  return afterMove(Status::Ok());
}

// --- indexes

Status Area::compileKey(const NtxIndex& ix, const std::string& file, std::unique_ptr<Expr>& out) {
  Status s = Expr::compile(ix.expression(), view_, &host_, out);
  if (!s.ok()) return Status::Invalid(file + ": " + s.message());
  if (out->type() != Expr::Type::Character) {
    return Status::Invalid(file + ": key expression \"" + ix.expression() +
                           "\" does not give text");
  }
  if (out->width() != ix.keySize()) {
    return Status::Corruption(file + ": key size " + std::to_string(ix.keySize()) +
                              " does not match the width " + std::to_string(out->width()) +
                              " of \"" + ix.expression() + "\"");
  }
  return Status::Ok();
}

Status Area::setIndexes(const std::vector<std::string>& names) {
  std::vector<OpenIndex> opened;
  for (const std::string& n : names) {
    std::string name = n;
    if (name.size() > 4 && upperAscii(name.substr(name.size() - 4)) == ".NTX") {
      name.resize(name.size() - 4);
    }
    if (name.empty() || name.find('/') != std::string::npos) {
      return Status::Invalid("\"" + n + "\" is not an index name");
    }
    const std::string want = upperAscii(name) + ".NTX";
    std::string file;
    Status s = findNoCase(host_.fs(), host_.dir(), want, file);
    if (!s.ok()) return s;
    if (file.empty()) return Status::NotFound(want + " is missing from " + host_.dir());
    std::unique_ptr<DataFile> pf;
    // The running program only reads indexes; only a rebuild writes them, as new files.
    s = host_.fs().open(joinPath(host_.dir(), file), FileSystem::Access::ReadOnly, pf);
    if (!s.ok()) return s;
    OpenIndex oi;
    oi.file = file;
    s = NtxIndex::open(std::move(pf), oi.ntx);
    if (!s.ok()) return s;
    s = compileKey(*oi.ntx, file, oi.key);
    if (!s.ok()) return s;
    opened.push_back(std::move(oi));
  }
  indexes_ = std::move(opened);
  order_ = indexes_.empty() ? 0 : 1;
  sync_ = Sync::Unknown;
  return goTop();
}

void Area::setOrder(int n) {
  if (n < 0 || n > static_cast<int>(indexes_.size()) || n == order_) return;
  order_ = n;
  cursor_.path.clear();
  sync_ = eof_ ? Sync::On : Sync::Unknown;
}

std::string Area::indexKey() const {
  return order_ > 0 ? indexes_[static_cast<size_t>(order_ - 1)].ntx->expression() : "";
}

Status Area::keyOf(const OpenIndex& ix, std::string& out) const {
  out.clear();
  Status s = ix.key->evalText(view_, &host_, out);
  fitKey(out, static_cast<size_t>(ix.ntx->keySize()));
  return s;
}

Status Area::visitIndexRange(std::string_view prefix, const IndexVisitor& visit) const {
  const NtxIndex* ix = controlling();
  if (!ix) return Status::Invalid(alias_ + ": an index range needs a controlling index");
  if (prefix.size() > static_cast<size_t>(ix->keySize())) prefix = prefix.substr(0, ix->keySize());
  NtxCursor c;
  Status s = ix->seek(prefix, c);
  std::string key;
  uint32_t recno = 0;
  while (s.ok() && c.atEntry()) {
    s = ix->entry(c, key, recno);
    if (!s.ok() || key.compare(0, prefix.size(), prefix) != 0 || !visit(key, recno)) break;
    s = ix->next(c);
  }
  return s;
}

Status Area::visitTexts(const std::vector<std::string_view>& fieldNames,
                        const std::vector<uint32_t>& recnos, const TextsVisitor& visit) const {
  struct Place {
    uint32_t offset;
    uint32_t width;
  };
  std::vector<Place> places;
  for (std::string_view name : fieldNames) {
    const int field = dbf_->fieldIndex(name);
    if (field < 0) return Status::Invalid(alias_ + ": no field " + std::string(name));
    places.push_back({dbf_->fieldOffset(field),
                      static_cast<uint32_t>(dbf_->fields()[static_cast<size_t>(field)].width)});
  }
  const uint32_t length = dbf_->recLen();
  // Records near each other come in one read: a gap of up to this many records is read
  // through rather than asked for again.
  constexpr uint32_t kReadThrough = 64;
  constexpr uint32_t kMostPerRead = 4096;
  std::vector<char> block;
  std::vector<std::string_view> texts(places.size());
  for (size_t i = 0; i < recnos.size();) {
    const uint32_t first = recnos[i];
    size_t j = i + 1;
    while (j < recnos.size() && recnos[j] > recnos[j - 1] &&
           recnos[j] - recnos[j - 1] <= kReadThrough && recnos[j] - first < kMostPerRead)
      ++j;
    const uint32_t count = recnos[j - 1] - first + 1;
    block.resize(static_cast<size_t>(count) * length);
    Status s = dbf_->readRecords(first, count, block.data());
    if (!s.ok()) return s;
    for (size_t k = i; k < j; ++k) {
      const char* rec = block.data() + static_cast<size_t>(recnos[k] - first) * length;
      for (size_t f = 0; f < places.size(); ++f)
        texts[f] = std::string_view(rec + places[f].offset, places[f].width);
      visit(recnos[k], rec[0] == dbf::kDeleted, texts);
    }
    i = j;
  }
  return Status::Ok();
}

std::string Area::currentKey() const {
  if (order_ == 0) return "";
  std::string k;
  // The key a list compares with its bounds, which has no use for a report: a key that
  // cannot be evaluated comes back padded with blanks, as a blank record's would.
  keyOf(indexes_[static_cast<size_t>(order_ - 1)], k).ignoreError();
  return k;
}

Status Area::buildIndex(const std::string& path, std::string_view keyExpr) {
  const std::string file = baseName(path);
  if (!exclusive_) {
    return Status::LockRefused(file + ": building an index needs " + dbf_->name() +
                               " opened exclusively");
  }
  std::unique_ptr<Expr> expr;
  Status s = Expr::compile(keyExpr, view_, &host_, expr);
  if (!s.ok()) return Status::Invalid(file + ": " + s.message());
  if (expr->type() != Expr::Type::Character) {
    return Status::Invalid(file + ": key expression \"" + std::string(keyExpr) +
                           "\" does not give text");
  }
  const int keySize = expr->width();
  if (keySize < 1 || keySize > ntx::kMaxKeySize) {
    return Status::Invalid(file + ": key width " + std::to_string(keySize) + " of \"" +
                           std::string(keyExpr) + "\" is not 1 to " +
                           std::to_string(ntx::kMaxKeySize));
  }
  const uint32_t count = dbf_->recCount();
  const size_t ks = static_cast<size_t>(keySize);
  // Sorted in runs of bounded size, spilled beside the index when the table is big.
  KeySorter keys(host_.fs(), path, ks);
  const uint32_t perChunk = std::max<uint32_t>(1, kBuildChunkBytes / dbf_->recLen());
  std::vector<char> chunk(static_cast<size_t>(std::min(perChunk, std::max<uint32_t>(count, 1))) *
                          dbf_->recLen());
  StoredRecord rec(*dbf_, dbt_.get());
  std::string key;
  for (uint32_t first = 1; first <= count;) {
    const uint32_t n = std::min(perChunk, count - first + 1);
    s = dbf_->readRecords(first, n, chunk.data());
    if (!s.ok()) return s;
    for (uint32_t i = 0; i < n; ++i) {
      rec.set(chunk.data() + static_cast<size_t>(i) * dbf_->recLen(), first + i);
      key.clear();
      s = expr->evalText(rec, &host_, key);
      if (!s.ok())
        return Status::Invalid(file + ": record " + std::to_string(first + i) + ": " + s.message());
      fitKey(key, ks);
      s = keys.add(key.data(), first + i);
      if (!s.ok()) return s;
    }
    first += n;
  }
  return writeNtxFromSorter(host_.fs(), path, keyExpr, keys);
}

// --- relations

Status Area::setRelation(std::string_view expr, std::string_view childAlias) {
  Area* child = host_.areaNamed(childAlias);
  if (!child) return Status::Invalid("relation: no table has the alias " + std::string(childAlias));
  if (child == this) return Status::Invalid("relation: " + alias_ + " cannot follow itself");
  CompiledRelation r;
  Status s = Expr::compile(expr, view_, &host_, r.expr);
  if (!s.ok()) return s;
  r.text = std::string(expr);
  r.child = child->alias();
  relations_.push_back(std::move(r));
  return afterMove(Status::Ok());
}

std::vector<Relation> Area::relations() const {
  std::vector<Relation> out;
  for (const CompiledRelation& r : relations_) out.push_back({r.text, r.child});
  return out;
}

// --- changes

Status Area::lockRecord() {
  if (eof_) return Status::Invalid(alias_ + ": no record to lock at end of file");
  if (locked_ != recno_) {
    unlockRecord();
    if (!dbf_->file().lockByte(lockbyte::kRecordBase + recno_, true)) {
      return Status::LockRefused(alias_ + ": record " + std::to_string(recno_) +
                                 " is locked by another user");
    }
    locked_ = recno_;
  }
  // Another user may have changed the record before we got the lock.
  Status s = place(recno_);
  if (!s.ok()) unlockRecord();
  return s;
}

void Area::unlockRecord() {
  if (locked_ == 0) return;
  dbf_->file().unlockByte(lockbyte::kRecordBase + locked_);
  locked_ = 0;
}

Status Area::replace(std::string_view fieldName, const Value& v) {
  const int i = dbf_->fieldIndex(fieldName);
  if (i < 0) return Status::Invalid(alias_ + ": no field " + std::string(fieldName));
  if (eof_) return Status::Invalid(alias_ + ": no record to change at end of file");
  if (!exclusive_ && locked_ != recno_) {
    return Status::LockRefused(alias_ + ": record " + std::to_string(recno_) +
                               " must be locked before it is changed");
  }
  if (!dbf_->file().writable()) return Status::IOError(dbf_->name() + ": opened read-only");
  const FieldInfo& f = dbf_->fields()[static_cast<size_t>(i)];
  std::string bytes;
  Status s;
  if (f.type == 'M') {
    if (!v.isChar() && !v.isUndefined()) return Status::Invalid("field " + f.name + " takes text");
    if (!dbt_) return Status::IOError(dbf_->name() + ": no memo file");
    uint32_t block = 0;
    if (!v.str().empty()) {
      // Appends to the memo file are serialised between users by the header lock byte.
      const bool lock = !exclusive_;
      if (lock && !dbf_->file().lockByte(lockbyte::kRecordBase, true)) {
        return Status::LockRefused(dbt_->name() + ": another user is writing memos");
      }
      s = dbt_->append(v.str(), block);
      if (lock) dbf_->file().unlockByte(lockbyte::kRecordBase);
      if (!s.ok()) return s;
    }
    bytes = encodeMemoBlock(f, block);
  } else {
    s = encodeField(f, v, bytes);
    if (!s.ok()) return Status::Invalid(alias_ + ": " + s.message());
  }
  // Open indexes are read-only here: a change that would move the record in one of
  // them is refused rather than leaving that index wrong.
  if (!indexes_.empty()) {
    // A key that cannot be evaluated cannot be shown unchanged: refused as well.
    std::vector<std::string> before(indexes_.size());
    for (size_t k = 0; k < indexes_.size(); ++k) {
      s = keyOf(indexes_[k], before[k]);
      if (!s.ok()) return s;
    }
    const std::string saved = rec_;
    std::memcpy(rec_.data() + dbf_->fieldOffset(i), bytes.data(), bytes.size());
    std::string after;
    for (size_t k = 0; k < indexes_.size() && s.ok(); ++k) {
      s = keyOf(indexes_[k], after);
      if (s.ok() && after != before[k]) {
        s = Status::Invalid(alias_ + ": field " + f.name + " is part of the key of " +
                            indexes_[k].file + ", which is open read-only");
      }
    }
    rec_ = saved;
    view_.set(rec_.data(), recno_);
    if (!s.ok()) return s;
  }
  s = dbf_->writeField(recno_, i, bytes);
  if (!s.ok()) return s;
  std::memcpy(rec_.data() + dbf_->fieldOffset(i), bytes.data(), bytes.size());
  return Status::Ok();
}

Status Area::evalCached(std::string_view text, Value& out) {
  auto it = exprCache_.find(std::string(text));
  if (it == exprCache_.end()) {
    std::unique_ptr<Expr> e;
    Status s = Expr::compile(text, view_, &host_, e);
    if (!s.ok()) return s;
    // Display lines are few; a flood of distinct texts only restarts the cache.
    if (exprCache_.size() > 256) exprCache_.clear();
    it = exprCache_.emplace(std::string(text), std::move(e)).first;
  }
  return it->second->eval(view_, &host_, out);
}

}  // namespace ql::db
