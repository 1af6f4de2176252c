#include "app/data_location.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

#include "app/user_copy.h"
#include "tests/support/temp_dir.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;
using Source = DataLocation::Source;

// The files the search looks for, with made-up contents: it reads none of them.
const char* const kTables[] = {"CONFIG.DBF", "AILMENTS.DBF", "SYMPTOMS.DBF", "XREF.DBF",
                               "HELPTEXT.DBF"};

void makeKb(const std::string& dir, const std::string& tag) {
  fs::create_directories(dir);
  for (const char* t : kTables) writeFile(dir + "/" + t, tag + " " + t);
  writeFile(dir + "/SDESC.NTX", tag + " index");
  writeFile(dir + "/quelor.bin", tag + " title");
}

// Everything in `dir`, name -> contents (symbolic links as "-> target").
std::map<std::string, std::string> contents(const std::string& dir) {
  std::map<std::string, std::string> m;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    m[name] = e.is_symlink() ? "-> " + fs::read_symlink(e.path()).string() : readFile(e.path());
  }
  return m;
}

void makeNewer(const std::string& file, int seconds) {
  fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(seconds));
}

// A scratch tree of the directories the search looks at.
class DataLocationTest : public ::testing::Test {
 protected:
  std::string dir(const std::string& name) const { return root_.str() + "/" + name; }
  DataSearch search() const {
    DataSearch s;
    s.currentDirectory = dir("cwd");
    s.userCopy = dir("home/.local/share/quelor");
    s.installed = dir("usr/share/quelor");
    return s;
  }
  void SetUp() override { fs::create_directories(dir("cwd")); }
  TempDir root_;
};

TEST(DataLocation, TheSearchOrderIsOptionEnvironmentCurrentDirectoryThenTheUsersCopy) {
  struct Case {
    const char* name;
    bool option, environment, cwdHoldsKb;
    Source source;
    const char* where;  // the directory chosen, under the scratch root
  } cases[] = {
      {"option first", true, true, true, Source::Option, "opt"},
      {"then the environment", false, true, true, Source::Environment, "env"},
      {"then the current directory", false, false, true, Source::CurrentDirectory, "cwd"},
      {"then the user's copy", false, false, false, Source::UserCopy, "home/.local/share/quelor"},
  };
  for (const Case& c : cases) {
    TempDir root;
    const auto dir = [&](const std::string& name) { return root.str() + "/" + name; };
    makeKb(dir("opt"), "opt");
    makeKb(dir("env"), "env");
    makeKb(dir("usr/share/quelor"), "installed");
    fs::create_directories(dir("cwd"));
    if (c.cwdHoldsKb) makeKb(dir("cwd"), "cwd");
    DataSearch s;
    s.currentDirectory = dir("cwd");
    s.userCopy = dir("home/.local/share/quelor");
    s.installed = dir("usr/share/quelor");
    if (c.option) s.option = dir("opt");
    if (c.environment) s.environment = dir("env") + "/";
    const DataLocation where = locateData(s);
    EXPECT_TRUE(where.ok()) << c.name << ": " << where.error;
    EXPECT_EQ(where.source, c.source) << c.name;
    EXPECT_EQ(where.directory, dir(c.where)) << c.name;
    EXPECT_TRUE(holdsKnowledgeBase(where.directory)) << c.name;
  }
}

