// HANDLES_: how many files the program can hold open at the same moment.
#pragma once

#include "platform/runtime.h"

namespace ql {

// The most handles HANDLES_ counts: well above the 15 that start-up asks for, so the
// check stays quick and gives the same answer on every run.
constexpr int kHandleCountCap = 64;

// Creates a probe file "F" + seven digits + "$$$" in the working directory
// (rt.db.directory()), reopens it read-only until an open fails or the cap is reached,
// closes every handle and deletes the file.  Returns the count (the creation
// included), 0 when the probe file cannot be created.  The probe is created
// exclusively (an existing file or link of that name is never opened; another name is
// taken) and is always deleted; no handle stays open.
int HANDLES_(Runtime& rt);

}  // namespace ql
