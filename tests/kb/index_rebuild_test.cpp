#include "kb/index_rebuild.h"

#include <gtest/gtest.h>

#include <sstream>

#include "kb/kb_check.h"
#include "kb/ntx_walk.h"
#include "kb_test_support.h"
#include "peer_process.h"
#include "platform/headless.h"

namespace ql::kb {
namespace {

using namespace test;

class IndexRebuild : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(buildSample(dir.str()), ""); }
  bool rebuild(bool showProgress, std::ostream& progress) {
    return rebuildIndexes(console, tables, showProgress, progress).ok();
  }
  ScratchDir dir;
  HeadlessBackend backend;
  Console console{backend};
  db::Database tables{dir.str()};
};

TEST_F(IndexRebuild, RebuildsAllSevenWithAProgressLineEach) {
  for (const char* index : {"SDESC.NTX", "XSO.NTX", "HELPTEXT.NTX"}) fs::remove(dir.path() / index);
  ASSERT_TRUE(tables.use("config", true).ok());  // closed first: nothing stays open
  std::ostringstream progress;
  EXPECT_TRUE(rebuild(true, progress));
  EXPECT_EQ(progress.str(),
            "\ncreating index 1 of 7\ncreating index 2 of 7\ncreating index 3 of 7"
            "\ncreating index 4 of 7\ncreating index 5 of 7\ncreating index 6 of 7"
            "\ncreating index 7 of 7");
  for (int area = 1; area <= 5; ++area) EXPECT_EQ(tables.area(area), nullptr) << area;
  EXPECT_EQ(checkKnowledgeBase(dir.str()).message(), "");

  std::ostringstream silent;
  EXPECT_TRUE(rebuild(false, silent));
  EXPECT_EQ(silent.str(), "");
  EXPECT_EQ(backend.keysLeft(), 0u);
}

// The cross-reference table is held by another copy and the user answers Q: the
// symptom and ailment indexes are already rebuilt, the later ones are untouched.
TEST_F(IndexRebuild, GivingUpAtXrefKeepsTheIndexesRebuiltBefore) {
  for (const char* index : {"SDESC.NTX", "SNO.NTX", "ADESC.NTX", "ANO.NTX"}) {
    fs::remove(dir.path() / index);
  }
  writeFile(dir.path() / "XAO.NTX", "left alone");
  const std::string helpIndex = readFile(dir.path() / "HELPTEXT.NTX");

  PeerHolder peer(dir.str(), "xref", /*exclusive=*/false);
  ASSERT_TRUE(peer.holds());
  backend.recordScreens(true);
  backend.type("Q");
  std::ostringstream progress;
  EXPECT_FALSE(rebuild(true, progress));
  EXPECT_EQ(progress.str(),
            "\ncreating index 1 of 7\ncreating index 2 of 7\ncreating index 3 of 7"
            "\ncreating index 4 of 7");
  ASSERT_EQ(backend.screensAtWaits().size(), 1u);
  EXPECT_EQ(screenText(backend.screensAtWaits()[0], 11, 19, 11, 55),
            " File XREF is LOCKED by another user!");

  for (const char* index : {"SDESC.NTX", "SNO.NTX", "ADESC.NTX", "ANO.NTX"}) {
    NtxContents ntx;
    const db::Status result = walkNtx(db::FileSystem::posix(), dir.str(index), ntx);
    const std::string error = result.message();
    EXPECT_TRUE(result.ok()) << index << ": " << error;
  }
  EXPECT_EQ(readFile(dir.path() / "XAO.NTX"), "left alone");
  EXPECT_TRUE(fs::exists(dir.path() / "XSO.NTX"));
  EXPECT_EQ(readFile(dir.path() / "HELPTEXT.NTX"), helpIndex);

  backend.type("q");
  db::Status why = rebuildIndexes(console, tables, false, progress);  // the reason comes back
  EXPECT_TRUE(why.isInUse()) << why.message();
}

// The word index made again from the tables, record by record, is the one the build
// writes from the sources: the same table (but its date of last update) and the same
// index, and nothing left beside them.  A lower-case spelling of either goes.
TEST_F(IndexRebuild, TheWordIndexMadeAgainIsTheOneTheBuildWrites) {
  const std::string table = readFile(dir.path() / "WORDS.DBF");
  const std::string index = readFile(dir.path() / "WORDS.NTX");
  ASSERT_GT(table.size(), 300u);  // words in it
  fs::rename(dir.path() / "WORDS.NTX", dir.path() / "words.ntx");
  std::ostringstream progress;
  ASSERT_TRUE(rebuildWordIndex(console, tables, true, progress).ok());
  EXPECT_EQ(progress.str(), std::string("\n") + kWordsProgressLine);
  const std::string remade = readFile(dir.path() / "WORDS.DBF");
  ASSERT_EQ(remade.size(), table.size());
  EXPECT_TRUE(remade.substr(4) == table.substr(4));
  EXPECT_TRUE(readFile(dir.path() / "WORDS.NTX") == index);
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    EXPECT_NE(name[0], '.') << name;
    EXPECT_NE(name, "words.ntx");
  }
  EXPECT_EQ(checkKnowledgeBase(dir.str()).message(), "");
}

}  // namespace
}  // namespace ql::kb
