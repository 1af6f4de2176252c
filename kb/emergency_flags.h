// The signs that on their own mean "see a veterinarian now", as the knowledge base flags
// them in a table of their own (URGENT.DBF, one sign number per record).
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "db/database.h"

namespace ql::kb {

class EmergencySigns {
 public:
  EmergencySigns() = default;
  explicit EmergencySigns(std::set<std::string> numbers) : numbers_(std::move(numbers)) {}
  bool contains(std::string_view number) const;
  size_t size() const { return numbers_.size(); }

 private:
  std::set<std::string> numbers_;
};

// Reads every live record of the open table of flags in record order; the table moves.
// A record that cannot be read is reported, `out` then flagging no sign: a partial set
// of flags would pass a sign over without saying so.
[[nodiscard]] db::Status readEmergencySigns(db::WorkArea& flags, EmergencySigns& out);

}  // namespace ql::kb
