#include "kb/tier_table.h"

#include <gtest/gtest.h>

#include "db/table_writer.h"
#include "kb/tables.h"
#include "kb_test_support.h"

namespace ql::kb {
namespace {

using test::buildSample;
using test::ScratchDir;

TEST(KbTiers, LooksUpSignsAndAilmentsAndKeepsTheSelectedArea) {
  ScratchDir dir;
  ASSERT_EQ(buildSample(dir.str()), "");
  db::Database db(dir.str());
  ASSERT_TRUE(db.use("symptoms", true).ok());
  {
    TierLookup tiers(db);
    ASSERT_TRUE(tiers.status().ok()) << tiers.status().message();
    EXPECT_EQ(db.current(), 1);
    EXPECT_EQ(tiers.ofSign("0006"), Tier::Now);
    EXPECT_EQ(tiers.ofSign("0004 "), Tier::Watch);
    EXPECT_EQ(tiers.ofSign("0042"), kTierWhenUnknown);
    EXPECT_EQ(tiers.ofSign("0101"), kTierWhenUnknown) << "an ailment's number is no sign";
    const AilmentFacts flu = tiers.ofAilment("0101");
    EXPECT_EQ(flu.tier, Tier::Soon);
    EXPECT_EQ(flu.howCommon, HowCommon::Common);
    EXPECT_EQ(flu.per10000, 250.0);
    const AilmentFacts gastritis = tiers.ofAilment("0102");
    EXPECT_EQ(gastritis.howCommon, HowCommon::Occasional);
    EXPECT_FALSE(gastritis.per10000.has_value()) << "a blank figure is no figure";
    EXPECT_NE(db.byAlias("TIERS"), nullptr);
    EXPECT_TRUE(tiers.status().ok());
  }
  EXPECT_EQ(db.byAlias("TIERS"), nullptr) << "closed with the lookup";
  EXPECT_EQ(db.current(), 1);
}

TEST(KbTiers, AMissingOrDamagedTableIsReportedAndCountsAsUnknown) {
  ScratchDir dir;
  ASSERT_EQ(buildSample(dir.str()), "");
  {
    ASSERT_TRUE(db::writeTable(dir.str() + "/TIERS.DBF", tiersTable().fields,
                               {{Value("S"), Value("0001"), Value("later"), Value(""), Value()}})
                    .ok());
    db::Database db(dir.str());
    db.selectFree();
    ASSERT_TRUE(db.use("tiers", false).ok());
    ASSERT_TRUE(db.createIndex("TIERS", "kind+no").ok());
    db.closeCurrent();
    TierLookup tiers(db);
    EXPECT_EQ(tiers.ofSign("0001"), kTierWhenUnknown);
    EXPECT_EQ(tiers.status().code(), db::Status::Code::Corruption);
    EXPECT_NE(tiers.status().message().find("TIERS.DBF: record 1"), std::string::npos)
        << tiers.status().message();
  }
  std::filesystem::remove(dir.path() / "TIERS.DBF");
  db::Database db(dir.str());
  TierLookup tiers(db);
  EXPECT_EQ(tiers.status().code(), db::Status::Code::NotFound);
  EXPECT_EQ(tiers.ofAilment("0101").tier, kTierWhenUnknown);
}

TEST(KbTiers, NamesAndClasses) {
  for (Tier t : {Tier::Now, Tier::Today, Tier::Soon, Tier::Watch})
    EXPECT_EQ(tierNamed(tierName(t)), t);
  EXPECT_EQ(tierNamed(" TODAY "), Tier::Today);
  EXPECT_FALSE(tierNamed("later"));
  EXPECT_TRUE(moreUrgent(Tier::Now, Tier::Today));
  EXPECT_FALSE(moreUrgent(Tier::Soon, Tier::Soon));
  const struct {
    double per10000;
    HowCommon expected;
  } cases[] = {{1400, HowCommon::Common},   {100, HowCommon::Common}, {99.9, HowCommon::Occasional},
               {10, HowCommon::Occasional}, {9.5, HowCommon::Rare},   {0.1, HowCommon::Rare}};
  for (const auto& c : cases) EXPECT_EQ(howCommonFor(c.per10000), c.expected) << c.per10000;
}

}  // namespace
}  // namespace ql::kb
