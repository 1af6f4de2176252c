#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/db/table_writer.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "toolkit/help_prg.h"
#include "toolkit/pmaninit.h"

namespace ql {
namespace {

namespace fs = std::filesystem;

// A help table of a few topics, the way the knowledge base stores them.
class Help : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quelor-help-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::vector<db::FieldInfo> fields = {
        {"HELPKEY", 'C', 10, 0}, {"HELPTEXT", 'M', 10, 0}, {"HELPFUNC", 'C', 10, 0},
        {"TITLE", 'C', 40, 0},   {"KOLOR", 'C', 20, 0},    {"TR", 'N', 2, 0},
        {"LC", 'N', 2, 0},       {"BR", 'N', 2, 0},        {"RC", 'N', 2, 0},
        {"BORDER", 'N', 1, 0},   {"TONE", 'N', 5, 0}};
    auto topic = [](const char* key, const char* text, const char* func, const char* title,
                    const char* kolor, int border) {
      return std::vector<Value>{Value(key),   Value(text),   Value(func), Value(title),
                                Value(kolor), Value(5),      Value(10),   Value(9),
                                Value(40),    Value(border), Value(0)};
    };
    const std::vector<std::vector<Value>> rows = {
        topic("SYMPTOM_1", "Symptom list help\r\n\r\nthird line", "", " Symptoms ", "HELPCO", 2),
        topic("FNDKEY", "Type a few letters", "", "Find", "W+/R", 1),
        topic("NOFRAME", "edge to edge", "", "", "N/W", 0),
        topic("RUNPROC", "never shown", "MYHELP", "", "HELPCO", 2),
        topic("SELF", "never shown", "HELP", "", "HELPCO", 2),
        // A framed window one column wide has no interior to write in.
        {Value("SLIVER"), Value("stray words"), Value(""), Value(""), Value("W/B"), Value(5),
         Value(30), Value(9), Value(30), Value(1), Value(0)},
    };
    ASSERT_TRUE(db::writeTable((dir_ / "HELPTEXT.DBF").string(), fields, rows).ok());
    rt_ = std::make_unique<Runtime>(backend_, dir_.string());
    PMANINIT_(*rt_);
    rt_->env.setPublic("HELPCO", Value("BG/N"));
    rt_->env.setPublic("EXPLODE", Value(0));
    rt_->db.selectFree();
    ASSERT_TRUE(rt_->db.use("helptext", false).ok());
    ASSERT_TRUE(rt_->db.createIndex("HELPTEXT", "upper(helpkey)").ok());
    ASSERT_TRUE(rt_->db.currentArea()->setIndexes({"HELPTEXT"}).ok());
    rt_->db.selectFree();  // the caller works in another area
    backend_.recordScreens(true);
  }
  void TearDown() override {
    rt_.reset();
    fs::remove_all(dir_);
  }
  // Runs HELP as the F1 key does and returns the screen while the window is up.
  Screen help(const char* helpkey, const char* inputVar = "") {
    rt_->env.setPublic("HELPKEY", Value(helpkey));
    backend_.keys({' '});
    size_t before = backend_.screensAtWaits().size();
    HELP(*rt_, Value("DBBROW"), Value(0), Value(inputVar));
    return backend_.screensAtWaits().size() > before ? backend_.screensAtWaits().back() : Screen();
  }
  std::string row(const Screen& s, int r, int l, int rr) { return screenText(s, r, l, r, rr); }

  HeadlessBackend backend_;
  std::unique_ptr<Runtime> rt_;
  fs::path dir_;
};

