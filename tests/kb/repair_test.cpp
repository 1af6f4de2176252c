// The repair: every damaged or missing file it can make good is made good and said so,
// what it cannot is named with the reason, and a crash at any moment of it leaves every
// table and index as it was or as the repair means it to be.
#include "kb/repair.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "db/faulty_file_system.h"
#include "db/memory_file_system.h"
#include "kb/kb_check.h"
#include "kb_test_support.h"
#include "platform/headless.h"

namespace ql::kb {
namespace {

using namespace test;
using Files = std::map<std::string, std::string>;
using Op = db::FaultyFileSystem::Op;

void setByte(std::string& bytes, size_t at, char value) {
  if (at < bytes.size()) bytes[at] = value;
}

// The files of one directory of a snapshot, by name; hidden files (the temporary files
// a write leaves when it is stopped) are left out.
Files filesIn(const Files& snapshot, const std::string& dir) {
  Files out;
  for (const auto& [path, bytes] : snapshot) {
    const std::string name = path.substr(dir.size() + 1);
    if (path.rfind(dir + "/", 0) == 0 && name[0] != '.') out[name] = bytes;
  }
  return out;
}

// The sample knowledge base in memory, twice: "installed" as built, and "kb" damaged the
// way a crash, a sync tool or a full disk leaves a copy.
class Repair : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(buildSample(built.str()), "");
    for (const auto& entry : fs::directory_iterator(built.path())) {
      const std::string name = entry.path().filename().string();
      memory.setFile("installed/" + name, readFile(entry.path()));
      pristine[name] = readFile(entry.path());
    }
  }

  void put(const Files& files) {
    for (const auto& [path, bytes] : memory.snapshot())
      if (path.rfind("kb/", 0) == 0) memory.remove(path).ignoreError();
    for (const auto& [name, bytes] : files) memory.setFile("kb/" + name, bytes);
  }

  Files damaged() {
    Files files = pristine;
    setByte(files["CONFIG.DBF"], 0, 'r');
    setByte(files["SYMPTOMS.DBF"], 0, 'x');
    files["HELPTEXT.DBT"].resize(600);
    setByte(files["WORDS.DBF"], 10, 'z');
    files.erase("URGENT.DBF");
    for (size_t i = 1024 + 40; i < 1024 + 56; ++i) setByte(files["SDESC.NTX"], i, '\x7F');
    return files;
  }

  db::Status repair(db::FileSystem& fs, RepairReport& report, const std::string& installed) {
    db::Database tables(fs, "kb");
    std::ostringstream progress;
    return repairKnowledgeBase(console, tables, RepairOptions{installed}, progress, report);
  }

  ScratchDir built;
  Files pristine;
  db::MemoryFileSystem memory;
  HeadlessBackend backend;
  Console console{backend};
};

TEST_F(Repair, MakesGoodWhatItCanAndSaysWhatItDid) {
  put(damaged());
  RepairReport report;
  ASSERT_TRUE(repair(memory, report, "installed").ok());
  EXPECT_TRUE(report.cannot.empty()) << report.cannot.front();
  std::string said;
  for (const std::string& line : report.done) said += line + "\n";
  for (const char* what :
       {"CONFIG.DBF was damaged (CONFIG.DBF: version byte 0x72", "kept as CONFIG.BAD",
        "SYMPTOMS.DBF was damaged", "restored from the installed knowledge base in installed",
        "HELPTEXT.DBF was damaged (HELPTEXT.DBF: HELPTEXT.DBT", "URGENT.DBF was missing"})
    EXPECT_NE(said.find(what), std::string::npos) << what << " in\n" << said;

  const Files now = filesIn(memory.snapshot(), "kb");
  EXPECT_EQ(now.at("CONFIG.BAD"), damaged().at("CONFIG.DBF"));
  // Restored byte for byte; made again the way the build makes them.
  for (const char* name : {"CONFIG.DBF", "SYMPTOMS.DBF", "HELPTEXT.DBF", "HELPTEXT.DBT",
                           "WORDS.DBF", "URGENT.DBF", "SDESC.NTX", "XSO.NTX", "WORDS.NTX"})
    EXPECT_EQ(now.at(name), pristine.at(name)) << name;
}

TEST_F(Repair, NamesWhatItCannotRepairWithTheReasonAndTheWayToBuildItAgain) {
  put(damaged());
  RepairReport report;
  ASSERT_TRUE(repair(memory, report, "").ok());
  std::string said;
  for (const std::string& line : report.cannot) said += line + "\n";
  for (const char* what :
       {"SYMPTOMS.DBF: version byte 0x78 is not a dBASE III table; no installed knowledge base",
        "quelor-kb build SRC kb", "HELPTEXT.DBF: HELPTEXT.DBT",
        "WORDS.DBF cannot be made again while SYMPTOMS.DBF is damaged"})
    EXPECT_NE(said.find(what), std::string::npos) << what << " in\n" << said;
  // The settings need no installed copy: the defaults are built in.
  const Files now = filesIn(memory.snapshot(), "kb");
  EXPECT_EQ(now.at("CONFIG.BAD"), damaged().at("CONFIG.DBF"));
  db::Database tables(memory, "kb");
  ASSERT_TRUE(tables.use("config", true).ok());
  EXPECT_EQ(tables.currentArea()->field("CFG_SOUND").str(), "On ");
}

// The machine stops at each call of the repair that changes a file, in turn: every file is
// then the damaged one or the repaired one, never missing or half written, and a repair
// run again finishes the work.
TEST_F(Repair, ACrashAtAnyMomentLeavesEachFileOldOrNew) {
  const Files before = damaged();
  put(before);
  RepairReport report;
  ASSERT_TRUE(repair(memory, report, "installed").ok());
  const Files after = filesIn(memory.snapshot(), "kb");

  db::FaultyFileSystem faulty(memory);
  for (Op op : {Op::CreateTemp, Op::Write, Op::Sync, Op::Rename}) {
    int crashes = 0;
    for (int n = 1;; ++n) {
      put(before);
      faulty.crashAtNth(op, n);
      const db::Status st = repair(faulty, report, "installed");
      const bool crashed = faulty.failed();
      faulty.heal();
      if (!crashed) {
        EXPECT_TRUE(st.ok()) << st.message();
        break;
      }
      ++crashes;
      EXPECT_FALSE(st.ok() && report.cannot.empty())
          << "a repair stopped at call " << n << " reported success";
      const Files left = filesIn(memory.snapshot(), "kb");
      std::set<std::string> names;
      for (const auto& f : before) names.insert(f.first);
      for (const auto& f : after) names.insert(f.first);
      for (const std::string& name : names) {
        const auto was = before.find(name), meant = after.find(name), is = left.find(name);
        const bool asBefore = is == left.end() ? was == before.end()
                                               : was != before.end() && is->second == was->second;
        const bool asAfter = is == left.end() ? meant == after.end()
                                              : meant != after.end() && is->second == meant->second;
        EXPECT_TRUE(asBefore || asAfter)
            << name << " after a crash at call " << n << " of " << static_cast<int>(op);
      }
      EXPECT_TRUE(repair(memory, report, "installed").ok());
      EXPECT_TRUE(filesIn(memory.snapshot(), "kb") == after)
          << "the repair after a crash at call " << n << " of " << static_cast<int>(op);
    }
    EXPECT_GT(crashes, 0) << "the repair never calls " << static_cast<int>(op);
  }
}

}  // namespace
}  // namespace ql::kb
