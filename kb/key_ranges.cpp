#include "kb/key_ranges.h"

#include <algorithm>

#include "toolkit/restore_guards.h"

namespace ql::kb {

db::Status recordsWithKeyPrefix(db::WorkArea& area, const IndexHandle& index,
                                std::string_view prefix, std::vector<uint32_t>& out) {
  RecordGuard keep(area);
  area.setOrder(index.order());
  if (area.order() != index.order() || index.order() == 0)
    return db::Status::Invalid(std::string(index.index.name) + ".NTX is not open");
  const size_t first = out.size();
  const db::Status st = area.visitIndexRange(prefix, [&](std::string_view, uint32_t recno) {
    out.push_back(recno);
    return true;
  });
  std::sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
  return st;
}

}  // namespace ql::kb
