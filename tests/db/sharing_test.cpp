// Several copies on one set of tables: shared and exclusive opens, record locks, and
// changes made under the lock by several processes at once.  The refusals are checked
// in one process on the disk and on the file system in memory alike (the fake must
// refuse what the disk refuses), and across real processes on the disk.
#include <sys/wait.h>
#include <unistd.h>

#include "db/memory_file_system.h"
#include "tests/db/db_fixture.h"

namespace ql::db {
namespace {

using testing::C;
using testing::ScratchDir;

class Sharing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writeTable(dir.file("CONFIG.DBF"), {C("CFG_SOUND", 3), {"HITS", 'N', 6, 0}},
                           {{Value("On "), Value(0)}, {Value("Off"), Value(0)}})
                    .ok());
  }
  ScratchDir dir;
};

// A child process: runs `body` and exits with its result; the parent talks to it
// through two pipes (one byte each way means "go on").
class Child {
 public:
  template <typename F>
  explicit Child(F body) {
    if (::pipe(toChild_) != 0 || ::pipe(toParent_) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toChild_[1]);
      ::close(toParent_[0]);
      int rc = body(*this);
      ::_exit(rc);
    }
    ::close(toChild_[0]);
    ::close(toParent_[1]);
  }
  ~Child() {
    if (pid_ > 0) wait();
  }
  // Child side.
  void signalParent() { (void)!::write(toParent_[1], "x", 1); }
  void awaitParent() {
    char c;
    (void)!::read(toChild_[0], &c, 1);
  }
  // Parent side.
  bool awaitChild() {
    char c;
    return ::read(toParent_[0], &c, 1) == 1;
  }
  void release() { (void)!::write(toChild_[1], "x", 1); }
  int wait() {
    int st = 0;
    if (pid_ > 0) ::waitpid(pid_, &st, 0);
    pid_ = -1;
    return WIFEXITED(st) ? WEXITSTATUS(st) : 99;
  }

 private:
  int toChild_[2] = {-1, -1};
  int toParent_[2] = {-1, -1};
  pid_t pid_ = -1;
};

TEST_F(Sharing, OpenModesExcludeEachOtherAcrossProcesses) {
  struct Case {
    bool childShared, parentShared, parentGetsIt;
  } cases[] = {
      {false, true, false},
      {true, false, false},
      {false, false, false},
      {true, true, true},
  };
  for (const Case& c : cases) {
    Child child([&](Child& self) {
      Database db(dir.path());
      if (!db.use("config", c.childShared).ok()) return 1;
      self.signalParent();
      self.awaitParent();
      return 0;
    });
    ASSERT_TRUE(child.awaitChild());
    Database db(dir.path());
    Status s = db.use("CONFIG", c.parentShared);
    EXPECT_EQ(s.ok(), c.parentGetsIt) << c.childShared << c.parentShared;
    EXPECT_EQ(db.lastUseRefused(), !c.parentGetsIt);
    if (!c.parentGetsIt) {
      EXPECT_TRUE(s.isInUse());
      EXPECT_NE(s.message().find("CONFIG.DBF"), std::string::npos);
      EXPECT_EQ(db.currentArea(), nullptr);  // the area stays empty
    }
    child.release();
    EXPECT_EQ(child.wait(), 0);
    // Once the other copy has gone, the open succeeds and NETERR() clears.
    EXPECT_TRUE(db.use("config", c.parentShared).ok());
    EXPECT_FALSE(db.lastUseRefused());
  }
}

TEST_F(Sharing, RecordLockHeldByAnotherProcessRefusesUntilReleased) {
  Child child([&](Child& self) {
    Database db(dir.path());
    if (!db.use("config", true).ok() || !db.currentArea()->lockRecord().ok()) return 1;
    self.signalParent();
    self.awaitParent();
    db.currentArea()->unlockRecord();
    self.signalParent();
    self.awaitParent();
    return 0;
  });
  ASSERT_TRUE(child.awaitChild());
  Database db(dir.path());
  ASSERT_TRUE(db.use("config", true).ok());
  WorkArea* a = db.currentArea();
  EXPECT_EQ(a->lockRecord().code(), Status::Code::LockRefused);
  EXPECT_EQ(a->replace("HITS", Value(5)).code(), Status::Code::LockRefused);
  child.release();
  ASSERT_TRUE(child.awaitChild());
  EXPECT_TRUE(a->lockRecord().ok());
  child.release();
  EXPECT_EQ(child.wait(), 0);
}

// Each process adds to a counter under the lock; none of the additions may be lost, so
// the record must be read again when the lock is taken.
TEST_F(Sharing, ReadModifyWriteUnderTheLockLosesNothing) {
  constexpr int kProcs = 3, kEach = 40;
  std::vector<std::unique_ptr<Child>> children;
  for (int p = 0; p < kProcs; ++p) {
    children.push_back(std::make_unique<Child>([&](Child& self) {
      Database db(dir.path());
      if (!db.use("config", true).ok()) return 1;
      WorkArea* a = db.currentArea();
      // All open before any adds, so that each has read the record long before it locks.
      self.signalParent();
      self.awaitParent();
      for (int i = 0; i < kEach; ++i) {
        while (!a->lockRecord().ok()) ::usleep(100);
        const double n = a->field("HITS").num();
        if (!a->replace("HITS", Value(n + 1)).ok()) return 2;
        a->unlockRecord();
      }
      return 0;
    }));
  }
  for (auto& c : children) ASSERT_TRUE(c->awaitChild());
  for (auto& c : children) c->release();
  for (auto& c : children) EXPECT_EQ(c->wait(), 0);
  Database db(dir.path());
  ASSERT_TRUE(db.use("config", true).ok());
  EXPECT_EQ(db.currentArea()->field("HITS").num(), kProcs * kEach);
}

