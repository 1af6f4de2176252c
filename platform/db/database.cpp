// Temporary stand-in until the table engine lands: every open fails.
#include "platform/db/database.h"

namespace ql::db {

class Database::Impl {
 public:
  std::string dir;
  int current = 1;
  bool netErr = false;
  bool hideDeleted = false;
};

Database::Database(std::string directory) : impl_(std::make_unique<Impl>()) { impl_->dir = std::move(directory); }
Database::~Database() = default;
const std::string& Database::directory() const { return impl_->dir; }
int Database::current() const { return impl_->current; }
void Database::select(int a) { impl_->current = a; }
int Database::selectFree() { return impl_->current; }
int Database::areaOf(std::string_view) const { return 0; }
bool Database::selectAlias(std::string_view) { return false; }
WorkArea* Database::area(int) { return nullptr; }
WorkArea* Database::byAlias(std::string_view) { return nullptr; }
Status Database::use(std::string_view name, bool) { return Status::NotFound(std::string(name)); }
bool Database::netErr() const { return impl_->netErr; }
void Database::closeCurrent() {}
void Database::closeAll() { impl_->current = 1; }
void Database::setHideDeleted(bool on) { impl_->hideDeleted = on; }
bool Database::hideDeleted() const { return impl_->hideDeleted; }
Status Database::eval(std::string_view, Value&) { return Status::Invalid("no engine"); }

}  // namespace ql::db
