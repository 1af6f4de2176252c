#include "kb/ailment_ranking.h"

#include <gtest/gtest.h>

#include <cmath>

#include "db/table_writer.h"
#include "kb/how_soon.h"
#include "kb/tables.h"
#include "kb_test_support.h"

namespace ql::kb {
namespace {

using test::buildSample;
using test::ScratchDir;

// The score as the help topic writes it down, case by case.
TEST(KbRanking, ScoreIsTheWrittenFormula) {
  const double half = 0.5;
  const struct {
    const char* what;
    FitEvidence evidence;
    double expected;
  } cases[] = {
      {"a study's figure is the prior",
       {250.0, HowCommon::Rare, {'1'}, 0},
       half * std::log(250) + std::log(0.9)},
      {"else the middle of the class",
       {std::nullopt, HowCommon::Occasional, {'2', '3'}, 0},
       half * std::log(30) + std::log(0.5) + std::log(0.2)},
      {"no class counts as rare",
       {std::nullopt, std::nullopt, {'1'}, 0},
       half * std::log(3) + std::log(0.9)},
      {"a sign it does not show",
       {std::nullopt, HowCommon::Common, {'1', 0}, 0},
       half * std::log(150) + std::log(0.9) + std::log(0.01)},
      {"each usual sign not chosen",
       {std::nullopt, HowCommon::Common, {'1'}, 2},
       half * std::log(150) + std::log(0.9) + 2 * std::log(0.6)},
  };
  for (const auto& c : cases) EXPECT_NEAR(fitScore(c.evidence), c.expected, 1e-9) << c.what;
}

// More signs explained beats a commoner ailment; among equals the commoner one wins; a
// usual sign not reported costs a place.
TEST(KbRanking, SignsOutweighHowCommon) {
  const FitEvidence rareBoth{std::nullopt, HowCommon::Rare, {'2', '2'}, 0};
  const FitEvidence commonOne{std::nullopt, HowCommon::Common, {'2', 0}, 0};
  EXPECT_GT(fitScore(rareBoth), fitScore(commonOne));
  const FitEvidence common{std::nullopt, HowCommon::Common, {'2', '2'}, 0};
  EXPECT_GT(fitScore(common), fitScore(rareBoth));
  const FitEvidence commonMissing{std::nullopt, HowCommon::Common, {'2', '2'}, 1};
  EXPECT_LT(fitScore(commonMissing), fitScore(common));
}

TEST(KbRanking, RanksTheSampleAndSaysWhatToLookFor) {
  ScratchDir dir;
  ASSERT_EQ(buildSample(dir.str()), "");
  db::Database db(dir.str());
  for (const TableDef& t : tables()) {
    db.selectFree();
    ASSERT_TRUE(db.use(t.name, true).ok());
    ASSERT_TRUE(db.currentArea()->setIndexes(indexNames(t)).ok());
  }
  db::WorkArea& symptoms = *db.byAlias("SYMPTOMS");
  symptoms.setOrder(Symptoms::kByDesc.order());
  ASSERT_TRUE(symptoms.goTo(3).ok());
  db.select(db.areaOf("XREF"));

  Ranking r;
  // Sneezing (0008) and vomiting (0001), a sign twice, and one that is not there.
  ASSERT_TRUE(rankAilments(db, {"0008", "0001", "0008", "0099"}, r).ok());
  EXPECT_EQ(r.signsCompared, 2u);
  EXPECT_EQ(r.gone, std::vector<std::string>{"0099"});
  ASSERT_EQ(r.ailments.size(), 3u);
  EXPECT_EQ(r.ailments[0].description, "Feline flu") << "the only one with both signs";
  EXPECT_EQ(r.ailments[0].codes, "13");
  EXPECT_EQ(r.ailments[0].explains, 2u);
  EXPECT_EQ(r.ailments[0].usuallyAlso, "Coughing") << "its other sign of code 1";
  EXPECT_EQ(r.ailments[0].tier, Tier::Soon);
  double shares = 0;
  for (const RankedAilment& a : r.ailments) shares += a.share;
  EXPECT_NEAR(shares, 1.0, 1e-9);
  for (size_t i = 1; i < r.ailments.size(); ++i)
    EXPECT_GE(r.ailments[i - 1].score, r.ailments[i].score);

  // Nothing the screens stand on moved.
  EXPECT_EQ(db.current(), db.areaOf("XREF"));
  EXPECT_EQ(symptoms.order(), Symptoms::kByDesc.order());
  EXPECT_EQ(symptoms.recno(), 3u);
}

// A knowledge base with more ailments than four digits number: the links' key by
// ailment is the whole wider number, so each ailment still finds its own usual signs.
TEST(KbRanking, WiderAilmentNumbersFindTheirOwnUsualSigns) {
  ScratchDir dir;
  ASSERT_EQ(buildSample(dir.str()), "");
  const std::vector<db::FieldInfo> ailmentFields = {{"A_NO", 'C', 6, 0}, {"A_DESC", 'C', 60, 0}};
  const std::vector<db::FieldInfo> linkFields = {
      {"A_NO", 'C', 6, 0}, {"S_NO", 'C', 4, 0}, {"OCCURS", 'C', 1, 0}};
  // Ailment 000101 has sneezing (0008) and coughing (0006) as usual signs; 001010, whose
  // number begins alike in four digits, has vomiting (0001).
  ASSERT_TRUE(db::writeTable(
                  (dir.path() / "AILMENTS.DBF").string(), ailmentFields,
                  {{Value("000101"), Value("Feline flu")}, {Value("001010"), Value("Gastritis")}})
                  .ok());
  ASSERT_TRUE(db::writeTable((dir.path() / "XREF.DBF").string(), linkFields,
                             {{Value("000101"), Value("0008"), Value("1")},
                              {Value("000101"), Value("0006"), Value("1")},
                              {Value("001010"), Value("0001"), Value("1")},
                              {Value("001010"), Value("0008"), Value("2")}})
                  .ok());
  db::Database db(dir.str());
  for (const TableDef& t : tables()) {
    if (t.name != "ailments" && t.name != "xref" && t.name != "symptoms") continue;
    db.selectFree();
    ASSERT_TRUE(db.use(t.name, false).ok());
    if (t.name != "symptoms") {
      for (const IndexDef& index : t.indexes)
        ASSERT_TRUE(db.createIndex(std::string(index.name), std::string(index.keyExpr)).ok());
    }
    ASSERT_TRUE(db.currentArea()->setIndexes(indexNames(t)).ok());
  }
  Ranking r;
  ASSERT_TRUE(rankAilments(db, {"0008"}, r).ok());
  ASSERT_EQ(r.ailments.size(), 2u);
  for (const RankedAilment& a : r.ailments) {
    if (a.number == "000101") {
      EXPECT_EQ(a.usualNotChosen, std::vector<std::string>{"0006"});
    } else {
      EXPECT_EQ(a.usualNotChosen, std::vector<std::string>{"0001"});
    }
  }
}

TEST(KbRanking, ADamagedIndexIsReportedNotRankedAround) {
  ScratchDir dir;
  ASSERT_EQ(buildSample(dir.str()), "");
  test::writeFile(dir.path() / "XSO.NTX", std::string(1024, '\xff'));
  db::Database db(dir.str());
  for (const TableDef& t : tables()) {
    db.selectFree();
    ASSERT_TRUE(db.use(t.name, true).ok());
    if (!db.currentArea()->setIndexes(indexNames(t)).ok()) {
      // The engine refuses the damaged header at once: nothing to rank with.
      Ranking r;
      EXPECT_FALSE(rankAilments(db, {"0008"}, r).ok());
      EXPECT_TRUE(r.ailments.empty());
      return;
    }
  }
  Ranking r;
  EXPECT_FALSE(rankAilments(db, {"0008"}, r).ok());
  EXPECT_TRUE(r.ailments.empty());
}

RankedAilment ranked(const char* description, Tier tier, double share) {
  RankedAilment a;
  a.description = description;
  a.tier = tier;
  a.share = share;
  return a;
}

// The advice: the most urgent sign, raised by a likely ailment among the first three.
TEST(KbRanking, HowSoonTakesTheSignsThenALikelyAilment) {
  const std::vector<SignTierOf> straining = {{"Hiding", Tier::Watch},
                                             {"Straining to pass urine", Tier::Today}};
  const struct {
    const char* what;
    std::vector<SignTierOf> signs;
    std::vector<RankedAilment> ranking;
    Tier tier;
    const char* because;
    bool raised;
  } cases[] = {
      {"the most urgent sign", straining, {}, Tier::Today, "Straining to pass urine", false},
      {"a likely ailment raises it",
       straining,
       {ranked("Cystitis", Tier::Soon, 0.5), ranked("Bladder blockage", Tier::Now, 0.3)},
       Tier::Now,
       "Bladder blockage",
       true},
      {"an unlikely one does not",
       straining,
       {ranked("Cystitis", Tier::Soon, 0.85), ranked("Bladder blockage", Tier::Now, 0.1)},
       Tier::Today,
       "Straining to pass urine",
       false},
      {"nor one below the first three",
       straining,
       {ranked("A", Tier::Soon, 0.2), ranked("B", Tier::Soon, 0.2), ranked("C", Tier::Soon, 0.2),
        ranked("D", Tier::Now, 0.4)},
       Tier::Today,
       "Straining to pass urine",
       false},
      {"a less urgent ailment never lowers it",
       straining,
       {ranked("Cystitis", Tier::Watch, 1.0)},
       Tier::Today,
       "Straining to pass urine",
       false},
      {"watch signs raised to soon",
       {{"Sneezing", Tier::Watch}},
       {ranked("Cat flu", Tier::Soon, 0.7)},
       Tier::Soon,
       "Cat flu",
       true},
  };
  for (const auto& c : cases) {
    const std::optional<HowSoon> advice = adviseHowSoon(c.signs, c.ranking);
    ASSERT_TRUE(advice) << c.what;
    EXPECT_EQ(advice->tier, c.tier) << c.what;
    EXPECT_EQ(advice->because, c.because) << c.what;
    EXPECT_EQ(advice->raisedByAilment, c.raised) << c.what;
  }
  EXPECT_FALSE(adviseHowSoon({}, {ranked("Cat flu", Tier::Now, 1.0)}));
}

}  // namespace
}  // namespace ql::kb
