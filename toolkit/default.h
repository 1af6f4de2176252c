// DEFAULT_: the named-option rule by which every toolkit procedure resolves each of
// its optional parameters.  A caller may leave trailing arguments off or pass a value
// of the wrong type and still get a sensible default:
//
//   default of type   the passed value is used when it is
//   character         character and not empty ("" takes the default, blanks do not)
//   logical           logical (false is a valid value)
//   numeric           numeric (0 is a valid value)
//   date              a date that is not blank
//   anything else     always (the passed value comes back unchanged)
//
// Otherwise the default comes back.  An undefined value (an argument left off, a name
// that does not exist) always takes a typed default.
#pragma once

#include <string_view>

#include "platform/env.h"
#include "platform/value.h"

namespace ql {

// The rule applied to a value the caller passed: the form C++ callers use.
Value DEFAULT_(const Value& passed, const Value& dflt);

// The rule applied to the variable named `parm` (any letter case) as visible through
// `env` (innermost private first, then public); a name that is not visible counts as
// undefined.  Table fields are never consulted.
Value DEFAULT_(const Env& env, std::string_view parm, const Value& val);

}  // namespace ql
