#include "kb/kb_tool.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "db/table_writer.h"
#include "kb/index_rebuild.h"
#include "kb/kb_builder.h"
#include "kb/tables.h"
#include "kb_test_support.h"
#include "peer_process.h"
#include "platform/headless.h"
#include "platform/text.h"

namespace ql::kb {
namespace {

using namespace test;

struct ToolRun {
  int status;
  std::string out, err;
};

// The progress lines of the seven indexes, as the program's own rebuild writes them.
const std::string kSevenIndexes =
    "\ncreating index 1 of 7\ncreating index 2 of 7\ncreating index 3 of 7"
    "\ncreating index 4 of 7\ncreating index 5 of 7\ncreating index 6 of 7"
    "\ncreating index 7 of 7";

ToolRun runTool(std::vector<std::string> args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = runKbTool(args, in, out, err);
  return {status, out.str(), err.str()};
}

TEST(KbTool, BuildCheckReindexCheck) {
  ScratchDir dir;
  const std::string kb = dir.str("kb/deeper");  // created when missing
  ToolRun r = runTool({"build", samplePath(), kb});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "quelor-kb: " + kb +
                       ": 8 symptoms, 3 ailments, 18 links, 14 help topics, 2 emergency flags, "
                       "11 tiers, 0 owner words\n");
  for (const char* f :
       {"CONFIG.DBF", "SYMPTOMS.DBF", "AILMENTS.DBF", "XREF.DBF",  "HELPTEXT.DBF", "HELPTEXT.DBT",
        "URGENT.DBF", "SDESC.NTX",    "SNO.NTX",      "ADESC.NTX", "ANO.NTX",      "XAO.NTX",
        "XSO.NTX",    "HELPTEXT.NTX", "URGENT.NTX",   "WORDS.DBF", "WORDS.NTX",    "TIERS.DBF",
        "TIERS.NTX",  "LEXICON.DBF",  "LEXICON.NTX"}) {
    EXPECT_TRUE(fs::exists(fs::path(kb) / f)) << f;
  }
  size_t entries = 0;
  for (const auto& e : fs::directory_iterator(kb)) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 21u) << "no staging files left behind";

  r = runTool({"check", kb});
  EXPECT_EQ(r.status, 0) << r.out;
  r = runTool({"reindex", kb});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kSevenIndexes +
                       "\ncreating the index of the emergency flags\ncreating the index of the "
                       "tiers\ncreating the index of the owner lexicon\ncreating the word index\n");
  EXPECT_EQ(r.err, "");
  r = runTool({"check", kb});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(r.out, "quelor-kb: " + kb + ": all indexes and content rules hold\n");
}

TEST(KbTool, ABadSourceLineNamesItAndWritesNothing) {
  ScratchDir dir;
  copySample(dir.path() / "src");
  appendFile(dir.path() / "src" / "xref.tsv", "0101\t0002\t7\n");
  ToolRun r = runTool({"build", dir.str("src"), dir.str("kb")});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "quelor-kb: " + dir.str("src") + "/xref.tsv:20: OCCURS must be 1, 2 or 3, not \"7\"\n");
  EXPECT_FALSE(fs::exists(dir.path() / "kb"));

  // Over an existing knowledge base, nothing is replaced either.
  ASSERT_EQ(runTool({"build", samplePath(), dir.str("kb")}).status, 0);
  const std::string before = readFile(dir.path() / "kb" / "XREF.DBF");
  EXPECT_EQ(runTool({"build", dir.str("src"), dir.str("kb")}).status, 1);
  EXPECT_EQ(readFile(dir.path() / "kb" / "XREF.DBF"), before);
}

// A control character the build refuses is named, not sent to the terminal: 0x9B (CSI)
// would start a command of the terminal's own.
TEST(KbTool, ARefusedControlCharacterIsShownEscaped) {
  ScratchDir dir;
  copySample(dir.path() / "src");
  appendFile(dir.path() / "src" / "symptoms.tsv", "0099\tBad \xC2\x9B[2J sign\n");
  ToolRun r = runTool({"build", dir.str("src"), dir.str("kb")});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("character \"<U+009B>\" has no code page 437 form"), std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find('\x9B'), std::string::npos) << r.err;
}

