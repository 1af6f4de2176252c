// The signs that on their own mean "see a veterinarian now", as the knowledge base flags
// them in a table of their own (URGENT.DBF, one sign number per record).
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "db/database.h"
#include "platform/console.h"

namespace ql {

class EmergencySigns {
 public:
  EmergencySigns() = default;
  explicit EmergencySigns(std::set<std::string> numbers) : numbers_(std::move(numbers)) {}
  bool contains(std::string_view number) const;
  size_t size() const { return numbers_.size(); }

 private:
  std::set<std::string> numbers_;
};

// Reads the flags once, opening and closing their table in a free work area (the
// selected one stays selected).  A knowledge base made before the flags has no such
// table: then no sign is flagged.  A table that is there but cannot be read goes to the
// console's error prompt like any other table; given up on, no sign is flagged.
EmergencySigns loadEmergencySigns(Console& console, db::Database& db);

}  // namespace ql
