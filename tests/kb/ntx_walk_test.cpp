#include "kb/ntx_walk.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "kb_test_support.h"

namespace ql::kb {
namespace {

using namespace test;

// Files written by independent xBase tools, kept beside the repository.
const std::string kFixtures =
    std::string(QUELOR_SOURCE_DIR) + "/../shared/fixtures/third-party-kb/";

// The fixture's SDESC.NTX, written by another tool, is a tree of three levels.
TEST(KbNtxWalk, WalksAThreeLevelTreeOfAnotherToolInKeyOrder) {
  if (!fs::exists(kFixtures + "SDESC.NTX")) GTEST_SKIP() << "no fixtures at " << kFixtures;
  NtxContents ntx;
  const db::Status result = walkNtx(db::FileSystem::posix(), kFixtures + "SDESC.NTX", ntx);
  const std::string error = result.message();
  ASSERT_TRUE(result.ok()) << error;
  EXPECT_EQ(ntx.keyExpr, "upper(s_desc)");
  EXPECT_EQ(ntx.keySize, 40);
  ASSERT_EQ(ntx.entries.size(), 400u);  // every record of SYMPTOMS.DBF, interior entries too
  for (size_t i = 1; i < ntx.entries.size(); ++i) {
    ASSERT_LE(ntx.entries[i - 1].key, ntx.entries[i].key) << "entry " << i;
  }
  std::set<uint32_t> records;
  for (const NtxEntry& e : ntx.entries) records.insert(e.recno);
  EXPECT_EQ(records.size(), ntx.entries.size());
}

uint16_t get16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) |
                               static_cast<unsigned char>(b[at + 1]) << 8);
}
void put32(std::string& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (8 * i));
}
uint32_t rootOf(const std::string& b) { return get16(b, 4) | get16(b, 6) << 16; }
// The child pointer of the first entry of the root page.
size_t firstChildAt(const std::string& b) { return rootOf(b) + get16(b, rootOf(b) + 2); }

// Damaged files are refused with a reason, never read out of bounds.
TEST(KbNtxWalk, RefusesDamagedFiles) {
  if (!fs::exists(kFixtures + "SDESC.NTX")) GTEST_SKIP() << "no fixtures at " << kFixtures;
  const std::string good = readFile(kFixtures + "SDESC.NTX");
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
    const char* reason;
  } cases[] = {
      {"cut inside the header", [](std::string& b) { b.resize(500); }, "shorter than its header"},
      {"cut after the header", [](std::string& b) { b.resize(1024); }, "outside the file"},
      {"item size lies", [](std::string& b) { b[12] = 3; }, "does not match key size"},
      {"max items too big", [](std::string& b) { b[18] = static_cast<char>(0xFF); },
       "do not fit a page"},
      {"root off a page boundary", [](std::string& b) { put32(b, 4, 1000); }, "outside the file"},
      {"root count too big", [](std::string& b) { b[rootOf(b)] = 120; }, "more than"},
      {"item offset outside the page",
       [](std::string& b) {
         b[rootOf(b) + 2] = 0;
         b[rootOf(b) + 3] = 0x7F;
       },
       "outside the page"},
      {"child points at the root", [](std::string& b) { put32(b, firstChildAt(b), rootOf(b)); },
       "reached twice"},
      {"child missing in an interior page", [](std::string& b) { put32(b, firstChildAt(b), 0); },
       "mixes leaf and interior"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    std::string bytes = good;
    c.damage(bytes);
    writeFile(dir.path() / "X.NTX", bytes);
    NtxContents ntx;
    const db::Status result = walkNtx(db::FileSystem::posix(), dir.str("X.NTX"), ntx);
    const std::string error = result.message();
    EXPECT_FALSE(result.ok()) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  NtxContents ntx;
  const db::Status result = walkNtx(db::FileSystem::posix(), "/nonexistent/X.NTX", ntx);
  const std::string error = result.message();
  EXPECT_FALSE(result.ok());
}

}  // namespace
}  // namespace ql::kb
