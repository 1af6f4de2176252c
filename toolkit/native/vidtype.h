// VIDTYPE_: the display adapter as a two-letter code.  On a terminal the question is
// only whether colours can be shown: "VC" when they can, "MM" (a plain monochrome
// adapter, which takes the text title and the monochrome scheme) when they cannot.
#pragma once

#include <string>

namespace ql {

class Env;
class Runtime;

std::string VIDTYPE_(Runtime& rt);

// Registers VIDTYPE_ under its name for calls by name.
void registerVidtype(Env& env);

}  // namespace ql
