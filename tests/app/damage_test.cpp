// A damaged or missing file, or a read that fails, where the program reads it: at start,
// or under a running screen (the list, a linked view, the word search, the comparison,
// help, the sound switch).  Each time the user is told which file and what is wrong with
// it, in full, with the one command that repairs it; never an empty list, "no match", a
// sign "no longer in the knowledge base", an empty help window or "LOCKED by another
// user".  Then the named cure is run, the check passes and the program starts cleanly.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>

#include "app/program.h"
#include "db/faulty_file_system.h"
#include "kb/kb_check.h"
#include "kb/kb_tool.h"
#include "platform/keys.h"
#include "platform/run_error.h"
#include "tests/app/app_fixture.h"

namespace ql {
namespace {

namespace fs = std::filesystem;
using Op = db::FaultyFileSystem::Op;

// Keys from a script, as the headless backend gives them, and a damage done at the
// moment the script is down to a given number of keys: after the program has started
// and opened its tables, just before the key that makes a screen read the damaged file.
class DamagingBackend : public HeadlessBackend {
 public:
  void damageWhenKeysLeft(size_t left, std::function<void()> damage) {
    left_ = left;
    damage_ = std::move(damage);
  }
  int readKey(int timeoutMs) override {
    hook();
    return HeadlessBackend::readKey(timeoutMs);
  }
  Input readInput(int timeoutMs) override {
    hook();
    return HeadlessBackend::readInput(timeoutMs);
  }

 private:
  void hook() {
    if (damage_ && keysLeft() == left_) std::exchange(damage_, nullptr)();
  }
  size_t left_ = 0;
  std::function<void()> damage_;
};

// Writes `bytes` over part of a file in place, as a crash or a sync tool leaves it: a
// program that has the file open sees the change.
void overwrite(const fs::path& file, size_t at, const std::string& bytes) {
  const int fd = ::open(file.c_str(), O_WRONLY);
  ASSERT_GE(fd, 0) << file;
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(at)),
            static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// What the screens must never show for damage.
const char* const kMisleading[] = {"has all of the words", "no longer in the knowledge base",
                                   "LOCKED by another user"};

// A screen's rows as one line of text, frames and runs of blanks taken out, so a
// sentence wrapped over rows reads whole.
std::string flat(const Screen& screen) {
  std::string out;
  std::istringstream rows(screenText(screen));
  for (std::string row; std::getline(rows, row);) {
    for (const char* frame : {"│", "║"}) {
      for (size_t at; (at = row.find(frame)) != std::string::npos;)
        row.replace(at, strlen(frame), " ");
    }
    for (char c : row) {
      if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
      out += c;
    }
    if (!out.empty() && out.back() != ' ') out += ' ';
  }
  return out;
}

class Damage : public testing::AppScenario {
 protected:
  // The sample knowledge base, which keeps every content rule, so that the check after
  // the cure judges the files and nothing else.
  void SetUp() override {
    AppScenario::SetUp();
    fs::remove_all(dir_);
    std::istringstream in;
    std::ostringstream out, err;
    ASSERT_EQ(
        kb::runKbTool({"build", std::string(QUELOR_SOURCE_DIR) + "/tests/kb/sample", dir_.string()},
                      in, out, err),
        0)
        << err.str();
    installed_ = scratch_->path() / "installed";
    fs::copy(dir_, installed_);
  }

  struct Run {
    std::string said;  // the reason the program ended with, or the screens it waited at
    bool aborted = false;
    std::vector<Screen> screens;
  };

  // Runs the program over the directory through a file system that fails on demand.
  Run run(const std::vector<int>& keys, size_t damageWhenLeft, std::function<void()> damage) {
    DamagingBackend backend;
    Console console(backend);
    db::Database tables(faulty_, dir_.string());
    backend.recordScreens(true);
    for (int k : keys) backend.keys({k});
    if (damage) backend.damageWhenKeysLeft(damageWhenLeft, std::move(damage));
    Run r;
    try {
      runProgram(console, tables, {true});
    } catch (const ProgramAbort& a) {
      r.aborted = true;
      r.said = a.reason;
    } catch (const Shutdown&) {
    }
    faulty_.heal();
    r.screens = backend.screensAtWaits();
    for (const Screen& s : r.screens) r.said += "\n" + flat(s);
    return r;
  }

  // The cure the program named, then the check, then a start that reaches the main menu
  // with nothing to say.
  void cure(const std::string& what) {
    std::istringstream in;
    std::ostringstream out, err;
    EXPECT_EQ(kb::runKbTool({"repair", "--from", installed_.string(), dir_.string()}, in, out, err),
              0)
        << what << ": " << err.str();
    const db::Status check = kb::checkKnowledgeBase(dir_.string());
    EXPECT_TRUE(check.ok()) << what << ": " << check.message();
    const Run again = run({' ', 'E'}, 0, nullptr);
    EXPECT_FALSE(again.aborted) << what << ": " << again.said;
    ASSERT_EQ(again.screens.size(), 2u) << what << ": " << again.said;
    EXPECT_NE(screenText(again.screens[1]).find("Main Menu"), std::string::npos) << what;
  }

