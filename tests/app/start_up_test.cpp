// Start-up over the file-system seam: the knowledge base in memory opens exactly as it
// does on the disk, the tables that are only there in some knowledge bases included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/program.h"
#include "app/startup.h"
#include "db/faulty_file_system.h"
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

// What is missing and the program can do without is said once, with the cure, and the
// rest works: no settings (a new table of the defaults is written), no word index, no
// emergency flags, no owner lexicon.
TEST_F(StartUp, WhatIsMissingAndCanBeDoneWithoutIsSaidOnceWithTheCure) {
  const std::string cure = "repair it with: quelor-kb repair " + dir_.string();
  struct Case {
    const char* removed;
    std::vector<std::string> said;
  } cases[] = {
      {"CONFIG.DBF",
       {"CONFIG.DBF, the settings, was missing from " + dir_.string() +
        ": a new one holds the default colours and sound"}},
      {"WORDS.DBF",
       {"WORDS.DBF, the word index, is missing from " + dir_.string(),
        "the word search reads every description instead", cure}},
      {"WORDS.NTX", {"The word index cannot be read (WORDS.NTX is missing from", cure}},
      {"URGENT.DBF",
       {"URGENT.DBF, the emergency flags, is missing from " + dir_.string(),
        "no sign is shown as one that needs a veterinarian now", cure}},
      {"LEXICON.DBF",
       {"LEXICON.DBF is missing",
        "the word search goes on without the owner lexicon, on the words alone", cure}},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = dir_ / c.removed, aside = dir_ / "aside";
    std::filesystem::rename(file, aside);
    AppState state;
    ASSERT_TRUE(startUp(console_, tables(), state, false)) << c.removed;
    ASSERT_EQ(state.startNotices.size(), 1u) << c.removed;
    for (const std::string& part : c.said)
      EXPECT_NE(state.startNotices[0].find(part), std::string::npos)
          << c.removed << ": " << state.startNotices[0];
    tables().closeAll();
    std::filesystem::rename(aside, file);
  }

  // Settings that cannot be written run on the defaults for this run, and say so.
  db::MemoryFileSystem memory;
  for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
    std::ifstream in(entry.path(), std::ios::binary);
    if (entry.path().filename() != "CONFIG.DBF")
      memory.setFile("kb/" + entry.path().filename().string(),
                     std::string(std::istreambuf_iterator<char>(in), {}));
  }
  db::FaultyFileSystem full(memory);
  full.failNth(db::FaultyFileSystem::Op::CreateTemp, 1, db::FaultyFileSystem::Fault::NoSpace,
               /*sticky=*/true);
  db::Database tables(full, "kb");
  AppState state;
  ASSERT_TRUE(startUp(console_, tables, state, false));
  ASSERT_EQ(state.startNotices.size(), 1u);
  EXPECT_NE(state.startNotices[0].find("CONFIG.DBF, the settings, is missing from kb, and a new "
                                       "one cannot be written there"),
            std::string::npos)
      << state.startNotices[0];
  EXPECT_TRUE(state.sound.on());  // the default
}

TEST_F(StartUp, TheNoticeIsShownOnceOverTheMainMenuBackdrop) {
  std::filesystem::remove(dir_ / "URGENT.DBF");
  backend_.recordScreens(true);
  backend_.keys({' ', ' ', 'E'});
  runProgram(console_, tables(), {true});
  const std::vector<Screen>& waits = backend_.screensAtWaits();
  ASSERT_GE(waits.size(), 3u);
  const std::string notice = screenText(waits[1], 0, 0, kRows - 1, kCols - 1);
  EXPECT_NE(notice.find("URGENT.DBF, the emergency flags, is missing from"), std::string::npos)
      << notice;
  EXPECT_NE(notice.find("Knowledge base"), std::string::npos) << notice;
  const std::string menu = screenText(waits[2], 0, 0, kRows - 1, kCols - 1);
  EXPECT_EQ(menu.find("URGENT.DBF"), std::string::npos) << menu;
  EXPECT_NE(menu.find("Main Menu"), std::string::npos) << menu;
}

}  // namespace
}  // namespace ql
