// Context help: the topic of the screen in front, its window, and what it puts back.
#include "toolkit/context_help.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/table_writer.h"
#include "platform/headless.h"
#include "platform/keys.h"
#include "tests/support/temp_dir.h"

namespace ql {
namespace {

using testing_support::TempDir;

// A help table of a few topics, the way the knowledge base stores them.
class ContextHelp : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<db::FieldInfo> fields = {
        {"HELPKEY", 'C', 10, 0}, {"HELPTEXT", 'M', 10, 0}, {"HELPFUNC", 'C', 10, 0},
        {"TITLE", 'C', 40, 0},   {"KOLOR", 'C', 20, 0},    {"TR", 'N', 2, 0},
        {"LC", 'N', 2, 0},       {"BR", 'N', 2, 0},        {"RC", 'N', 2, 0},
        {"BORDER", 'N', 1, 0},   {"TONE", 'N', 5, 0}};
    auto topic = [](const char* key, const char* text, const char* func, const char* title,
                    const char* colour, int border) {
      return std::vector<Value>{Value(key),    Value(text),   Value(func), Value(title),
                                Value(colour), Value(5),      Value(10),   Value(9),
                                Value(40),     Value(border), Value(0)};
    };
    const std::vector<std::vector<Value>> rows = {
        topic("SYMPTOM_1", "Symptom list help\r\n\r\nthird line", "", " Symptoms ", "HELPCO", 2),
        topic("FNDKEY", "Type a few letters", "", "Find", "W+/R", 1),
        topic("NOFRAME", "edge to edge", "", "", "N/W", 0),
        topic("RUNPROC", "never shown", "MYHELP", "", "HELPCO", 2),
        // A framed window one column wide has no interior to write in.
        {Value("SLIVER"), Value("stray words"), Value(""), Value(""), Value("W/B"), Value(5),
         Value(30), Value(9), Value(30), Value(1), Value(0)},
    };
    ASSERT_TRUE(db::writeTable(dir.file("HELPTEXT.DBF"), fields, rows).ok());
    tables = std::make_unique<db::Database>(dir.path());
    tables->selectFree();
    ASSERT_TRUE(tables->use("helptext", false).ok());
    ASSERT_TRUE(tables->createIndex("HELPTEXT", "upper(helpkey)").ok());
    ASSERT_TRUE(tables->currentArea()->setIndexes({"HELPTEXT"}).ok());
    tables->selectFree();  // the caller works in another area

    lookups.colourNamed = [](std::string_view name) {
      return name == "HELPCO" ? "BG/N"_colours : ColourSetting();
    };
    lookups.runNamed = [this](std::string_view name) {
      ran.emplace_back(name);
      EXPECT_NE(tables->current(), tables->areaOf("HELPTEXT"));  // the caller's area stays
    };
    backend.recordScreens(true);
  }

  // Shows help as the F1 key does and returns the screen while the window is up.
  Screen help(const char* topic, const char* editingField = "") {
    backend.keys({' '});
    const size_t before = backend.screensAtWaits().size();
    shown(topic, editingField);
    return backend.screensAtWaits().size() > before ? backend.screensAtWaits().back() : Screen();
  }
  // The key that closed the window, 0 when none was shown.
  int shown(const char* topic, const char* editingField = "") {
    int key = -1;
    const db::Status st = showHelp(console, *tables, topic, editingField, lookups, key);
    EXPECT_TRUE(st.ok()) << st.message();
    return key;
  }
  std::string row(const Screen& s, int r, int l, int rr) { return screenText(s, r, l, r, rr); }

  TempDir dir;
  HeadlessBackend backend;
  Console console{backend};
  std::unique_ptr<db::Database> tables;
  HelpLookups lookups;
  std::vector<std::string> ran;
};

TEST_F(ContextHelp, ShowsTheScreensTopicInItsWindowAndPutsEverythingBack) {
  console.screen.say(7, 12, "under the window");
  console.screen.setColour("W/B"_colours);
  const int area = tables->current();
  const std::string before = console.screen.save(0, 0, 24, 79);
  Screen s = help("symptom_1");
  EXPECT_EQ(row(s, 5, 10, 10), "╔");
  EXPECT_NE(row(s, 5, 10, 40).find("╣ Symptoms ╠"), std::string::npos);  // frame 2 connectors
  EXPECT_EQ(row(s, 6, 11, 27), "Symptom list help");
  EXPECT_EQ(row(s, 7, 11, 20), std::string(10, ' '));  // a blank line keeps its row
  EXPECT_EQ(row(s, 8, 11, 20), "third line");
  EXPECT_EQ(s.at(6, 11).attr, 0x03);  // HELPCO, by name
  EXPECT_EQ(console.screen.save(0, 0, 24, 79), before);
  EXPECT_EQ(console.screen.colour().text().substr(0, 3), "W/B");
  EXPECT_EQ(tables->current(), area);
}