TEST_F(DataLocationTest, RefusalsSayWhatIsWrongAndWhatToDo) {
  makeKb(dir("opt"), "opt");
  fs::create_directories(dir("empty"));
  struct Case {
    const char* name;
    std::string option, environment, userCopy;
    std::vector<std::string> expected;
  } cases[] = {
      {"missing option directory", dir("none"), "", dir("copy"), {"--data", "no such directory"}},
      {"environment without tables",
       "",
       dir("empty"),
       dir("copy"),
       {"QUELOR_DATA", dir("empty"), "does not hold the knowledge base", "quelor-kb build"}},
      {"nothing installed, no copy",
       "",
       "",
       dir("copy"),
       {"no knowledge base found", dir("usr/share/quelor"), "--data DIR", "QUELOR_DATA",
        "make install"}},
      {"no home for a copy", "", "", "", {"HOME", "--data DIR"}},
  };
  for (const Case& c : cases) {
    DataSearch s = search();
    s.option = c.option;
    if (!c.environment.empty()) s.environment = c.environment;
    s.userCopy = c.userCopy;
    const DataLocation where = locateData(s);
    ASSERT_FALSE(where.ok()) << c.name;
    for (const std::string& part : c.expected)
      EXPECT_NE(where.error.find(part), std::string::npos) << c.name << ": " << where.error;
  }
  EXPECT_FALSE(fs::exists(dir("copy"))) << "nothing is made when there is nothing to copy";
}

// A knowledge base with files missing is still the one to work in: start-up names what
// is missing and the cure, rather than the search saying there is none.  A directory
// that holds only a CONFIG.DBF (some other program's settings) is none.
TEST_F(DataLocationTest, ADirectoryWithFilesMissingIsStillTheOneToWorkIn) {
  makeKb(dir("cwd"), "cwd");
  fs::remove(dir("cwd") + "/SYMPTOMS.DBF");
  fs::remove(dir("cwd") + "/CONFIG.DBF");
  DataLocation where = locateData(search());
  EXPECT_TRUE(where.ok()) << where.error;
  EXPECT_EQ(where.source, Source::CurrentDirectory);

  DataSearch named = search();
  named.option = dir("cwd");
  EXPECT_TRUE(locateData(named).ok());

  fs::create_directories(dir("other"));
  writeFile(dir("other") + "/CONFIG.DBF", "another program's");
  named.option = dir("other");
  where = locateData(named);
  ASSERT_FALSE(where.ok());
  EXPECT_NE(where.error.find("does not hold the knowledge base"), std::string::npos) << where.error;
}

TEST(DataLocationPaths, UserCopyAndInstalledDirectoriesFromTheSystemsClues) {
  EXPECT_EQ(userCopyDirectory("/x/data", "/home/u"), "/x/data/quelor");
  EXPECT_EQ(userCopyDirectory("/x/data/", "/home/u"), "/x/data/quelor");
  EXPECT_EQ(userCopyDirectory("relative", "/home/u"), "/home/u/.local/share/quelor");
  EXPECT_EQ(userCopyDirectory("", "/home/u"), "/home/u/.local/share/quelor");
  EXPECT_EQ(userCopyDirectory(nullptr, "/home/u"), "/home/u/.local/share/quelor");
  EXPECT_EQ(userCopyDirectory(nullptr, nullptr), "");
  EXPECT_EQ(installedDirectory("/usr/bin/quelor", "../share/quelor"), "/usr/share/quelor");
  EXPECT_EQ(installedDirectory("/home/u/.local/bin/quelor", "../share/quelor"),
            "/home/u/.local/share/quelor");
  EXPECT_EQ(installedDirectory("", "../share/quelor"), "");
}

class UserCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { makeKb(installed_, "v1"); }
  TempDir root_;  // first: the paths below are made from it
  std::string installed_ = root_.str() + "/usr/share/quelor";
  std::string copy_ = root_.str() + "/home/.local/share/quelor";
};

