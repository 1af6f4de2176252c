#include "db/database.h"

#include <array>

#include "db/file_names.h"
#include "db/file_system.h"
#include "db/work_area.h"

namespace ql::db {

namespace {

constexpr int kMaxAreas = 250;

// A table or index name as the program gives it: a plain file name, with or without
// its extension, never a path.
bool plainName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find('\0') == std::string_view::npos && name != "." && name != "..";
}

std::string withoutExtension(std::string_view name, std::string_view ext) {
  if (name.size() > ext.size() && upperAscii(name.substr(name.size() - ext.size())) == ext) {
    name.remove_suffix(ext.size());
  }
  return std::string(name);
}

// The record an expression sees when no table is open in the current area.
class NoRecord : public RecordView {
 public:
  const std::vector<FieldInfo>& fieldList() const override { return none_; }
  int fieldIndex(std::string_view) const override { return -1; }
  std::string_view rawField(int) const override { return {}; }
  Status memoText(int, std::string& out) const override {
    out.clear();
    return Status::Ok();
  }
  uint32_t currentRecno() const override { return 0; }
  bool currentDeleted() const override { return false; }

 private:
  std::vector<FieldInfo> none_;
};

}  // namespace

class Database::Impl : public AreaHost {
 public:
  explicit Impl(FileSystem& f) : files(f) {}
  FileSystem& files;
  std::string directory;
  int current = 1;
  bool lastUseRefused = false;
  bool hide = false;
  std::array<std::unique_ptr<Area>, kMaxAreas + 1> areas;

  bool hidesDeleted() const override { return hide; }
  const std::string& dir() const override { return directory; }
  FileSystem& fs() const override { return files; }
  Area* areaNamed(std::string_view alias) override {
    const std::string want = upperAscii(alias);
    for (auto& a : areas) {
      if (a && a->alias() == want) return a.get();
    }
    return nullptr;
  }
  // The number of the work area holding `area`; 0 when it is not one of ours.
  int numberOf(const WorkArea& area) const;
  const RecordView* resolveAlias(std::string_view alias) const override {
    const std::string want = upperAscii(alias);
    for (const auto& a : areas) {
      if (a && a->alias() == want) return &a->view();
    }
    return nullptr;
  }
};

Database::Database(std::string directory) : Database(FileSystem::posix(), std::move(directory)) {}

Database::Database(FileSystem& fs, std::string directory) : impl_(std::make_unique<Impl>(fs)) {
  impl_->directory = directory.empty() ? "." : std::move(directory);
}

Database::~Database() {
  if (impl_) closeAll();
}

// The work areas refer to the Impl, which stays where it is: only the pointer moves.
Database::Database(Database&&) noexcept = default;

Database& Database::operator=(Database&& other) noexcept {
  if (this != &other) {
    if (impl_) closeAll();
    impl_ = std::move(other.impl_);
  }
  return *this;
}

const std::string& Database::directory() const { return impl_->directory; }

int Database::current() const { return impl_->current; }

void Database::select(int area) {
  if (area < 1) {
    selectFree();
    return;
  }
  impl_->current = area > kMaxAreas ? kMaxAreas : area;
}

int Database::selectFree() {
  for (int i = 1; i <= kMaxAreas; ++i) {
    if (!impl_->areas[static_cast<size_t>(i)]) {
      impl_->current = i;
      return i;
    }
  }
  return impl_->current;
}

int Database::areaOf(std::string_view alias) const {
  const std::string want = upperAscii(alias);
  for (int i = 1; i <= kMaxAreas; ++i) {
    const auto& a = impl_->areas[static_cast<size_t>(i)];
    if (a && a->alias() == want) return i;
  }
  return 0;
}

bool Database::selectAlias(std::string_view alias) {
  const int n = areaOf(alias);
  if (n == 0) return false;
  impl_->current = n;
  return true;
}

WorkArea* Database::area(int n) {
  if (n < 1 || n > kMaxAreas) return nullptr;
  return impl_->areas[static_cast<size_t>(n)].get();
}

WorkArea* Database::byAlias(std::string_view alias) { return area(areaOf(alias)); }

FileSystem& Database::fileSystem() const { return impl_->files; }

Status Database::use(std::string_view nameIn, bool shared) {
  closeCurrent();
  impl_->lastUseRefused = false;
  if (!plainName(nameIn))
    return Status::Invalid("\"" + std::string(nameIn) + "\" is not a table name");
  const std::string alias = upperAscii(withoutExtension(nameIn, ".DBF"));
  if (areaOf(alias) != 0) return Status::Invalid("alias " + alias + " is already in use");
  const std::string want = alias + ".DBF";
  FileSystem& fs = impl_->files;
  std::string file;
  Status s = findNoCase(fs, impl_->directory, want, file);
  if (!s.ok()) return s;
  if (file.empty()) return Status::NotFound(want + " is missing from " + impl_->directory);

  std::unique_ptr<DataFile> pf;
  s = fs.open(joinPath(impl_->directory, file),
              shared ? FileSystem::Access::ReadWriteOrReadOnly : FileSystem::Access::ReadWrite, pf);
  if (!s.ok()) return s;
  // Held for as long as the table is open: readers share it, an exclusive user holds
  // it alone.  Closing the file releases it.
  if (!pf->lockByte(lockbyte::kOpen, !shared)) {
    impl_->lastUseRefused = true;
    return Status::InUse(file + " is in use by another user");
  }
  std::unique_ptr<DbfFile> dbf;
  s = DbfFile::open(std::move(pf), dbf);
  if (!s.ok()) return s;

  std::unique_ptr<DbtFile> dbt;
  if (dbf->hasMemoField()) {
    std::string memo;
    s = findNoCase(fs, impl_->directory, alias + ".DBT", memo);
    if (!s.ok()) return s;
    if (memo.empty())
      return Status::NotFound(alias + ".DBT, the memo file of " + file + ", is missing from " +
                              impl_->directory);
    std::unique_ptr<DataFile> mf;
    s = fs.open(joinPath(impl_->directory, memo),
                dbf->file().writable() ? FileSystem::Access::ReadWriteOrReadOnly
                                       : FileSystem::Access::ReadOnly,
                mf);
    if (!s.ok()) return s;
    dbt = std::make_unique<DbtFile>(std::move(mf));
  }
  auto a = std::make_unique<Area>(*impl_, alias, std::move(dbf), std::move(dbt), !shared);
  s = a->goTop();
  if (!s.ok()) return s;
  impl_->areas[static_cast<size_t>(impl_->current)] = std::move(a);
  return Status::Ok();
}

