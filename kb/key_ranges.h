// Reading a range of an index without moving what the screens stand on: the records
// whose key begins with a prefix, found from the index alone.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "db/database.h"
#include "kb/schema.h"

namespace ql::kb {

// The live and deleted records whose key in `index` begins with `prefix`, ascending,
// appended to `out`.  `area` must have `index` open; its order and record are as they
// were afterwards.
db::Status recordsWithKeyPrefix(db::WorkArea& area, const IndexHandle& index,
                                std::string_view prefix, std::vector<uint32_t>& out);

}  // namespace ql::kb
