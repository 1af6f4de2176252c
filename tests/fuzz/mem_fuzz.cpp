// Fuzzes the memory-file reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "db/memfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string value;
  // A refused file is an answer like any other: only a crash or a bad read counts.
  ql::db::parseMemChar(std::string_view(reinterpret_cast<const char*>(data), size), "KBOX", value)
      .ignoreError();
  return 0;
}
