// Expressions of display lines and index keys: results, widths (the key size of an
// index), and clear refusals of anything that is not an expression we evaluate.
#include "db/expr.h"

#include "db/date_text.h"
#include "db/work_area.h"
#include "tests/db/db_fixture.h"

namespace ql::db {
namespace {

using testing::ScratchDir;

class Expressions : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(writeTable(dir.file("REC.DBF"),
                           {{"NAME", 'C', 10, 0},
                            {"NO", 'C', 4, 0},
                            {"QTY", 'N', 7, 2},
                            {"FLAG", 'L', 1, 0},
                            {"BORN", 'D', 8, 0},
                            {"NOTES", 'M', 10, 0}},
                           {{Value("  Caf\x82 Ox"), Value("0042"), Value(-3.5), Value(true),
                             Value(Date{julianFromYmd(2021, 3, 9)}), Value("memo")}})
                    .ok());
    ASSERT_TRUE(
        testing::writeTextTable(dir.file("OTHER.DBF"), {testing::C("DESC", 6)}, {{"far"}}).ok());
    ASSERT_TRUE(db.use("rec", true).ok());
    db.selectFree();
    ASSERT_TRUE(db.use("other", true).ok());
    db.select(1);
  }
  ScratchDir dir;
  Database db{dir.path()};
};

TEST_F(Expressions, EvaluateToTheValuesTheRunTimeGives) {
  struct Case {
    const char* expr;
    Value expect;
  } cases[] = {
      {"name", Value("  Caf\x82 Ox ")},
      {"NAME+no", Value("  Caf\x82 Ox 0042")},
      {"upper(name)", Value("  CAF\x82 OX ")},
      {"lower(name)", Value("  caf\x82 ox ")},
      {"trim(name) + '|'", Value("  Caf\x82 Ox|")},
      {"rtrim(name) + '|'", Value("  Caf\x82 Ox|")},
      {"ltrim(name) + '|'", Value("Caf\x82 Ox |")},
      {"alltrim(name) + \"|\"", Value("Caf\x82 Ox|")},
      {"str(qty)", Value("  -3.50")},
      {"str(qty, 5)", Value("   -4")},
      {"str(qty, 6, 1)", Value("  -3.5")},
      {"str(123456, 3)", Value("***")},
      {"substr(no, 2, 2)", Value("04")},
      {"substr(no, 3)", Value("42")},
      {"substr(no, -1)", Value("2")},
      {"substr(no, 9)", Value("")},
      {"left(no, 2) + right(no, 1)", Value("002")},
      {"left(no, 99)", Value("0042")},
      {"space(3) + 'x'", Value("   x")},
      {"dtos(born)", Value("20210309")},
      {"val(no) + 1", Value(43.0)},
      {"len(name)", Value(10.0)},
      {"qty - 1.5", Value(-5.0)},
      {"-qty", Value(3.5)},
      {"recno()", Value(1.0)},
      {"deleted()", Value(false)},
      {"flag", Value(true)},
      {"born", Value(Date{julianFromYmd(2021, 3, 9)})},
      {"notes + '!'", Value("memo!")},
      {"other->desc + field->no", Value("far   0042")},
      {"Other -> Desc", Value("far   ")},
      {"  ( 'a' + ('b') )  ", Value("ab")},
      {"substr(no, 99999999999999999999) + '|'", Value("|")},
      {"str(qty, 5, 99999999999999999999)", Value("*****")},
      {"len(space(99999999999999999999))", Value(65535.0)},
  };
  for (const Case& c : cases) {
    Value v;
    Status s = db.eval(c.expr, v);
    ASSERT_TRUE(s.ok()) << c.expr << ": " << s.message();
    EXPECT_TRUE(v == c.expect) << c.expr << " gave \"" << v.str() << "\" " << v.num();
  }
}

TEST_F(Expressions, WidthOfATextResultIsTheKeySize) {
  struct Case {
    const char* expr;
    int width;
  } cases[] = {
      {"upper(name)", 10}, {"no+name", 14},   {"'ab' + no", 6},          {"str(qty)", 7},
      {"str(qty, 4)", 4},  {"dtos(born)", 8}, {"substr(name, 3, 2)", 2}, {"substr(name, 3)", 8},
      {"left(no, 2)", 2},  {"space(5)", 5},   {"trim(name)", 10},        {"other->desc", 6},
  };
  std::unique_ptr<DbfFile> rec, other;
  for (auto [name, out] : {std::pair{"REC.DBF", &rec}, std::pair{"OTHER.DBF", &other}}) {
    std::unique_ptr<DataFile> f;
    ASSERT_TRUE(FileSystem::posix().open(dir.file(name), FileSystem::Access::ReadOnly, f).ok());
    ASSERT_TRUE(DbfFile::open(std::move(f), *out).ok());
  }
  StoredRecord recView(*rec, nullptr), otherView(*other, nullptr);
  struct Aliases : AliasResolver {
    const RecordView* other;
    const RecordView* resolveAlias(std::string_view a) const override {
      return upperAscii(a) == "OTHER" ? other : nullptr;
    }
  } aliases;
  aliases.other = &otherView;
  for (const Case& c : cases) {
    std::unique_ptr<Expr> e;
    ASSERT_TRUE(Expr::compile(c.expr, recView, &aliases, e).ok()) << c.expr;
    EXPECT_EQ(e->width(), c.width) << c.expr;
  }
}

TEST_F(Expressions, AnythingElseIsAClearErrorNamingTheCulprit) {
  struct Case {
    const char* expr;
    const char* mentions;
  } cases[] = {
      {"nosuch", "unknown field NOSUCH"},
      {"nobody->desc", "unknown alias NOBODY"},
      {"other->nosuch", "OTHER->NOSUCH"},
      {"run('rm -rf /')", "unknown function RUN()"},
      {"name + qty", "cannot combine text and a number"},
      {"name - no", "cannot combine"},
      {"-name", "needs a number"},
      {"upper(qty)", "UPPER() argument 1 must be text"},
      {"upper(name, no)", "UPPER() takes 1 arguments"},
      {"str()", "STR() takes 1 to 3"},
      {"'open", "text not closed"},
      {"(name", "\")\" expected"},
      {"name)", "unexpected \")\""},
      {"name no", "unexpected \"n\""},
      {"", "missing operand"},
      {"1.2.3", "bad number"},
      {"other->", "field name expected"},
      {"#", "unexpected \"#\""},
      {"name; quit", "unexpected \";\""},
  };
  for (const Case& c : cases) {
    Value v;
    Status s = db.eval(c.expr, v);
    EXPECT_EQ(s.code(), Status::Code::Invalid) << c.expr;
    EXPECT_NE(s.message().find(c.mentions), std::string::npos) << c.expr << " -> " << s.message();
  }
  Value v;
  const std::string deep = std::string(200, '(') + "name" + std::string(200, ')');
  EXPECT_NE(db.eval(deep, v).message().find("nesting too deep"), std::string::npos);
}

TEST_F(Expressions, AnAliasClosedAfterCompilingIsReportedNotFollowed) {
  Value v;
  ASSERT_TRUE(db.eval("other->desc", v).ok());
  db.select(2);
  db.closeCurrent();
  db.select(1);
  Status s = db.eval("other->desc", v);
  EXPECT_EQ(s.code(), Status::Code::Invalid);
  EXPECT_NE(s.message().find("OTHER"), std::string::npos);
}

}  // namespace
}  // namespace ql::db
