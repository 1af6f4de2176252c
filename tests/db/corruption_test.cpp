// Damaged files: each gives a clear error naming the file, never a crash, a loop or a
// read outside the file, and nothing is written.
#include <sys/stat.h>

#include <functional>
#include <map>

#include "db/le.h"
#include "db/memory_file_system.h"
#include "tests/db/db_fixture.h"

namespace ql::db {
namespace {

using testing::ScratchDir;
using testing::SetByte;
using testing::SetText;
using testing::SetU16;
using testing::SetU32;
using testing::TruncateTo;

// T.DBF: K C40, NOTE M; 500 records (record 2 has a memo); T.NTX on upper(k), three
// levels deep.
constexpr uint32_t kRecords = 500;
constexpr size_t kHeaderLen = 32 + 2 * 32 + 1;
constexpr size_t kRecLen = 1 + 40 + 10;

class Corruption : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<std::vector<Value>> rows;
    for (uint32_t i = 0; i < kRecords; ++i) {
      rows.push_back({Value("key " + std::to_string((i * 7919) % kRecords)),
                      Value(i == 1 ? std::string("a memo") : std::string())});
    }
    ASSERT_TRUE(
        writeTable(dir.file("T.DBF"), {testing::C("K", 40), {"NOTE", 'M', 10, 0}}, rows).ok());
    Database db(dir.path());
    ASSERT_TRUE(db.use("t", false).ok());
    ASSERT_TRUE(db.createIndex("t", "upper(k)").ok());
    const std::string ntx = testing::readFile(dir.file("T.NTX"));
    root = le32(reinterpret_cast<const uint8_t*>(ntx.data()) + 4);
    ntxSize = ntx.size();
  }

  std::map<std::string, std::string> snapshot() {
    std::map<std::string, std::string> files;
    for (const std::string& n : testing::listDir(dir.path()))
      files[n] = testing::readFile(dir.file(n));
    return files;
  }

  // Opens the table with its index and walks it both ways; the first failure.
  Status openAndWalk() {
    Database db(dir.path());
    Status s = db.use("t", true);
    if (!s.ok()) return s;
    WorkArea* a = db.currentArea();
    s = a->setIndexes({"t"});
    if (!s.ok()) return s;
    for (int dir : {1, -1}) {
      s = dir > 0 ? a->goTop() : a->goBottom();
      for (uint32_t n = 0; s.ok() && !(dir > 0 ? a->eof() : a->bof()) && n <= kRecords; ++n) {
        Value v;
        s = a->fieldValue("NOTE", v);
        if (s.ok()) s = a->skip(dir);
      }
      if (!s.ok()) return s;
    }
    return a->seek("KEY 4", true);
  }

  ScratchDir dir;
  uint32_t root = 0;
  size_t ntxSize = 0;
};

