// Start-up over the file-system seam: the knowledge base in memory opens exactly as it
// does on the disk, the tables that are only there in some knowledge bases included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/startup.h"
#include "db/memory_file_system.h"
#include "kb/schema.h"
#include "tests/app/app_fixture.h"

namespace ql {
namespace {

class StartUp : public testing::AppScenario {};

TEST_F(StartUp, OnTheMemoryFileSystemTheFlagsAndTheWordIndexAreThereAsOnTheDisk) {
  db::MemoryFileSystem memory;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    std::ifstream in(entry.path(), std::ios::binary);
    memory.setFile("kb/" + entry.path().filename().string(),
                   std::string(std::istreambuf_iterator<char>(in), {}));
  }
  AppState onDisk;
  ASSERT_TRUE(startUp(console_, tables(), onDisk, false));

  HeadlessBackend backend;
  Console console(backend);
  db::Database inMemory(memory, "kb");
  AppState state;
  ASSERT_TRUE(startUp(console, inMemory, state, false));
  EXPECT_GT(onDisk.emergencies.size(), 0u);
  EXPECT_EQ(state.emergencies.size(), onDisk.emergencies.size());
  EXPECT_NE(tables().byAlias(kb::Words::kName), nullptr);
  EXPECT_NE(inMemory.byAlias(kb::Words::kName), nullptr);
}

}  // namespace
}  // namespace ql
