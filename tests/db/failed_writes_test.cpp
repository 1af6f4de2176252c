// A disk that fails: every write path (a replace of a field, an index rebuild, a memory
// file save, a table build) reports the error and changes nothing.  Each case makes the
// n-th call of one kind fail, for n = 1, 2, ... until the operation gets through without
// reaching the fault, so every call of that kind on the path is tried.
#include <functional>

#include "db/faulty_file_system.h"
#include "db/memfile.h"
#include "db/memory_file_system.h"
#include "tests/db/db_fixture.h"

namespace ql::db {
namespace {

using Op = FaultyFileSystem::Op;
using Fault = FaultyFileSystem::Fault;
using Files = std::map<std::string, std::string>;

struct Failure {
  const char* what;
  Op op;
  Fault fault;
  const char* says;  // in the message reported
};
const Failure kFailures[] = {
    {"read error", Op::Read, Fault::IOError, "read failed: Input/output error"},
    {"write error", Op::Write, Fault::IOError, "write failed: Input/output error"},
    {"disk full", Op::Write, Fault::NoSpace, "write failed: No space left on device"},
    {"short write", Op::Write, Fault::ShortWrite, "write failed: No space left on device"},
    {"no room for a new file", Op::CreateTemp, Fault::NoSpace, "No space left on device"},
    {"sync error", Op::Sync, Fault::IOError, "sync failed"},
    {"close error", Op::Close, Fault::IOError, "close failed"},
    {"rename error", Op::Rename, Fault::IOError, "cannot rename"},
};

const std::vector<FieldInfo> kFields = {
    {"NAME", 'C', 12, 0}, {"COUNT", 'N', 5, 0}, {"NOTES", 'M', 10, 0}};

std::vector<std::vector<Value>> rows(const std::string& name, const std::string& notes) {
  return {{Value(name), Value(1), Value(notes)},
          {Value("second"), Value(2), Value(std::string(700, 'n'))}};
}

// The files of a test, in memory, and the same files behind a disk that fails on demand.
struct Disk {
  MemoryFileSystem memory;
  FaultyFileSystem faulty{memory};