TEST_F(Corruption, DamagedFilesGiveAClearErrorAndWriteNothing) {
  const size_t memoField = kHeaderLen + kRecLen + 1 + 40;  // NOTE of record 2
  const size_t firstLeaf = 1024;
  struct Case {
    const char* what;
    std::function<void()> damage;
    Status::Code code;
    const char* file;
    const char* mentions;
  } cases[] = {
      // --- table
      {"table shorter than a header", [&] { TruncateTo(dir.file("T.DBF"), 20); },
       Status::Code::Corruption, "T.DBF", "too short"},
      {"record count past the end", [&] { SetU32(dir.file("T.DBF"), 4, kRecords + 1); },
       Status::Code::Corruption, "T.DBF", "record count"},
      {"records cut off", [&] { TruncateTo(dir.file("T.DBF"), kHeaderLen + 10 * kRecLen); },
       Status::Code::Corruption, "T.DBF", "record count"},
      {"record length not the fields'", [&] { SetU16(dir.file("T.DBF"), 10, kRecLen + 1); },
       Status::Code::Corruption, "T.DBF", "record length"},
      {"header length past the end", [&] { SetU16(dir.file("T.DBF"), 8, 60000); },
       Status::Code::Corruption, "T.DBF", "header length"},
      {"header length too small", [&] { SetU16(dir.file("T.DBF"), 8, 20); },
       Status::Code::Corruption, "T.DBF", "header length"},
      {"descriptor end mark missing", [&] { SetByte(dir.file("T.DBF"), kHeaderLen - 1, 'X'); },
       Status::Code::Corruption, "T.DBF", "descriptor"},
      {"unknown field type", [&] { SetByte(dir.file("T.DBF"), 32 + 11, 'X'); },
       Status::Code::Corruption, "T.DBF", "type"},
      {"field of width 0", [&] { SetByte(dir.file("T.DBF"), 32 + 16, 0); },
       Status::Code::Corruption, "T.DBF", "width 0"},
      {"field without a name", [&] { SetByte(dir.file("T.DBF"), 32, 0); }, Status::Code::Corruption,
       "T.DBF", "name"},
      {"not a dBASE III table", [&] { SetByte(dir.file("T.DBF"), 0, 0x30); },
       Status::Code::Corruption, "T.DBF", "version"},
      // --- memo file
      {"memo block past the end", [&] { SetText(dir.file("T.DBF"), memoField, "      9999"); },
       Status::Code::Corruption, "T.DBT", "block 9999"},
      {"memo pointer not a number", [&] { SetText(dir.file("T.DBF"), memoField, "   12abc  "); },
       Status::Code::Corruption, "T.DBF", "memo pointer"},
      {"memo file cut short", [&] { TruncateTo(dir.file("T.DBT"), 100); }, Status::Code::Corruption,
       "T.DBT", "block 1"},
      {"memo file missing", [&] { ::unlink(dir.file("T.DBT").c_str()); }, Status::Code::NotFound,
       "T.DBT", "missing"},
      // --- index header
      {"index shorter than two pages", [&] { TruncateTo(dir.file("T.NTX"), 1500); },
       Status::Code::Corruption, "T.NTX", "too short"},
      {"root not on a page boundary", [&] { SetU32(dir.file("T.NTX"), 4, root + 1); },
       Status::Code::Corruption, "T.NTX", "root"},
      {"root past the end", [&] { SetU32(dir.file("T.NTX"), 4, 1024 * 5000); },
       Status::Code::Corruption, "T.NTX", "root"},
      {"free page past the end", [&] { SetU32(dir.file("T.NTX"), 8, 12345); },
       Status::Code::Corruption, "T.NTX", "free page"},
      {"wrong signature", [&] { SetU16(dir.file("T.NTX"), 0, 7); }, Status::Code::Corruption,
       "T.NTX", "signature"},
      {"item size not key size + 8", [&] { SetU16(dir.file("T.NTX"), 14, 39); },
       Status::Code::Corruption, "T.NTX", "item size"},
      {"key size not the expression's width",
       [&] {
         SetU16(dir.file("T.NTX"), 14, 30);
         SetU16(dir.file("T.NTX"), 12, 38);
       },
       Status::Code::Corruption, "T.NTX", "key size 30"},
      {"max items that do not fit", [&] { SetU16(dir.file("T.NTX"), 18, 200); },
       Status::Code::Corruption, "T.NTX", "max items"},
      {"key expression not ended", [&] { SetText(dir.file("T.NTX"), 22, std::string(256, 'k')); },
       Status::Code::Corruption, "T.NTX", "not ended"},
      {"key expression we cannot evaluate",
       [&] { SetText(dir.file("T.NTX"), 22, std::string("zap(k)\0", 7)); }, Status::Code::Invalid,
       "T.NTX", "ZAP"},
      // --- index pages
      {"page count above max items", [&] { SetU16(dir.file("T.NTX"), root, 500); },
       Status::Code::Corruption, "T.NTX", "holds 500"},
      {"item offset outside the page", [&] { SetU16(dir.file("T.NTX"), root + 2, 1020); },
       Status::Code::Corruption, "T.NTX", "item offset"},
      {"child pointing back at the root",
       [&] {
         const std::string b = testing::readFile(dir.file("T.NTX"));
         SetU32(dir.file("T.NTX"),
                root + le16(reinterpret_cast<const uint8_t*>(b.data()) + root + 2), root);
       },
       Status::Code::Corruption, "T.NTX", "not another page"},
      {"right-most child past the end",
       [&] {
         const std::string b = testing::readFile(dir.file("T.NTX"));
         const auto* p = reinterpret_cast<const uint8_t*>(b.data()) + root;
         SetU32(dir.file("T.NTX"), root + le16(p + 2 + 2 * le16(p)), 1024 * 5000);
       },
       Status::Code::Corruption, "T.NTX", "not another page"},
      {"leaf with a child",
       [&] {
         const size_t leaf = ntxSize - 1024 * 4;  // a late leaf, off the left-most path
         const std::string b = testing::readFile(dir.file("T.NTX"));
         SetU32(dir.file("T.NTX"),
                leaf + le16(reinterpret_cast<const uint8_t*>(b.data()) + leaf + 2), root);
       },
       Status::Code::Corruption, "T.NTX", "mixes leaf and interior"},
      {"entry naming a record past the end",
       [&] {
         const std::string b = testing::readFile(dir.file("T.NTX"));
         SetU32(dir.file("T.NTX"),
                firstLeaf + le16(reinterpret_cast<const uint8_t*>(b.data()) + firstLeaf + 2) + 4,
                kRecords + 5);
       },
       Status::Code::Corruption, "T.NTX", "past the end of T.DBF"},
  };
  const std::string pristine = dir.str() + "/pristine";
  ::mkdir(pristine.c_str(), 0755);
  for (const char* f : {"T.DBF", "T.DBT", "T.NTX"}) {
    testing::writeFile(pristine + "/" + f, testing::readFile(dir.file(f)));
  }
  ASSERT_TRUE(openAndWalk().ok());
  for (const Case& c : cases) {
    for (const char* f : {"T.DBF", "T.DBT", "T.NTX"}) {
      testing::writeFile(dir.file(f), testing::readFile(pristine + "/" + f));
    }
    c.damage();
    const auto before = snapshot();
    Status s = openAndWalk();
    EXPECT_EQ(s.code(), c.code) << c.what << ": " << s.message();
    EXPECT_NE(s.message().find(c.file), std::string::npos) << c.what << ": " << s.message();
    EXPECT_NE(s.message().find(c.mentions), std::string::npos) << c.what << ": " << s.message();
    EXPECT_TRUE(snapshot() == before) << c.what << ": a file was written";
  }
}