TEST(KbTool, KeepConfigLeavesTheUsersSettings) {
  ScratchDir dir;
  const std::string kb = dir.str("kb");
  ASSERT_EQ(runTool({"build", samplePath(), kb}).status, 0);
  // The user's own settings, under a lower-case name as another system may write it.
  std::vector<Value> row;
  for (const db::FieldInfo& f : findTable("config")->fields) {
    row.emplace_back(f.name == "CFG_SOUND" ? "On " : "N/W");
  }
  fs::remove(fs::path(kb) / "CONFIG.DBF");
  ASSERT_TRUE(db::writeTable(kb + "/config.dbf", findTable("config")->fields, {row}).ok());
  const std::string users = readFile(fs::path(kb) / "config.dbf");
  fs::remove(fs::path(kb) / "SNO.NTX");

  ASSERT_EQ(runTool({"build", "--keep-config", samplePath(), kb}).status, 0);
  EXPECT_EQ(readFile(fs::path(kb) / "config.dbf"), users);
  EXPECT_FALSE(fs::exists(fs::path(kb) / "CONFIG.DBF"));
  EXPECT_TRUE(fs::exists(fs::path(kb) / "SNO.NTX"));  // the rest is written again

  ASSERT_EQ(runTool({"build", samplePath(), kb}).status, 0);  // without: replaced
  EXPECT_TRUE(fs::exists(fs::path(kb) / "CONFIG.DBF"));
  EXPECT_FALSE(fs::exists(fs::path(kb) / "config.dbf"));

  // Settings that cannot be read are not kept: set aside, and replaced.
  writeFile(fs::path(kb) / "CONFIG.DBF", "r" + readFile(fs::path(kb) / "CONFIG.DBF").substr(1));
  const std::string damaged = readFile(fs::path(kb) / "CONFIG.DBF");
  ToolRun r = runTool({"build", "--keep-config", samplePath(), kb});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("CONFIG.DBF was damaged (CONFIG.DBF: version byte 0x72 is not a dBASE III "
                       "table): it is kept as CONFIG.BAD"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(readFile(fs::path(kb) / "CONFIG.BAD"), damaged);
  EXPECT_EQ(runTool({"check", kb}).status, 0);
}

// Each file of a knowledge base damaged in each way a crash, a sync tool or a full disk
// leaves one: the repair the program names makes it good from the installed knowledge
// base, and the check then finds every index and table sound.
TEST(KbTool, RepairCuresEveryDamagedOrMissingFile) {
  ScratchDir dir;
  const std::string installed = dir.str("installed"), kb = dir.str("kb");
  ASSERT_EQ(runTool({"build", samplePath(), installed}).status, 0);
  struct Damage {
    const char* what;
    std::function<void(const fs::path&)> apply;
    bool indexesOnly;
  } damages[] = {
      {"cut short", [](const fs::path& f) { fs::resize_file(f, 100); }, false},
      {"header bytes", [](const fs::path& f) { writeFile(f, "x\x7f" + readFile(f).substr(2)); },
       false},
      {"an index page's body",
       [](const fs::path& f) {
         std::string b = readFile(f);
         for (size_t i = 1024 + 40; i < 1024 + 56; ++i) b[i] = '\x7F';
         writeFile(f, b);
       },
       true},
      {"deleted", [](const fs::path& f) { fs::remove(f); }, false},
  };
  for (const auto& entry : fs::directory_iterator(installed)) {
    const std::string name = entry.path().filename().string();
    for (const Damage& d : damages) {
      if (d.indexesOnly && entry.path().extension() != ".NTX") continue;
      fs::remove_all(kb);
      fs::copy(installed, kb);
      d.apply(fs::path(kb) / name);
      ToolRun r = runTool({"repair", "--from", installed, kb});
      EXPECT_EQ(r.status, 0) << name << " " << d.what << ": " << r.err;
      EXPECT_NE(r.out.find("quelor-kb: " + kb + ": repaired"), std::string::npos) << r.out;
      r = runTool({"check", kb});
      EXPECT_EQ(r.status, 0) << name << " " << d.what << ": " << r.out;
    }
  }
}

TEST(KbTool, RefusesToReplaceTablesAnotherCopyHasOpen) {
  ScratchDir dir;
  const std::string kb = dir.str("kb");
  ASSERT_EQ(runTool({"build", samplePath(), kb}).status, 0);
  const std::string before = readFile(fs::path(kb) / "SYMPTOMS.DBF");
  PeerHolder peer(kb, "symptoms", /*exclusive=*/false);
  ASSERT_TRUE(peer.holds());
  ToolRun r = runTool({"build", samplePath(), kb});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("SYMPTOMS.DBF is in use by another copy"), std::string::npos) << r.err;
  EXPECT_EQ(readFile(fs::path(kb) / "SYMPTOMS.DBF"), before);
}

