#include "toolkit/default.h"

namespace ql {

Value DEFAULT_(const Value& passed, const Value& dflt) {
  switch (dflt.type()) {
    case Value::Type::Character:
      return passed.isChar() && !passed.str().empty() ? passed : dflt;
    case Value::Type::Logical:
      return passed.isLogical() ? passed : dflt;
    case Value::Type::Numeric:
      return passed.isNum() ? passed : dflt;
    case Value::Type::Date:
      return passed.isDate() && !passed.date().blank() ? passed : dflt;
    default:
      return passed;
  }
}

Value DEFAULT_(const Env& env, std::string_view parm, const Value& val) {
  return DEFAULT_(env.lookup(parm), val);
}

}  // namespace ql
