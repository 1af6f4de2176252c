#include "platform/build_info.h"

// Both come from the build (cmake/install.cmake); a build without them still compiles,
// so a tool that compiles one file alone needs no special flags.
#ifndef QUELOR_VERSION
#define QUELOR_VERSION "0.0.0"
#endif
#ifndef QUELOR_DATA_FROM_BIN
#define QUELOR_DATA_FROM_BIN "../share/quelor"
#endif

namespace ql::build_info {

std::string_view version() { return QUELOR_VERSION; }

std::string_view dataFromBin() { return QUELOR_DATA_FROM_BIN; }

}  // namespace ql::build_info
