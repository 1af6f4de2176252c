// Tables and memo files written byte for byte as other xBase tools read them, and read
// back by the engine; in-place changes under the record lock.
#include <cmath>
#include <cstring>

#include "db/date_text.h"
#include "db/dbf_file.h"
#include "db/dbt_file.h"
#include "db/work_area.h"
#include "tests/db/db_fixture.h"

namespace ql::db {
namespace {

using testing::ScratchDir;

const std::vector<FieldInfo> kAllTypes = {
    {"NAME", 'C', 12, 0}, {"PRICE", 'N', 8, 2}, {"COUNT", 'N', 5, 0},
    {"OK", 'L', 1, 0},    {"WHEN", 'D', 8, 0},  {"NOTES", 'M', 10, 0},
};

std::vector<std::vector<Value>> allTypeRows() {
  return {
      {Value("Tabby"), Value(-12.5), Value(42), Value(true),
       Value(Date{julianFromYmd(2026, 12, 12)}), Value("line one\r\nline two")},
      {Value("Caf\x82 au lait long name"), Value(0.0), Value(-7), Value(false), Value(Date{}),
       Value("")},
      {Value(), Value(), Value(), Value(), Value(), Value(std::string(1500, 'x'))},
  };
}

TEST(DbfFormat, HeaderDescriptorsAndRecordsAreLaidOutAsOtherToolsExpect) {
  ScratchDir dir;
  std::vector<bool> deleted = {false, true, false};
  ASSERT_TRUE(writeTable(dir.file("ALL.DBF"), kAllTypes, allTypeRows(), &deleted).ok());
  const std::string b = testing::readFile(dir.file("ALL.DBF"));
  const size_t headerLen = 32 + 32 * kAllTypes.size() + 1;
  const size_t recLen = 1 + 12 + 8 + 5 + 1 + 8 + 10;
  ASSERT_EQ(b.size(), headerLen + 3 * recLen + 1);
  EXPECT_EQ(static_cast<uint8_t>(b[0]), 0x83);  // with a memo file
  EXPECT_GE(static_cast<uint8_t>(b[1]), 100);   // year - 1900
  EXPECT_EQ(static_cast<uint8_t>(b[4]), 3);
  EXPECT_EQ(static_cast<uint8_t>(b[8]) | (static_cast<uint8_t>(b[9]) << 8), headerLen);
  EXPECT_EQ(static_cast<uint8_t>(b[10]) | (static_cast<uint8_t>(b[11]) << 8), recLen);
  EXPECT_EQ(b.substr(32, 11), std::string("NAME\0\0\0\0\0\0\0", 11));
  EXPECT_EQ(b[32 + 11], 'C');
  EXPECT_EQ(b[32 + 32 + 16], 8);  // PRICE width
  EXPECT_EQ(b[32 + 32 + 17], 2);  // PRICE decimals
  EXPECT_EQ(b[headerLen - 1], 0x0D);
  EXPECT_EQ(b.back(), 0x1A);
  const std::string r1 = b.substr(headerLen, recLen);
  EXPECT_EQ(r1, " Tabby         -12.50   42T20261212         1");
  const std::string r2 = b.substr(headerLen + recLen, recLen);
  EXPECT_EQ(r2.substr(0, 1), "*");
  EXPECT_EQ(r2.substr(13, 8 + 5 + 1 + 8 + 10), "    0.00   -7F                  ");
  const std::string r3 = b.substr(headerLen + 2 * recLen, recLen);
  EXPECT_EQ(r3.substr(0, 35), std::string(35, ' '));

  const std::string m = testing::readFile(dir.file("ALL.DBT"));
  ASSERT_EQ(m.size() % 512, 0u);
  EXPECT_EQ(static_cast<uint8_t>(m[0]) | (static_cast<uint8_t>(m[1]) << 8), m.size() / 512);
  EXPECT_EQ(m.substr(512, 20), std::string("line one\r\nline two\x1A\x1A"));
}

TEST(DbfFormat, RoundTripReadsEveryTypeBack) {
  ScratchDir dir;
  std::vector<bool> deleted = {false, true, false};
  ASSERT_TRUE(writeTable(dir.file("ALL.DBF"), kAllTypes, allTypeRows(), &deleted).ok());
  Database db(dir.path());
  ASSERT_TRUE(db.use("all", true).ok());
  WorkArea* a = db.currentArea();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->alias(), "ALL");
  EXPECT_EQ(a->recCount(), 3u);
  EXPECT_EQ(a->fields().size(), kAllTypes.size());
  EXPECT_EQ(a->field("name").str(), "Tabby       ");
  EXPECT_DOUBLE_EQ(a->field("PRICE").num(), -12.5);
  EXPECT_DOUBLE_EQ(a->field("count").num(), 42);
  EXPECT_TRUE(a->field("OK").log());
  EXPECT_EQ(a->field("WHEN").date().julian, julianFromYmd(2026, 12, 12));
  EXPECT_EQ(a->field("NOTES").str(), "line one\r\nline two");
  EXPECT_FALSE(a->deleted());

