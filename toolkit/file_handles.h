// How many more files the program could hold open at the same moment.  The tables,
// memo and index files of the knowledge base are all open while the program runs, so
// start-up refuses to go on when too few are free.
#pragma once

namespace ql {

// Counting stops here: well above what start-up asks for, so the check stays quick.
constexpr int kFileHandleCountCap = 64;

// Free file descriptors, counted by duplicating one descriptor of /dev/null until the
// system refuses or the cap is reached; nothing is created anywhere and every
// descriptor is closed again.  0 when not even one can be opened.
int countFreeFileHandles();

// The process's limit of open files (the soft limit `ulimit -n` shows); -1 when it
// cannot be read or is unlimited.
long openFileLimit();

}  // namespace ql