TEST_F(Help, ShowsTheScreensTopicInItsWindowAndPutsEverythingBack) {
  rt_->screen.say(7, 12, "under the window");
  rt_->screen.setColour("W/B");
  const int area = rt_->db.current();
  const std::string before = rt_->screen.save(0, 0, 24, 79);
  Screen s = help("symptom_1");
  EXPECT_EQ(row(s, 5, 10, 10), "╔");
  EXPECT_NE(row(s, 5, 10, 40).find("╣ Symptoms ╠"), std::string::npos);  // frame 2 connectors
  EXPECT_EQ(row(s, 6, 11, 27), "Symptom list help");
  EXPECT_EQ(row(s, 7, 11, 20), std::string(10, ' '));  // a blank line keeps its row
  EXPECT_EQ(row(s, 8, 11, 20), "third line");
  EXPECT_EQ(s.at(6, 11).attr, 0x03);  // HELPCO, by name
  EXPECT_EQ(rt_->screen.save(0, 0, 24, 79), before);
  EXPECT_EQ(rt_->screen.colour().substr(0, 3), "W/B");
  EXPECT_EQ(rt_->db.current(), area);
}

TEST_F(Help, TheEntryFieldsTopicComesFirstThenTheScreens) {
  EXPECT_EQ(row(help("SYMPTOM_1", "FNDKEY"), 6, 11, 28), "Type a few letters");
  EXPECT_EQ(row(help("SYMPTOM_1", "NOSUCHVAR"), 6, 11, 27), "Symptom list help");
  Screen colourText = help("SYMPTOM_1", "FNDKEY");
  EXPECT_EQ(colourText.at(6, 11).attr, 0x4F);  // a colour setting in the topic: W+/R
}

TEST_F(Help, BorderZeroUsesTheWholeRectangle) {
  Screen s = help("NOFRAME");
  EXPECT_EQ(row(s, 5, 10, 21), "edge to edge");
  EXPECT_EQ(s.at(5, 10).attr, 0x70);
}

TEST_F(Help, AWindowWithoutInteriorShowsNoText) {
  Screen s = help("SLIVER");
  for (int r = 0; r < kRows; ++r) EXPECT_EQ(row(s, r, 0, 79).find("stray"), std::string::npos) << r;
  EXPECT_EQ(s.at(6, 31).ch, rt_->screen.at(6, 31).ch);  // nothing right of the frame either
}

TEST_F(Help, NothingIsShownWithoutATopicOrInsideHelp) {
  const std::string before = rt_->screen.save(0, 0, 24, 79);
  for (const char* key : {"NOSUCH", ""}) {
    rt_->env.setPublic("HELPKEY", Value(key));
    HELP(*rt_, Value("DBBROW"), Value(0), Value(""));
  }
  rt_->env.setPublic("HELPKEY", Value("SYMPTOM_1"));
  HELP(*rt_, Value("HELP"), Value(0), Value(""));  // no help inside help
  EXPECT_EQ(rt_->screen.save(0, 0, 24, 79), before);
  EXPECT_EQ(backend_.screensAtWaits().size(), 0u);  // no key was awaited
}

TEST_F(Help, AProcedureTopicRunsByNameOnlyAndDrawsNoWindow) {
  int calls = 0;
  rt_->env.defineProc("MYHELP", [&](Runtime& rt, const Args&) {
    ++calls;
    EXPECT_NE(rt.db.current(), rt.db.areaOf("HELPTEXT"));  // the caller's area is back
    return Value();
  });
  rt_->env.setPublic("HELPKEY", Value("RUNPROC"));
  HELP(*rt_);
  EXPECT_EQ(calls, 1);
  rt_->env.setPublic("HELPKEY", Value("SELF"));  // a topic naming HELP itself does nothing
  HELP(*rt_);
  EXPECT_EQ(backend_.screensAtWaits().size(), 0u);
}

TEST_F(Help, WithoutTheHelpTableF1DoesNothing) {
  rt_->db.selectAlias("HELPTEXT");
  rt_->db.closeCurrent();
  rt_->env.setPublic("HELPKEY", Value("SYMPTOM_1"));
  HELP(*rt_);
  EXPECT_EQ(backend_.screensAtWaits().size(), 0u);
}

}  // namespace
}  // namespace ql