// The records a walk of the index meets, forwards and then backwards; the first failure
// stops it.
Status walkRecords(FileSystem& fs, std::vector<uint32_t>& seen) {
  seen.clear();
  Database db(fs, "kb");
  Status s = db.use("t", true);
  WorkArea* a = db.currentArea();
  if (s.ok()) s = a->setIndexes({"t"});
  for (int way : {1, -1}) {
    if (s.ok()) s = way > 0 ? a->goTop() : a->goBottom();
    while (s.ok() && !(way > 0 ? a->eof() : a->bof()) && seen.size() <= 4 * kRecords) {
      seen.push_back(a->recno());
      s = a->skip(way);
    }
  }
  return s;
}

TEST_F(Corruption, SixteenBytesChangedInAnIndexPageNeverGiveAShorterOrReorderedList) {
  MemoryFileSystem fs;
  for (const char* f : {"T.DBF", "T.DBT"})
    fs.setFile(std::string("kb/") + f, testing::readFile(dir.file(f)));
  const std::string ntx = testing::readFile(dir.file("T.NTX"));
  fs.setFile("kb/T.NTX", ntx);
  std::vector<uint32_t> whole;
  ASSERT_TRUE(walkRecords(fs, whole).ok());
  ASSERT_EQ(whole.size(), 2 * kRecords);

  // Each page past the header, at every 16-byte step: zeros, 0xFF bytes, and bytes of
  // another page (which look like plausible entries and pointers).
  uint32_t noise = 12345;
  int silent = 0, cases = 0;
  for (size_t page = 1024; page < ntx.size(); page += 1024) {
    for (size_t at = page; at < page + 1024; at += 16) {
      for (int pattern = 0; pattern < 3; ++pattern) {
        std::string damaged = ntx;
        for (size_t i = at; i < at + 16; ++i) {
          noise = noise * 1103515245 + 12345;
          damaged[i] = pattern == 0   ? '\0'
                       : pattern == 1 ? '\xFF'
                                      : ntx[1024 + (i + (noise >> 16)) % (ntx.size() - 1024)];
        }
        if (damaged == ntx) continue;
        ++cases;
        fs.setFile("kb/T.NTX", damaged);
        std::vector<uint32_t> seen;
        const Status s = walkRecords(fs, seen);
        if (s.ok() && seen != whole) {
          ++silent;
          ADD_FAILURE() << "bytes " << at << ".." << at + 15 << " (pattern " << pattern << ") give "
                        << seen.size() << " records with no error";
        }
        if (!s.ok()) {
          EXPECT_EQ(s.code(), Status::Code::Corruption) << s.message();
          EXPECT_NE(s.message().find("T.NTX"), std::string::npos) << s.message();
        }
      }
    }
  }
  EXPECT_EQ(silent, 0) << "of " << cases << " damaged indexes";
}

TEST_F(Corruption, ABadMemoReadsBlankThroughThePlainAccessor) {
  SetText(dir.file("T.DBF"), kHeaderLen + kRecLen + 1 + 40, "      9999");
  Database db(dir.path());
  ASSERT_TRUE(db.use("t", true).ok());
  ASSERT_TRUE(db.currentArea()->goTo(2).ok());
  EXPECT_EQ(db.currentArea()->field("NOTE").str(), "");
}

}  // namespace
}  // namespace ql::db