// While another copy holds a table, reindex shows the notice on the console and
// takes the answer from standard input; the end of input gives up.  The flags are
// asked for after the seven indexes, which stay rebuilt.
TEST(KbTool, ReindexAsksOnTheConsoleWhileATableIsHeld) {
  for (const std::string table : {"AILMENTS", "URGENT"}) {
    ScratchDir dir;
    const std::string kb = dir.str("kb");
    ASSERT_EQ(runTool({"build", samplePath(), kb}).status, 0);
    PeerHolder peer(kb, table, /*exclusive=*/false);
    ASSERT_TRUE(peer.holds()) << table;
    for (const char* input : {"\n\nq\n", ""}) {
      ToolRun r = runTool({"reindex", kb}, input);
      EXPECT_EQ(r.status, 1) << table << input;
      EXPECT_NE(r.out.find("║ File " + table + " is LOCKED by another user!"), std::string::npos)
          << r.out;
      EXPECT_NE(r.out.find("Press ANY KEY to try again, \"Q\" to quit"), std::string::npos);
      EXPECT_EQ(r.out.find("creating index 7 of 7") != std::string::npos, table == "URGENT")
          << r.out;
      EXPECT_NE(r.err.find(table + ".DBF is in use"), std::string::npos) << r.err;
      EXPECT_NE(r.err.find("the indexes were not all rebuilt"), std::string::npos) << r.err;
    }
  }
}

// Tiers are optional in the sources, so a knowledge base made before them still builds
// (with no flags) and has its seven indexes rebuilt with a note; the check names what
// is missing.
TEST(KbTool, TiersMayBeAbsent) {
  ScratchDir dir;
  copySample(dir.path() / "src");
  fs::remove(dir.path() / "src" / "sign_tiers.tsv");
  fs::remove(dir.path() / "src" / "ailment_tiers.tsv");  // a knowledge base of before the tiers
  const std::string kb = dir.str("kb");
  ToolRun r = runTool({"build", dir.str("src"), kb});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(", 0 emergency flags, 0 tiers, 0 owner words\n"), std::string::npos)
      << r.out;
  r = runTool({"check", kb});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("TIERS.DBF: symptom 0001 has no tier"), std::string::npos) << r.out;

  for (const char* f :
       {"URGENT.DBF", "URGENT.NTX", "TIERS.DBF", "TIERS.NTX", "LEXICON.DBF", "LEXICON.NTX"})
    fs::remove(fs::path(kb) / f);
  r = runTool({"reindex", kb});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, kSevenIndexes + "\ncreating the word index\n");
  EXPECT_NE(r.err.find("no URGENT.DBF"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("no TIERS.DBF"), std::string::npos) << r.err;
  r = runTool({"check", kb});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out.rfind("quelor-kb: " + kb + ": URGENT.DBF: cannot be opened", 0), 0u) << r.out;
}