  ASSERT_TRUE(a->skip().ok());
  EXPECT_TRUE(a->deleted());
  EXPECT_EQ(a->field("NAME").str(), "Caf\x82 au lait");  // cut to the width
  EXPECT_TRUE(a->field("WHEN").date().blank());
  EXPECT_EQ(a->field("NOTES").str(), "");

  ASSERT_TRUE(a->skip().ok());
  EXPECT_EQ(a->field("NOTES").str(), std::string(1500, 'x'));
  EXPECT_FALSE(a->field("OK").log());
  EXPECT_TRUE(a->field("NOPE").isUndefined());
  Value v;
  EXPECT_EQ(a->fieldValue("NOPE", v).code(), Status::Code::Invalid);

  ASSERT_TRUE(a->skip().ok());
  EXPECT_TRUE(a->eof());
  EXPECT_EQ(a->recno(), 4u);
  EXPECT_EQ(a->field("NAME").str(), std::string(12, ' '));
  EXPECT_EQ(a->field("NOTES").str(), "");
}

TEST(DbfFormat, WriterRefusesBadDefinitionsAndValuesWithoutWritingAnything) {
  struct Case {
    const char* what;
    std::vector<FieldInfo> fields;
    std::vector<std::vector<Value>> rows;
  } cases[] = {
      {"no fields", {}, {}},
      {"long name", {{"ELEVENCHARS", 'C', 5, 0}}, {}},
      {"duplicate", {{"A", 'C', 5, 0}, {"a", 'C', 5, 0}}, {}},
      {"bad type", {{"A", 'X', 5, 0}}, {}},
      {"date width", {{"A", 'D', 6, 0}}, {}},
      {"row size", {{"A", 'C', 5, 0}}, {{Value("x"), Value("y")}}},
      {"number too wide", {{"N", 'N', 4, 0}}, {{Value(123456)}}},
      {"text in a number", {{"N", 'N', 4, 0}}, {{Value("12")}}},
      {"0x1A in a memo", {{"M", 'M', 10, 0}}, {{Value("a\x1A")}}},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    Status s = writeTable(dir.file("T.DBF"), c.fields, c.rows);
    EXPECT_EQ(s.code(), Status::Code::Invalid) << c.what;
    EXPECT_FALSE(s.message().empty()) << c.what;
    EXPECT_TRUE(testing::listDir(dir.path()).empty()) << c.what;
  }
}

TEST(DbfFormat, WriterReplacesAnExistingTableWhole) {
  ScratchDir dir;
  ASSERT_TRUE(
      testing::writeTextTable(dir.file("T.DBF"), {testing::C("A", 3)}, {{"one"}, {"two"}, {"six"}})
          .ok());
  ASSERT_TRUE(testing::writeTextTable(dir.file("T.DBF"), {testing::C("A", 3)}, {{"new"}}).ok());
  Database db(dir.path());
  ASSERT_TRUE(db.use("T", true).ok());
  EXPECT_EQ(db.currentArea()->recCount(), 1u);
  EXPECT_EQ(db.currentArea()->field("A").str(), "new");
  EXPECT_EQ(testing::listDir(dir.path()).size(), 1u);  // no temporary left behind
}

// The Perl XBase module is an independent reader and writer of the format.
TEST(DbfFormat, IndependentToolReadsOursAndWeReadItsTables) {
  if (testing::run("perl -MXBase -e 1") != 0) {
    GTEST_SKIP() << "Perl XBase not installed";
  }
  ScratchDir dir;
  ASSERT_TRUE(writeTable(dir.file("ALL.DBF"), kAllTypes, allTypeRows()).ok());
  std::string out;
  ASSERT_EQ(testing::run("cd " + dir.str() +
                             " && perl -MXBase -e '$t = XBase->new(\"ALL.DBF\") or die "
                             "XBase->errstr; for $i (0..$t->last_record) { @r = "
                             "$t->get_record($i); $r[6] = length($r[6]) if defined $r[6]; "
                             "print join(\"|\", map { defined $_ ? $_ : \"\" } @r), \"\\n\" }'",
                         &out),
            0)
      << out;
  EXPECT_EQ(out,
            "0|Tabby|-12.5|42|1|20261212|18\n"
            "0|Caf\x82 au lait|0|-7|0||\n"
            "0||||||1500\n");

  ASSERT_EQ(
      testing::run("cd " + dir.str() +
                       " && perl -MXBase -e '$t = XBase->create(name => \"PERL\", "
                       "field_names => [\"KEY\", \"N\", \"D\", \"L\", \"M\"], "
                       "field_types => [\"C\", \"N\", \"D\", \"L\", \"M\"], "
                       "field_lengths => [6, 6, 8, 1, 10], field_decimals => [0, 1, 0, 0, 0]) "
                       "or die XBase->errstr; $t->set_record(0, \"abc\", 3.5, \"20240229\", 1, "
                       "\"memo text\"); $t->set_record(1, \"zz\", -1, undef, undef, undef); "
                       "$t->delete_record(1); $t->close'",
                   &out),
      0)
      << out;
  Database db(dir.path());
  ASSERT_TRUE(db.use("perl", true).ok()) << "perl-written table";
  WorkArea* a = db.currentArea();
  EXPECT_EQ(a->field("KEY").str(), "abc   ");
  EXPECT_DOUBLE_EQ(a->field("N").num(), 3.5);
  EXPECT_EQ(a->field("D").date().julian, julianFromYmd(2024, 2, 29));
  EXPECT_TRUE(a->field("L").log());
  EXPECT_EQ(a->field("M").str(), "memo text");
  ASSERT_TRUE(a->skip().ok());
  EXPECT_TRUE(a->deleted());
  EXPECT_DOUBLE_EQ(a->field("N").num(), -1);
  EXPECT_FALSE(a->field("L").log());
}

TEST(DbfFormat, ReplaceWritesInPlaceUnderTheRecordLock) {
  ScratchDir dir;
  ASSERT_TRUE(writeTable(dir.file("ALL.DBF"), kAllTypes, allTypeRows()).ok());
  const std::string before = testing::readFile(dir.file("ALL.DBF"));
  Database db(dir.path());
  ASSERT_TRUE(db.use("ALL", true).ok());
  WorkArea* a = db.currentArea();

  // Shared: no change without the lock.
  EXPECT_EQ(a->replace("NAME", Value("Ginger")).code(), Status::Code::LockRefused);
  EXPECT_EQ(testing::readFile(dir.file("ALL.DBF")), before);

  ASSERT_TRUE(a->lockRecord().ok());
  EXPECT_TRUE(a->replace("NAME", Value("Ginger")).ok());
  EXPECT_TRUE(a->replace("PRICE", Value(3.25)).ok());
  EXPECT_TRUE(a->replace("NOTES", Value("new memo")).ok());
  EXPECT_EQ(a->replace("PRICE", Value(1234567.0)).code(), Status::Code::Invalid);
  EXPECT_EQ(a->replace("PRICE", Value("text")).code(), Status::Code::Invalid);
  EXPECT_EQ(a->replace("NOPE", Value("x")).code(), Status::Code::Invalid);
  a->unlockRecord();
  EXPECT_EQ(a->field("NAME").str(), "Ginger      ");

  const std::string after = testing::readFile(dir.file("ALL.DBF"));
  ASSERT_EQ(after.size(), before.size());
  const size_t headerLen = 32 + 32 * kAllTypes.size() + 1;
  // Only the date bytes of the header and the changed fields of record 1 differ.
  for (size_t i = 0; i < after.size(); ++i) {
    const bool changed = (i >= 1 && i <= 3) || (i >= headerLen + 1 && i < headerLen + 1 + 20) ||
                         (i >= headerLen + 35 && i < headerLen + 45);
    if (!changed) {
      ASSERT_EQ(after[i], before[i]) << "byte " << i;
    }
  }
  EXPECT_EQ(after.substr(headerLen, 21), " Ginger          3.25");

  db.closeAll();
  Database again(dir.path());
  ASSERT_TRUE(again.use("ALL", false).ok());
  WorkArea* b = again.currentArea();
  EXPECT_EQ(b->field("NOTES").str(), "new memo");
  ASSERT_TRUE(b->skip(2).ok());
  EXPECT_EQ(b->field("NOTES").str(), std::string(1500, 'x'));  // older memos untouched
  // Exclusive use needs no record lock.
  EXPECT_TRUE(b->replace("COUNT", Value(9)).ok());
  ASSERT_TRUE(b->skip().ok());
  EXPECT_EQ(b->replace("COUNT", Value(1)).code(), Status::Code::Invalid);  // end of file
}

TEST(DbfFormat, ReadsFilesWithoutEndMarkAndWithLargerHeaderLength) {
  ScratchDir dir;
  ASSERT_TRUE(
      testing::writeTextTable(dir.file("T.DBF"), {testing::C("A", 3)}, {{"abc"}, {"def"}}).ok());
  std::string b = testing::readFile(dir.file("T.DBF"));
  // Header length grows by 4 bytes of padding after the 0x0D; no 0x1A at the end.
  std::string grown = b.substr(0, 65) + std::string(4, '\0') + b.substr(65, b.size() - 66);
  grown[8] = static_cast<char>(69);
  testing::writeFile(dir.file("T.DBF"), grown);
  Database db(dir.path());
  ASSERT_TRUE(db.use("t", true).ok());
  EXPECT_EQ(testing::walk(db, "a"), (std::vector<std::string>{"abc", "def"}));
}

// A file whose writes fail: every change reports the error and changes nothing.
class FailingWrites : public MemoryFile {
 public:
  using MemoryFile::MemoryFile;
  Status writeAt(uint64_t, const void*, size_t) override {
    return Status::IOError(name() + ": disk full");
  }
  bool writable() const override { return true; }
};

struct NoHost : AreaHost {
  bool hidesDeleted() const override { return false; }
  Area* areaNamed(std::string_view) override { return nullptr; }
  const std::string& dir() const override { return d; }
  FileSystem& fs() const override { return FileSystem::posix(); }
  const RecordView* resolveAlias(std::string_view) const override { return nullptr; }
  std::string d = ".";
};

TEST(DbfFormat, FailedWritesReportTheErrorAndChangeNothing) {
  ScratchDir dir;
  ASSERT_TRUE(writeTable(dir.file("ALL.DBF"), kAllTypes, allTypeRows()).ok());
  const std::string table = testing::readFile(dir.file("ALL.DBF"));
  std::unique_ptr<DbfFile> dbf;
  ASSERT_TRUE(DbfFile::open(std::make_unique<FailingWrites>("ALL.DBF", table), dbf).ok());
  const std::string memo = testing::readFile(dir.file("ALL.DBT"));
  auto dbt = std::make_unique<DbtFile>(std::make_unique<FailingWrites>("ALL.DBT", memo));
  NoHost host;
  Area a(host, "ALL", std::move(dbf), std::move(dbt), true);
  ASSERT_TRUE(a.goTop().ok());
  for (const char* f : {"NAME", "NOTES"}) {
    Status s = a.replace(f, Value("changed"));
    EXPECT_EQ(s.code(), Status::Code::IOError) << f;
    EXPECT_NE(s.message().find("disk full"), std::string::npos) << s.message();
  }
  EXPECT_EQ(a.field("NAME").str(), "Tabby       ");
  EXPECT_EQ(a.field("NOTES").str(), "line one\r\nline two");

  // A table that cannot be written where it should go leaves nothing behind.
  EXPECT_EQ(writeTable(dir.file("missing/T.DBF"), kAllTypes, allTypeRows()).code(),
            Status::Code::IOError);
  EXPECT_EQ(testing::listDir(dir.path()).size(), 2u);
}

TEST(DbfFormat, MemoAppendGoesToTheEndWhateverTheHeaderSays) {
  for (uint32_t headerNext : {0u, 1u, 2u, 3u, 5000000u}) {
    std::string file = memoHeader(3) + memoBlocks("old one") + memoBlocks("old two");
    file[0] = static_cast<char>(headerNext & 0xFF);
    file[1] = static_cast<char>((headerNext >> 8) & 0xFF);
    file[2] = static_cast<char>((headerNext >> 16) & 0xFF);
    DbtFile dbt(std::make_unique<MemoryFile>("M.DBT", file));
    uint32_t block = 0;
    ASSERT_TRUE(dbt.append("new", block).ok()) << headerNext;
    EXPECT_EQ(block, 3u) << headerNext;
    std::string text;
    for (auto [b, expect] : {std::pair{1u, "old one"}, {2u, "old two"}, {3u, "new"}}) {
      ASSERT_TRUE(dbt.read(b, text).ok());
      EXPECT_EQ(text, expect) << headerNext;
    }
    EXPECT_EQ(dbt.file().size(), 4u * 512);
  }
}

TEST(DbfFormat, FieldValueCodecTable) {
  struct Case {
    FieldInfo f;
    std::string stored;
    Value expect;
  } cases[] = {
      {{"N", 'N', 6, 2}, "  1.50", Value(1.5)},
      {{"N", 'N', 6, 0}, "      ", Value(0.0)},
      {{"N", 'N', 6, 0}, "  -3  ", Value(-3.0)},
      {{"N", 'N', 6, 0}, "  x3  ", Value(0.0)},
      {{"L", 'L', 1, 0}, "y", Value(true)},
      {{"L", 'L', 1, 0}, "?", Value(false)},
      {{"D", 'D', 8, 0}, "20240230", Value(Date{})},
      {{"D", 'D', 8, 0}, "19991231", Value(Date{julianFromYmd(1999, 12, 31)})},
  };
  for (const Case& c : cases) EXPECT_EQ(decodeField(c.f, c.stored), c.expect) << c.stored;

  struct Block {
    std::string stored;
    long block;
  } blocks[] = {{"         7", 7},
                {"0000000012", 12},
                {"          ", 0},
                {"   7\0\0\0\0\0\0", 7},
                {"  12x     ", -1}};
  for (const Block& b : blocks) EXPECT_EQ(memoBlock(b.stored), b.block) << b.stored;

  std::string out;
  EXPECT_TRUE(encodeField({"N", 'N', 6, 2}, Value(-0.001), out).ok());
  EXPECT_EQ(out, "  0.00");
  EXPECT_TRUE(encodeField({"N", 'N', 3, 0}, Value(999), out).ok());
  EXPECT_EQ(out, "999");
  EXPECT_FALSE(encodeField({"N", 'N', 3, 0}, Value(1000), out).ok());
  EXPECT_FALSE(encodeField({"N", 'N', 3, 0}, Value(std::nan("")), out).ok());
}

}  // namespace
}  // namespace ql::db
