#include "kb/emergency_flags.h"

#include "kb/schema.h"
#include "platform/text.h"

namespace ql::kb {

bool EmergencySigns::contains(std::string_view number) const {
  return numbers_.count(trimRight(number)) > 0;
}

db::Status readEmergencySigns(db::WorkArea& flags, EmergencySigns& out) {
  out = {};
  std::set<std::string> numbers;
  db::Status st;
  for (st = flags.goTop(); st.ok() && !flags.eof(); st = flags.skip(1))
    numbers.insert(trimRight(flags.field(Urgent::kSymptom).str()));
  if (st.ok()) out = EmergencySigns(std::move(numbers));
  return st;
}

}  // namespace ql::kb