TEST_F(ContextHelp, TheEntryFieldsTopicComesFirstThenTheScreens) {
  EXPECT_EQ(row(help("SYMPTOM_1", "FNDKEY"), 6, 11, 28), "Type a few letters");
  EXPECT_EQ(row(help("SYMPTOM_1", "NOSUCHVAR"), 6, 11, 27), "Symptom list help");
  Screen colourText = help("SYMPTOM_1", "FNDKEY");
  EXPECT_EQ(colourText.at(6, 11).attr, 0x4F);  // a colour setting in the topic: W+/R
}

TEST_F(ContextHelp, BorderZeroUsesTheWholeRectangle) {
  Screen s = help("NOFRAME");
  EXPECT_EQ(row(s, 5, 10, 21), "edge to edge");
  EXPECT_EQ(s.at(5, 10).attr, 0x70);
}

TEST_F(ContextHelp, AWindowWithoutInteriorShowsNoText) {
  Screen s = help("SLIVER");
  for (int r = 0; r < kRows; ++r) EXPECT_EQ(row(s, r, 0, 79).find("stray"), std::string::npos) << r;
  EXPECT_EQ(s.at(6, 31).ch, console.screen.at(6, 31).ch);  // nothing right of the frame either
}

TEST_F(ContextHelp, TheProgramsAnimationAndShadowApplyToTopicsWithoutTheirOwn) {
  lookups.animation = Animation::Fast;
  lookups.shadow = true;
  Screen s = help("SYMPTOM_1");
  EXPECT_EQ(s.at(6, 41).attr, 0x08);   // the shadow right of the window
  EXPECT_EQ(s.at(10, 12).attr, 0x08);  // and below it
  EXPECT_GT(backend.pauses(), 0);
}

TEST_F(ContextHelp, AnyKeyClosesTheWindowF1Included) {
  int nested = 0;
  console.setHelpHandler([&](std::string_view) { ++nested; });
  const std::string before = console.screen.save(0, 0, 24, 79);
  backend.keys({key::kF1});
  EXPECT_EQ(shown("SYMPTOM_1"), key::kF1);
  EXPECT_EQ(nested, 0);  // no help inside help
  EXPECT_EQ(backend.keysLeft(), 0u);
  EXPECT_EQ(console.screen.save(0, 0, 24, 79), before);
}

TEST_F(ContextHelp, NothingIsShownWithoutATopic) {
  const std::string before = console.screen.save(0, 0, 24, 79);
  for (const char* topic : {"NOSUCH", ""}) EXPECT_EQ(shown(topic), 0) << topic;
  EXPECT_EQ(console.screen.save(0, 0, 24, 79), before);
  EXPECT_EQ(backend.screensAtWaits().size(), 0u);  // no key was awaited
}

TEST_F(ContextHelp, AProcedureTopicRunsByNameAndDrawsNoWindow) {
  EXPECT_EQ(shown("RUNPROC"), 0);
  EXPECT_EQ(ran, std::vector<std::string>{"MYHELP"});
  EXPECT_EQ(backend.screensAtWaits().size(), 0u);
}

TEST_F(ContextHelp, WithoutTheHelpTableNothingHappens) {
  tables->selectAlias("HELPTEXT");
  tables->closeCurrent();
  EXPECT_EQ(shown("SYMPTOM_1"), 0);
  EXPECT_EQ(backend.screensAtWaits().size(), 0u);
}

// The memo file cut short after the tables were written: the topic's text is gone.
TEST_F(ContextHelp, AHelpTextThatCannotBeReadIsReportedAndNoWindowIsShown) {
  tables.reset();
  std::filesystem::resize_file(dir.file("HELPTEXT.DBT"), 512);
  tables = std::make_unique<db::Database>(dir.path());
  db::WorkArea* help = nullptr;
  ASSERT_TRUE(tables->open("helptext", true, help).ok());
  ASSERT_TRUE(help->setIndexes({"HELPTEXT"}).ok());
  const std::string before = console.screen.save(0, 0, 24, 79);
  int key = -1;
  const db::Status st = showHelp(console, *tables, "SYMPTOM_1", "", lookups, key);
  EXPECT_EQ(st.code(), db::Status::Code::Corruption) << st.message();
  EXPECT_NE(st.message().find("HELPTEXT.DBT"), std::string::npos) << st.message();
  EXPECT_EQ(key, 0);
  EXPECT_EQ(backend.screensAtWaits().size(), 0u);
  EXPECT_EQ(console.screen.save(0, 0, 24, 79), before);
}

TEST(HelpTopic, EachScreenNamesItsTopicWhileInFrontAndTheOneBeforeComesBack) {
  HelpContext help;
  EXPECT_EQ(help.topic(), "?");
  {
    HelpContext::Topic menu(help, "MAINMENU");
    EXPECT_EQ(help.topic(), "MAINMENU");
    {
      HelpContext::Topic list(help, "SYMPTOM_1");
      EXPECT_EQ(help.topic(), "SYMPTOM_1");
    }
    EXPECT_EQ(help.topic(), "MAINMENU");
  }
  EXPECT_EQ(help.topic(), "?");
}

}  // namespace
}  // namespace ql
