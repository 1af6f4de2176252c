// Fuzzes the memo reader over every block, and checks that a memo appended to whatever
// the file holds reads back as written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "db/dbt_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ql::db;
  DbtFile dbt(std::make_unique<MemoryFile>(
      "F.DBT", std::string(reinterpret_cast<const char*>(data), size), true));
  std::string text;
  const uint32_t blocks = static_cast<uint32_t>(size / dbt::kBlockSize) + 2;
  // A refused block is an answer like any other: only a crash or a bad read counts.
  for (uint32_t b = 0; b < blocks && b < 64; ++b) dbt.read(b, text).ignoreError();
  dbt.read(0xFFFFFFFFu, text).ignoreError();

  const std::string memo = "appended\r\nmemo";
  uint32_t block = 0;
  if (dbt.append(memo, block).ok()) {
    if (!dbt.read(block, text).ok() || text != memo) abort();
  }
  return 0;
}