  fs::path installed_;
  db::FaultyFileSystem faulty_{db::FileSystem::posix()};
};

// The symptom table: 97 bytes of header (two fields), records of 65 bytes, the first
// record's description at 102.
constexpr size_t kFirstSymptomDesc = 97 + 1 + 4;

TEST_F(Damage, TheFileTheCureAndNeverAWrongAnswer) {
  const auto file = [&](const char* name) { return dir_ / name; };
  const auto failReads = [&] {
    faulty_.failNth(Op::Read, 1, db::FaultyFileSystem::Fault::IOError, true);
  };
  struct Case {
    const char* what;
    std::vector<int> keys;
    size_t damageWhenLeft;  // 0: damaged before the start
    std::function<void()> damage;
    std::vector<std::string> said;
  } cases[] = {
      // At start: every table, memo and index the program opens.
      {"a page of the symptom list's index",
       {'N'},
       0,
       [&] { overwrite(file("SDESC.NTX"), 1024 + 40, std::string(16, '\x7F')); },
       {"Open error SYMPTOMS index: SDESC.NTX: "}},
      {"the links' index cut short",
       {'N'},
       0,
       [&] { fs::resize_file(file("XSO.NTX"), 1500); },
       {"XSO.NTX", "too short"}},
      {"the symptoms' header",
       {'N'},
       0,
       [&] { overwrite(file("SYMPTOMS.DBF"), 0, "r"); },
       {"SYMPTOMS.DBF: version byte 0x72 is not a dBASE III table"}},
      {"the symptoms missing",
       {'N'},
       0,
       [&] { fs::remove(file("SYMPTOMS.DBF")); },
       {"SYMPTOMS.DBF is missing from " + dir_.string()}},
      {"the help's memo file missing",
       {'N'},
       0,
       [&] { fs::remove(file("HELPTEXT.DBT")); },
       {"HELPTEXT.DBT, the memo file of HELPTEXT.DBF, is missing from " + dir_.string()}},
      {"the settings' header",
       {'N'},
       0,
       [&] { overwrite(file("CONFIG.DBF"), 0, "r"); },
       {"CONFIG.DBF: version byte 0x72"}},
      {"the emergency flags' header",
       {'N'},
       0,
       [&] { overwrite(file("URGENT.DBF"), 0, "r"); },
       {"URGENT.DBF: version byte 0x72"}},
      {"the word index's index",
       {' ', ' ', 'E'},
       0,
       [&] { overwrite(file("WORDS.NTX"), 0, "\x07"); },
       {"The word index cannot be read (WORDS.NTX: signature 7", "every description instead"}},
      // Under a running screen.
      {"a description changed by hand under the list",
       {' ', 'S', key::kEsc, 'E'},
       3,
       [&] { overwrite(file("SYMPTOMS.DBF"), kFirstSymptomDesc, "Vomiting hard"); },
       {"SDESC.NTX: the entry for record 1 does not hold the key of that record of SYMPTOMS.DBF"}},
      {"a failed read in a linked view",
       {' ', 'S', key::kEnter, key::kEsc, key::kEsc, 'E'},
       4,
       failReads,
       {"read failed: Input/output error"}},
      {"a failed read in find by the first letters",
       {' ', 'S', 'F', 'l', key::kEnter, key::kEsc, 'E'},
       3,
       failReads,
       {"read failed: Input/output error"}},
      {"a failed read in the word search",
       {' ', 'S', '/', 'v', 'o', 'm', key::kEnter, key::kEsc, key::kEsc, 'E'},
       4,
       failReads,
       {"read failed: Input/output error"}},
      {"a failed read in the comparison",
       {' ', 'S', ' ', 'C', key::kEsc, key::kEsc, 'E'},
       4,
       failReads,
       {"read failed: Input/output error"}},
      {"a damaged memo under help",
       {' ', 'S', key::kF1, ' ', key::kEsc, 'E'},
       4,
       [&] { fs::resize_file(file("HELPTEXT.DBT"), 600); },
       {"HELPTEXT.DBT: memo block"}},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_);
    fs::copy(installed_, dir_);
    if (c.damageWhenLeft == 0) c.damage();
    const Run r = run(c.keys, c.damageWhenLeft, c.damageWhenLeft == 0 ? nullptr : c.damage);
    for (const std::string& part : c.said)
      EXPECT_NE(r.said.find(part), std::string::npos) << c.what << ": " << part << " in\n"
                                                      << r.said;
    EXPECT_NE(r.said.find("quelor-kb repair " + dir_.string()), std::string::npos)
        << c.what << ": no cure in\n"
        << r.said;
    for (const char* wrong : kMisleading)
      EXPECT_EQ(r.said.find(wrong), std::string::npos) << c.what << ": " << wrong;
    cure(c.what);
  }
}

// A record the sound switch cannot read again is a failure said as one, not a lock
// another user holds; the switch holds for this run.
TEST_F(Damage, ASettingThatCannotBeReadAgainIsNotALockedRecord) {
  const Run r = run({' ', 'H', 'S', 'N', key::kEsc, 'E'}, 4, [&] {
    faulty_.failNth(Op::Read, 1, db::FaultyFileSystem::Fault::IOError, true);
  });
  EXPECT_NE(r.said.find("The settings could not be saved"), std::string::npos) << r.said;
  EXPECT_NE(r.said.find("CONFIG.DBF: read failed"), std::string::npos) << r.said;
  EXPECT_EQ(r.said.find("LOCKED"), std::string::npos) << r.said;
}

}  // namespace
}  // namespace ql