// --- in one process: two Databases are two copies of the program

// CONFIG.DBF on the disk or in memory.
class SharingOn : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    fs = GetParam() ? static_cast<FileSystem*>(&memory) : &FileSystem::posix();
    dirPath = GetParam() ? "kb" : dir.path();
    ASSERT_TRUE(writeTable(*fs, dirPath + "/CONFIG.DBF", {C("CFG_SOUND", 3), {"HITS", 'N', 6, 0}},
                           {{Value("On "), Value(0)}, {Value("Off"), Value(0)}})
                    .ok());
  }
  // Another copy of the program on the same tables.
  Database copy() { return Database(*fs, dirPath); }
  // False when the file cannot be made read-only for this user (root on the disk).
  bool makeReadOnly() {
    if (GetParam()) {
      memory.setReadOnly(dirPath + "/CONFIG.DBF", true);
      return true;
    }
    const std::string path = dirPath + "/CONFIG.DBF";
    return ::chmod(path.c_str(), 0444) == 0 && ::access(path.c_str(), W_OK) != 0;
  }

  ScratchDir dir;
  MemoryFileSystem memory;
  FileSystem* fs = nullptr;
  std::string dirPath;
};

INSTANTIATE_TEST_SUITE_P(DiskAndMemory, SharingOn, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Memory" : "Disk"; });

TEST_P(SharingOn, OpenModesExcludeEachOther) {
  struct Case {
    bool firstShared, secondShared, secondGetsIt;
  } cases[] = {
      {false, true, false},
      {true, false, false},
      {false, false, false},
      {true, true, true},
  };
  for (const Case& c : cases) {
    Database first = copy(), second = copy();
    ASSERT_TRUE(first.use("config", c.firstShared).ok());
    Status s = second.use("CONFIG", c.secondShared);
    EXPECT_EQ(s.ok(), c.secondGetsIt) << c.firstShared << c.secondShared;
    EXPECT_EQ(second.lastUseRefused(), !c.secondGetsIt);
    if (!c.secondGetsIt) {
      EXPECT_TRUE(s.isInUse());
      EXPECT_NE(s.message().find("CONFIG.DBF"), std::string::npos);
      EXPECT_EQ(second.currentArea(), nullptr);  // the area stays empty
    }
    first.closeAll();
    // Once the other copy has closed the table, the open succeeds and NETERR() clears.
    EXPECT_TRUE(second.use("config", c.secondShared).ok());
    EXPECT_FALSE(second.lastUseRefused());
  }
}

TEST_P(SharingOn, RecordLocksExcludeEachOther) {
  Database one = copy(), two = copy();
  ASSERT_TRUE(one.use("config", true).ok());
  ASSERT_TRUE(two.use("config", true).ok());
  WorkArea* a = one.currentArea();
  WorkArea* b = two.currentArea();
  ASSERT_TRUE(a->lockRecord().ok());
  EXPECT_EQ(b->lockRecord().code(), Status::Code::LockRefused);
  EXPECT_EQ(b->replace("HITS", Value(5)).code(), Status::Code::LockRefused);
  ASSERT_TRUE(b->goTo(2).ok());
  EXPECT_TRUE(b->lockRecord().ok());  // another record is free
  ASSERT_TRUE(b->goTo(1).ok());
  EXPECT_EQ(b->lockRecord().code(), Status::Code::LockRefused);
  a->unlockRecord();
  EXPECT_TRUE(b->lockRecord().ok());  // taking it released the lock on record 2
  ASSERT_TRUE(b->replace("HITS", Value(5)).ok());
  ASSERT_TRUE(a->goTo(2).ok());
  EXPECT_TRUE(a->lockRecord().ok());
  ASSERT_TRUE(b->goTo(2).ok());
  EXPECT_EQ(b->lockRecord().code(), Status::Code::LockRefused);
  one.closeAll();  // closing drops the locks
  EXPECT_TRUE(b->lockRecord().ok());
  ASSERT_TRUE(b->goTo(1).ok());
  EXPECT_EQ(b->field("HITS").num(), 5);
}

TEST_P(SharingOn, ExclusiveUseOfAReadOnlyTableIsAnErrorNotAConflict) {
  if (!makeReadOnly()) GTEST_SKIP() << "running as root";
  Database db = copy();
  Status s = db.use("config", false);
  EXPECT_EQ(s.code(), Status::Code::IOError);
  EXPECT_FALSE(db.lastUseRefused());
  ASSERT_TRUE(db.use("config", true).ok());  // reading still works
  WorkArea* a = db.currentArea();
  EXPECT_FALSE(a->lockRecord().ok());
  EXPECT_EQ(a->field("CFG_SOUND").str(), "On ");
}

}  // namespace
}  // namespace ql::db