TEST(KbTool, UsageErrors) {
  ScratchDir dir;
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"build"},
      {"build", samplePath()},
      {"build", "--keep", samplePath(), dir.str()},
      {"build", samplePath(), dir.str(), "extra"},
      {"reindex"},
      {"check", dir.str(), "extra"},
      {"frobnicate", dir.str()},
  };
  for (const auto& args : cases) {
    ToolRun r = runTool(args);
    EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(r.err.rfind("usage: quelor-kb build [--keep-config] SRC DIR", 0), 0u) << r.err;
  }
  EXPECT_EQ(runTool({"reindex", dir.str("none")}).status, 1);

  // The help names every command and fits a terminal of 80 columns.
  const ToolRun help = runTool({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* command : {"build", "reindex", "check", "--keep-config"})
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  std::istringstream lines(help.out);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

// Faults the check finds, each in a knowledge base built from the sample and then
// changed the way a careless edit or another tool could.
TEST(KbTool, CheckReportsTheFirstFault) {
  using Rows = std::vector<std::vector<Value>>;
  auto rewrite = [](const std::string& kb, const char* table, Rows rows,
                    const std::vector<bool>* deleted = nullptr) {
    const TableDef* def = findTable(table);
    ASSERT_TRUE(
        db::writeTable(kb + "/" + nameKey(table) + ".DBF", def->fields, rows, deleted).ok());
  };
  auto reindex = [](const std::string& kb) {
    HeadlessBackend quiet;
    Console console(quiet);
    db::Database tables(kb);
    std::ostringstream none;
    ASSERT_TRUE(rebuildIndexes(console, tables, false, none).ok());
    ASSERT_TRUE(
        rebuildOwnIndex(console, tables, urgentTable(), false, none, kUrgentProgressLine).ok());
    ASSERT_TRUE(
        rebuildOwnIndex(console, tables, tiersTable(), false, none, kTiersProgressLine).ok());
    ASSERT_TRUE(rebuildWordIndex(console, tables, false, none).ok());
  };
  // The seven indexes alone, as a tool that knows nothing of the word index leaves them.
  auto reindexSeven = [](const std::string& kb) {
    HeadlessBackend quiet;
    Console console(quiet);
    db::Database tables(kb);
    std::ostringstream none;
    ASSERT_TRUE(rebuildIndexes(console, tables, false, none).ok());
  };
  auto sample = [](const char* table) {
    KbSource src;
    readSources(samplePath(), src)
        .ignoreError();  // a sample that cannot be read leaves the rows empty
    return tableRows(*findTable(table), src);
  };
  auto sampleLinks = [&] { return sample("xref"); };
  auto sampleSymptoms = [&] { return sample("symptoms"); };
  auto sampleHelp = [&] { return sample("helptext"); };
  auto sampleFlags = [&] { return sample("urgent"); };
  auto sampleTiers = [&] { return sample("tiers"); };
  static const std::vector<bool> lastDeleted = [] {
    std::vector<bool> d(19, false);
    d[18] = true;
    return d;
  }();

  struct Case {
    const char* name;
    std::function<void(const std::string&)> damage;
    const char* fault;  // "" when all still holds
  } cases[] = {
      {"an index of another table",
       [](const std::string& kb) {
         fs::copy_file(kb + "/SNO.NTX", kb + "/SDESC.NTX", fs::copy_options::overwrite_existing);
       },
       "SDESC.NTX: key expression is \"s_no\", expected \"upper(s_desc)\""},
      {"a record added after the indexes",
       [&](const std::string& kb) {
         Rows rows = sampleSymptoms();
         rows.push_back({Value("0009"), Value("Limping")});
         rewrite(kb, "symptoms", rows);
       },
       "SDESC.NTX: record 9 is missing"},
      {"a description changed after the indexes",
       [&](const std::string& kb) {
         Rows rows = sampleSymptoms();
         rows[0][1] = Value("Retching");
         rewrite(kb, "symptoms", rows);
       },
       "SDESC.NTX: entry for record 1: key \"VOMITING"},
      {"two keys swapped in a page",
       [](const std::string& kb) {
         std::string ntx = readFile(kb + "/SNO.NTX");
         const size_t root = static_cast<unsigned char>(ntx[4]) | static_cast<unsigned char>(ntx[5])
                                                                      << 8;
         std::swap(ntx[root + 2], ntx[root + 4]);
         std::swap(ntx[root + 3], ntx[root + 5]);
         writeFile(kb + "/SNO.NTX", ntx);
       },
       "SNO.NTX: entry for record 1: key is out of order"},
      {"a link to a missing ailment",
       [&](const std::string& kb) {
         Rows rows = sampleLinks();
         rows.push_back({Value("0199"), Value("0001"), Value("1")});
         rewrite(kb, "xref", rows);
         reindex(kb);
       },
       "XREF.DBF: record 19: ailment 0199 does not exist"},
      {"a deleted link is not looked at",
       [&](const std::string& kb) {
         Rows rows = sampleLinks();
         rows.push_back({Value("0199"), Value("0001"), Value("9")});
         rewrite(kb, "xref", rows, &lastDeleted);
         reindex(kb);
       },
       ""},
      {"a bad occurrence code",
       [&](const std::string& kb) {
         Rows rows = sampleLinks();
         rows[3][2] = Value("4");
         rewrite(kb, "xref", rows);
         reindex(kb);
       },
       "XREF.DBF: record 4: occurrence code \"4\" is not 1, 2 or 3"},
      {"an ailment with five symptoms",
       [&](const std::string& kb) {
         Rows rows = sampleLinks();
         std::vector<bool> deleted(rows.size(), false);
         deleted[1] = true;  // 0101's link to 0006, which 0102 and 0103 still have
         rewrite(kb, "xref", rows, &deleted);
         reindex(kb);
       },
       "AILMENTS.DBF: record 1: ailment 0101 has 5 symptoms, fewer than 6"},
      {"an ailment linked to one symptom twice",
       [&](const std::string& kb) {
         Rows rows = sampleLinks();
         rows.push_back({Value("0101"), Value("0008"), Value("2")});
         rewrite(kb, "xref", rows);
         reindex(kb);
       },
       "XREF.DBF: record 19: ailment 0101 is linked to symptom 0008 a second time"},
      {"two symptoms worded alike but for letter case",
       [&](const std::string& kb) {
         Rows rows = sampleSymptoms();
         rows.push_back({Value("0009"), Value("SNEEZING")});
         rewrite(kb, "symptoms", rows);
         reindex(kb);
       },
       "SYMPTOMS.DBF: record 9: \"SNEEZING\" is worded as record 8 is, letter case aside"},
      {"a description longer than 60 characters, written by another tool",
       [&](const std::string& kb) {
         std::vector<db::FieldInfo> wide = findTable("ailments")->fields;
         wide[1].width = 70;
         KbSource src;
         readSources(samplePath(), src)
             .ignoreError();  // a sample that cannot be read leaves the rows empty
         Rows rows = tableRows(*findTable("ailments"), src);
         rows[2][1] = Value(std::string(61, 'x'));
         ASSERT_TRUE(db::writeTable(kb + "/AILMENTS.DBF", wide, rows).ok());
         reindex(kb);
       },
       "AILMENTS.DBF: record 3: the description has 61 characters, more than 60"},
      {"a flag naming no symptom",
       [&](const std::string& kb) {
         Rows rows = sampleFlags();
         rows.push_back({Value("0042")});
         rewrite(kb, "urgent", rows);
         reindex(kb);
       },
       "URGENT.DBF: record 3: symptom 0042 does not exist"},
      {"a symptom flagged twice",
       [&](const std::string& kb) {
         Rows rows = sampleFlags();
         rows.push_back(rows[0]);
         rewrite(kb, "urgent", rows);
         reindex(kb);
       },
       "URGENT.DBF: record 3: symptom 0003 is flagged twice"},
      {"a flag added after its index",
       [&](const std::string& kb) {
         Rows rows = sampleFlags();
         rows.push_back({Value("0001")});
         rewrite(kb, "urgent", rows);
       },
       "URGENT.NTX: record 3 is missing"},
      {"a flag on a sign whose tier is not now",
       [&](const std::string& kb) {
         Rows rows = sampleFlags();
         rows.push_back({Value("0001")});
         rewrite(kb, "urgent", rows);
         reindex(kb);
       },
       "URGENT.DBF: the emergency flags are not the signs whose tier is now"},
      {"a sign without a tier",
       [&](const std::string& kb) {
         Rows rows = sampleTiers();
         rows.erase(rows.begin());  // 0001's
         rewrite(kb, "tiers", rows);
         reindex(kb);
       },
       "TIERS.DBF: symptom 0001 has no tier"},
      {"a tier naming no ailment",
       [&](const std::string& kb) {
         Rows rows = sampleTiers();
         rows.push_back({Value("A"), Value("0199"), Value("soon"), Value("rare"), Value()});
         rewrite(kb, "tiers", rows);
         reindex(kb);
       },
       "TIERS.DBF: record 12: ailment 0199 does not exist"},
      {"an ailment that needs a veterinarian now, but none of its signs says so",
       [&](const std::string& kb) {
         Rows rows = sampleTiers();
         for (auto& row : rows) {
           if (row[0].str() == "S") row[2] = Value("soon");
           if (row[1].str() == "0102") row[2] = Value("now");
         }
         rewrite(kb, "tiers", rows);
         reindex(kb);
       },
       "TIERS.DBF: ailment 0102 needs a veterinarian now but none of its signs is now or today"},
      {"a symptom in no ailment",
       [&](const std::string& kb) {
         Rows rows = sampleSymptoms();
         rows.push_back({Value("0009"), Value("Limping")});
         rewrite(kb, "symptoms", rows);
         reindex(kb);
       },
       "SYMPTOMS.DBF: record 9: symptom 0009 belongs to no ailment"},
      {"a duplicated number",
       [&](const std::string& kb) {
         Rows rows = sampleSymptoms();
         rows.push_back({Value("0008"), Value("Sneezing again")});
         rewrite(kb, "symptoms", rows);
         reindex(kb);
       },
       "SYMPTOMS.DBF: record 9: number 0008 appears twice"},
      {"a description changed by a tool that keeps only the seven indexes",
       [&](const std::string& kb) {
         Rows rows = sampleSymptoms();
         rows[0][1] = Value("Retching");
         rewrite(kb, "symptoms", rows);
         reindexSeven(kb);
       },
       "WORDS.DBF: the word index does not match the descriptions; make it again with quelor-kb "
       "repair"},
      {"the same, after the whole rebuild",
       [&](const std::string& kb) {
         Rows rows = sampleSymptoms();
         rows[0][1] = Value("Retching");
         rewrite(kb, "symptoms", rows);
         reindex(kb);
       },
       ""},
      {"a memo file cut short",
       [](const std::string& kb) { fs::resize_file(kb + "/HELPTEXT.DBT", 700); },
       "HELPTEXT.DBF: record 2: HELPTEXT: "},
      {"a missing help topic",
       [&](const std::string& kb) {
         Rows rows = sampleHelp();
         rows.pop_back();  // WORDFIND, the last by name
         rewrite(kb, "helptext", rows);
         reindex(kb);
       },
       "HELPTEXT.DBF: help topic WORDFIND is missing"},
      {"a help window too narrow for its text",
       [&](const std::string& kb) {
         Rows rows = sampleHelp();
         rows[1][8] = Value(20);  // AILMENT_1's right column
         rewrite(kb, "helptext", rows);
         reindex(kb);
       },
       "HELPTEXT.DBF: help topic AILMENT_1: line 1 has 29 columns, the window holds 9"},
  };
  for (const Case& c : cases) {
    ScratchDir dir;
    const std::string kb = dir.str("kb");
    ASSERT_EQ(runTool({"build", samplePath(), kb}).status, 0);
    c.damage(kb);
    ToolRun r = runTool({"check", kb});
    EXPECT_EQ(r.status, *c.fault ? 1 : 0) << c.name << ": " << r.out;
    if (*c.fault) {
      EXPECT_EQ(r.out.rfind("quelor-kb: " + kb + ": " + c.fault, 0), 0u) << c.name << ": " << r.out;
    }
  }
}

}  // namespace
}  // namespace ql::kb