bool Database::lastUseRefused() const { return impl_->lastUseRefused; }

Status Database::holdTable(std::string_view nameIn, std::unique_ptr<DataFile>& hold) {
  hold.reset();
  if (!plainName(nameIn))
    return Status::Invalid("\"" + std::string(nameIn) + "\" is not a table name");
  const std::string want = upperAscii(withoutExtension(nameIn, ".DBF")) + ".DBF";
  FileSystem& fs = impl_->files;
  std::string file;
  Status s = findNoCase(fs, impl_->directory, want, file);
  if (!s.ok()) return s;
  if (file.empty()) return Status::NotFound(want + " is missing from " + impl_->directory);
  std::unique_ptr<DataFile> pf;
  s = fs.open(joinPath(impl_->directory, file), FileSystem::Access::ReadWrite, pf);
  if (!s.ok()) return s;
  if (!pf->lockByte(lockbyte::kOpen, true))
    return Status::InUse(file + " is in use by another user");
  hold = std::move(pf);
  return Status::Ok();
}

bool Database::hasTable(std::string_view name) const {
  if (!plainName(name)) return false;
  std::string file;
  const Status s = findNoCase(impl_->files, impl_->directory,
                              upperAscii(withoutExtension(name, ".DBF")) + ".DBF", file);
  return !s.ok() || !file.empty();
}

Status Database::open(std::string_view name, bool shared, WorkArea*& out) {
  out = nullptr;
  const int selected = impl_->current;
  int freeArea = 0;
  for (int i = 1; i <= kMaxAreas && freeArea == 0; ++i) {
    if (!impl_->areas[static_cast<size_t>(i)]) freeArea = i;
  }
  if (freeArea == 0) return Status::Invalid("no free work area for " + std::string(name));
  impl_->current = freeArea;
  Status s = use(name, shared);
  impl_->current = selected;
  if (s.ok()) out = area(freeArea);
  return s;
}

int Database::Impl::numberOf(const WorkArea& area) const {
  for (int i = 1; i <= kMaxAreas; ++i) {
    if (areas[static_cast<size_t>(i)].get() == &area) return i;
  }
  return 0;
}

void Database::close(WorkArea& area) {
  if (const int n = impl_->numberOf(area)) impl_->areas[static_cast<size_t>(n)].reset();
}

Status Database::createIndex(WorkArea& area, std::string_view name, std::string_view keyExpr) {
  const int n = impl_->numberOf(area);
  if (n == 0) return Status::Invalid("createIndex: the table is not open in this database");
  const int selected = impl_->current;
  impl_->current = n;
  Status s = createIndex(name, keyExpr);
  impl_->current = selected;
  return s;
}

Status Database::eval(WorkArea& area, std::string_view expr, Value& out) {
  const int n = impl_->numberOf(area);
  if (n == 0) return Status::Invalid("eval: the table is not open in this database");
  return impl_->areas[static_cast<size_t>(n)]->evalCached(expr, out);
}

Status Database::createIndex(std::string_view nameIn, std::string_view keyExpr) {
  auto& a = impl_->areas[static_cast<size_t>(impl_->current)];
  if (!a) return Status::Invalid("no table is open in work area " + std::to_string(impl_->current));
  if (!plainName(nameIn))
    return Status::Invalid("\"" + std::string(nameIn) + "\" is not an index name");
  const std::string file = upperAscii(withoutExtension(nameIn, ".NTX")) + ".NTX";
  Status s = a->buildIndex(joinPath(impl_->directory, file), keyExpr);
  if (!s.ok()) return s;
  // One index per name: a differently spelt old file would otherwise shadow this one.
  return removeCaseVariants(impl_->files, impl_->directory, file, file);
}

Status Database::dropIndexFile(std::string_view nameIn) {
  if (!plainName(nameIn))
    return Status::Invalid("\"" + std::string(nameIn) + "\" is not an index name");
  const std::string file = upperAscii(withoutExtension(nameIn, ".NTX")) + ".NTX";
  return removeCaseVariants(impl_->files, impl_->directory, file, "");
}

void Database::closeCurrent() {
  auto& a = impl_->areas[static_cast<size_t>(impl_->current)];
  a.reset();
}

void Database::closeAll() {
  for (auto& a : impl_->areas) a.reset();
  impl_->current = 1;
}

void Database::setHideDeleted(bool on) { impl_->hide = on; }
bool Database::hideDeleted() const { return impl_->hide; }

Status Database::eval(std::string_view expr, Value& out) {
  auto& a = impl_->areas[static_cast<size_t>(impl_->current)];
  if (a) return a->evalCached(expr, out);
  static const NoRecord kNone;
  std::unique_ptr<Expr> e;
  Status s = Expr::compile(expr, kNone, impl_.get(), e);
  if (!s.ok()) return s;
  return e->eval(kNone, impl_.get(), out);
}

}  // namespace ql::db