TEST_F(UserCopyTest, FirstRunCopiesRefreshWhenNewerKeepsTheSettingsAndNothingElseIsTouched) {
  ASSERT_EQ(prepareUserCopy(installed_, copy_), "");
  auto copied = contents(copy_);
  ASSERT_EQ(copied.count(std::string(kCopyStamp)), 1u);
  copied.erase(std::string(kCopyStamp));
  EXPECT_EQ(copied, contents(installed_)) << "every file, nothing more (no temporary left)";

  // The user's settings and a cache of the program's; the installed one unchanged: the
  // copy stays as it is.
  writeFile(copy_ + "/CONFIG.DBF", "my settings");
  writeFile(copy_ + "/getcolor.mem", "cache");
  writeFile(copy_ + "/SYMPTOMS.DBF", "reindexed here");
  ASSERT_EQ(prepareUserCopy(installed_, copy_), "");
  EXPECT_EQ(readFile(copy_ + "/SYMPTOMS.DBF"), "reindexed here");

  // A newer installed knowledge base: every file renewed but the settings.
  writeFile(installed_ + "/SYMPTOMS.DBF", "v2 SYMPTOMS.DBF");
  writeFile(installed_ + "/CONFIG.DBF", "v2 CONFIG.DBF");
  makeNewer(installed_ + "/SYMPTOMS.DBF", 10);
  ASSERT_EQ(prepareUserCopy(installed_, copy_), "");
  EXPECT_EQ(readFile(copy_ + "/SYMPTOMS.DBF"), "v2 SYMPTOMS.DBF");
  EXPECT_EQ(readFile(copy_ + "/CONFIG.DBF"), "my settings");
  EXPECT_EQ(readFile(copy_ + "/getcolor.mem"), "cache");

  // Settings that went missing come from the installed ones.
  fs::remove(copy_ + "/CONFIG.DBF");
  ASSERT_EQ(prepareUserCopy(installed_, copy_), "");
  EXPECT_EQ(readFile(copy_ + "/CONFIG.DBF"), "v2 CONFIG.DBF");
}

TEST_F(UserCopyTest, NeverWritesThroughASymbolicLink) {
  const std::string elsewhere = root_.str() + "/elsewhere";
  fs::create_directories(elsewhere);
  writeFile(elsewhere + "/victim", "precious");

  // The copy's directory itself a link: refused, nothing written where it points.
  fs::create_directories(fs::path(copy_).parent_path());
  fs::create_directory_symlink(elsewhere, copy_);
  const std::string refused = prepareUserCopy(installed_, copy_);
  EXPECT_NE(refused.find("symbolic link"), std::string::npos) << refused;
  EXPECT_EQ(contents(elsewhere).size(), 1u);
  fs::remove(copy_);

  // A file of the copy a link out of it: replaced by the file, the target untouched.
  ASSERT_EQ(prepareUserCopy(installed_, copy_), "");
  fs::remove(copy_ + "/SYMPTOMS.DBF");
  fs::create_symlink(elsewhere + "/victim", copy_ + "/SYMPTOMS.DBF");
  makeNewer(installed_ + "/XREF.DBF", 10);
  ASSERT_EQ(prepareUserCopy(installed_, copy_), "");
  EXPECT_EQ(readFile(elsewhere + "/victim"), "precious");
  EXPECT_FALSE(fs::is_symlink(copy_ + "/SYMPTOMS.DBF"));
  EXPECT_EQ(readFile(copy_ + "/SYMPTOMS.DBF"), "v1 SYMPTOMS.DBF");
}

TEST_F(UserCopyTest, OldSpellingsGoTheInstalledPlaceIsUsedAsItIsAndACopyOutlivesTheProgram) {
  // A table of another letter case would shadow the renewed one.
  ASSERT_EQ(prepareUserCopy(installed_, copy_), "");
  fs::rename(copy_ + "/XREF.DBF", copy_ + "/xref.dbf");
  makeNewer(installed_ + "/XREF.DBF", 10);
  ASSERT_EQ(prepareUserCopy(installed_, copy_), "");
  EXPECT_TRUE(fs::exists(copy_ + "/XREF.DBF"));
  EXPECT_FALSE(fs::exists(copy_ + "/xref.dbf"));

  // Installed with PREFIX=~/.local, the knowledge base is where the copy would be.
  EXPECT_EQ(prepareUserCopy(installed_, installed_), "");
  EXPECT_FALSE(fs::exists(installed_ + "/" + std::string(kCopyStamp)));

  // The program uninstalled: the copy is still there to use.
  fs::remove_all(installed_);
  EXPECT_EQ(prepareUserCopy(installed_, copy_), "");
}

}  // namespace
}  // namespace ql