  // Runs `attempt` with the n-th call of `f.op` failing, for n = 1, 2, ... until it gets
  // through without reaching the fault; `asBefore` checks each failure's aftermath.
  // Returns how many calls were made to fail.
  int sweep(const Failure& f, const std::function<Status()>& attempt,
            const std::function<void(const std::string& where)>& asBefore) {
    for (int n = 1;; ++n) {
      faulty.failNth(f.op, n, f.fault);
      const Status s = attempt();
      const bool struck = faulty.failed();
      faulty.heal();
      if (!struck) {
        EXPECT_TRUE(s.ok()) << f.what << ": " << s.message();
        return n - 1;
      }
      const std::string where = std::string(f.what) + " at call " + std::to_string(n);
      EXPECT_EQ(s.code(), Status::Code::IOError) << where << ": " << s.message();
      EXPECT_NE(s.message().find(f.says), std::string::npos) << where << ": " << s.message();
      asBefore(where);
    }
  }
};

// The table's bytes but the header's date of last update, which a failed replace may
// have moved on (nothing reads it).
std::string withoutDate(std::string dbf) { return dbf.replace(1, 3, "DAT"); }

TEST(FailedWrites, ReplaceOfAFieldLeavesTheRecordAsItWas) {
  struct Change {
    const char* field;
    Value value;
  } changes[] = {{"NAME", Value("changed")}, {"COUNT", Value(99)}, {"NOTES", Value("new memo")}};
  for (const Failure& f : kFailures) {
    for (const Change& c : changes) {
      Disk disk;
      ASSERT_TRUE(writeTable(disk.memory, "ALL.DBF", kFields, rows("Tabby", "old memo")).ok());
      Database db(disk.faulty, ".");
      ASSERT_TRUE(db.use("all", /*shared=*/true).ok());
      WorkArea* a = db.currentArea();
      ASSERT_TRUE(a->lockRecord().ok());
      const Value old = a->field(c.field);
      const std::string dbf = withoutDate(disk.memory.contents("ALL.DBF"));
      const std::string dbt = disk.memory.contents("ALL.DBT");
      disk.sweep(
          f, [&] { return a->replace(c.field, c.value); },
          [&](const std::string& where) {
            EXPECT_EQ(a->field(c.field), old) << c.field << ", " << where;
            EXPECT_EQ(withoutDate(disk.memory.contents("ALL.DBF")), dbf)
                << c.field << ", " << where;
            // A memo written before the record failed stays behind the old end, abandoned
            // as a changed memo's old blocks are; the next-free pointer may say so.
            EXPECT_EQ(disk.memory.contents("ALL.DBT").substr(4, dbt.size() - 4), dbt.substr(4))
                << c.field << ", " << where;
          });
      EXPECT_NE(a->field(c.field), old) << f.what;  // once the disk lets it
    }
  }
}

TEST(FailedWrites, IndexRebuildLeavesTheOldIndex) {
  int writesFailed = 0;
  for (const Failure& f : kFailures) {
    Disk disk;
    std::vector<std::vector<Value>> many;
    for (int i = 0; i < 300; ++i) many.push_back({Value("k" + std::to_string(i * 7 % 300))});
    ASSERT_TRUE(writeTable(disk.memory, "T.DBF", {testing::C("K", 10)}, many).ok());
    Database db(disk.faulty, ".");
    ASSERT_TRUE(db.use("t", /*shared=*/false).ok());
    ASSERT_TRUE(db.createIndex("t", "k").ok());
    const Files before = disk.memory.snapshot();
    const int failed = disk.sweep(
        f, [&] { return db.createIndex("t", "upper(k)"); },
        [&](const std::string& where) { EXPECT_EQ(disk.memory.snapshot(), before) << where; });
    if (f.op == Op::Write) writesFailed += failed;
    EXPECT_NE(disk.memory.snapshot(), before) << f.what << ": the rebuild got through in the end";
  }
  EXPECT_GT(writesFailed, 0);
}

TEST(FailedWrites, MemoryFileSaveLeavesTheOldFile) {
  for (const Failure& f : kFailures) {
    Disk disk;
    ASSERT_TRUE(saveMemChar(disk.memory, "getcolor.mem", "KBOX", "old image").ok());
    const Files before = disk.memory.snapshot();
    disk.sweep(
        f, [&] { return saveMemChar(disk.faulty, "getcolor.mem", "KBOX", "new image"); },
        [&](const std::string& where) { EXPECT_EQ(disk.memory.snapshot(), before) << where; });
    std::string back;
    ASSERT_TRUE(restoreMemChar(disk.memory, "getcolor.mem", "KBOX", back).ok());
    EXPECT_EQ(back, "new image") << f.what;
  }
}

// Over an old table the old table and its memo file stay together (the memo file goes
// in first and comes back out when the table cannot follow); where there was none,
// nothing is left behind.
TEST(FailedWrites, TableBuildLeavesTheOldTableWithItsMemoFile) {
  for (bool over : {true, false}) {
    for (const Failure& f : kFailures) {
      Disk disk;
      if (over) {
        ASSERT_TRUE(writeTable(disk.memory, "T.DBF", kFields, rows("old", "old memo")).ok());
      }
      const Files before = disk.memory.snapshot();
      disk.sweep(
          f, [&] { return writeTable(disk.faulty, "T.DBF", kFields, rows("new", "new memo")); },
          [&](const std::string& where) {
            EXPECT_EQ(disk.memory.snapshot(), before) << (over ? "over a table, " : "") << where;
          });
      Database db(disk.memory, ".");
      ASSERT_TRUE(db.use("t", true).ok());
      EXPECT_EQ(db.currentArea()->field("NOTES").str(), "new memo") << f.what;
    }
  }
}

// The machine stopping at any call of a table build over an old table: the table and its
// memo file are each the old one or the new one, never missing (a memo file set aside by
// renaming would be missing for a moment).
TEST(FailedWrites, ACrashWhileATableIsBuiltLeavesEachFileOldOrNew) {
  Disk disk;
  ASSERT_TRUE(writeTable(disk.memory, "T.DBF", kFields, rows("old", "old memo")).ok());
  const Files before = disk.memory.snapshot();
  ASSERT_TRUE(writeTable(disk.memory, "T.DBF", kFields, rows("new", "new memo")).ok());
  const Files after = disk.memory.snapshot();
  for (Op op : {Op::CreateTemp, Op::Write, Op::Sync, Op::Rename, Op::Remove}) {
    for (int n = 1;; ++n) {
      for (const auto& [path, bytes] : disk.memory.snapshot())
        disk.memory.remove(path).ignoreError();
      for (const auto& [path, bytes] : before) disk.memory.setFile(path, bytes);
      disk.faulty.crashAtNth(op, n);
      // Reported or not (a crash at the clearing up after the last rename leaves the new
      // table whole), what is left is the question.
      writeTable(disk.faulty, "T.DBF", kFields, rows("new", "new memo")).ignoreError();
      const bool crashed = disk.faulty.failed();
      disk.faulty.heal();
      if (!crashed) break;
      const Files left = disk.memory.snapshot();
      for (const char* file : {"T.DBF", "T.DBT"}) {
        const auto is = left.find(file);
        ASSERT_NE(is, left.end()) << file << " missing after a crash at call " << n;
        EXPECT_TRUE(is->second == before.at(file) || is->second == after.at(file))
            << file << " after a crash at call " << n << " of " << static_cast<int>(op);
      }
    }
  }
}

}  // namespace
}  // namespace ql::db
