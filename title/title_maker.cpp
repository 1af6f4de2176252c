// Stand-in until the title generator lands.
#include "title/title_maker.h"

namespace ql::title {

db::Status writeTitleFiles(const std::string&, const std::string&) { return db::Status::Ok(); }

}  // namespace ql::title
