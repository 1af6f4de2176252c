#include "kb/schema.h"

#include <charconv>

#include "kb/tables.h"

namespace ql::kb {

int IndexHandle::order() const {
  const TableDef* def = findTable(table);
  if (def == nullptr) return 0;
  for (size_t i = 0; i < def->indexes.size(); ++i) {
    if (def->indexes[i].name == index.name) return static_cast<int>(i) + 1;
  }
  return 0;
}

std::string wordKeyPrefix(char kind, std::string_view word) {
  return std::string(1, kind) + std::string(word.substr(0, Words::kWordWidth));
}

uint32_t recordOfWordKey(std::string_view key) {
  // The kind, then the word padded to its width: the number stands after them.
  constexpr size_t kRecordAt = 1 + Words::kWordWidth;
  if (key.size() <= kRecordAt) return 0;
  std::string_view rec = key.substr(kRecordAt);
  while (!rec.empty() && rec.front() == ' ') rec.remove_prefix(1);
  uint32_t n = 0;
  const auto [end, err] = std::from_chars(rec.data(), rec.data() + rec.size(), n);
  return err == std::errc() ? n : 0;
}

}  // namespace ql::kb
