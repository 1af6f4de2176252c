#include "app/main_menu.h"

#include <algorithm>
#include <string>

#include "app/help_procedures.h"
#include "app/housekeeping_menu.h"
#include "colours/backdrop.h"
#include "kb/schema.h"
#include "toolkit/message_box.h"
#include "toolkit/text_layout.h"
#include "toolkit/wrapped_text.h"
#include "views/catalogue_list.h"
#include "views/describe_window.h"

namespace ql {

namespace {

enum Item { kSymptoms = 1, kAilments, kHousekeeping, kProgramInfo, kExit, kDescribe };

constexpr Rect kMenuFrame{9, 31, 15, 47};
constexpr Rect kExitQuestionFrame{10, 13, 15, 67};
constexpr int kHotLetter = 2;

struct Entry {
  const char* text;
  bool inColourSample;
};
constexpr Entry kEntries[] = {{" Symptoms     ", true},
                              {" Ailments     ", true},
                              {" HouseKeeping ", true},
                              {" Program Info ", false},
                              {" Exit         ", true}};

// Program Info: the topic about the program, whose last line offers further topics by
// a key, as some of those do in turn (first aid has a second page); each window closes
// on any key, and one of these opens its topic next.
struct FurtherTopic {
  std::string_view from;
  int key;
  std::string_view topic;
};
constexpr FurtherTopic kFurtherTopics[] = {{kb::topic::kProgramInfo, 'S', kb::topic::kSources},
                                           {kb::topic::kProgramInfo, 'F', kb::topic::kFirstAid},
                                           {kb::topic::kProgramInfo, 'P', kb::topic::kZoonoses},
                                           {kb::topic::kFirstAid, 'N', kb::topic::kFirstAidMore}};

void showProgramInfo(AppContext& app) {
  std::string_view shown = kb::topic::kProgramInfo;
  while (!shown.empty()) {
    int key = 0;
    {
      HelpContext::Topic topic(app.state.help, shown);
      key = showContextHelp(app);
    }
    const std::string_view from = shown;
    shown = {};
    for (const FurtherTopic& further : kFurtherTopics) {
      if (further.from == from && (key == further.key || key == further.key - 'A' + 'a'))
        shown = further.topic;
    }
  }
}

// What start-up found missing, said once: each in its own window on the backdrop,
// closed by any key.
void sayStartNotices(AppContext& app) {
  constexpr int kLeft = 6, kRight = 73, kTextWidth = kRight - kLeft - 3;
  for (const std::string& notice : app.state.startNotices) {
    std::string text = kLineBreak;
    for (const std::string& line : wrapText(notice, kTextWidth)) text += " " + line + kLineBreak;
    const int rows = std::min(kRows - 2, static_cast<int>(wrapText(notice, kTextWidth).size()) + 4);
    const int top = (kRows - rows) / 2;
    tellUser(app.console, {top, kLeft, top + rows - 1, kRight}, text,
             dialogLook(app.state.colours, " Knowledge base "));
  }
  app.state.startNotices.clear();
}

bool reallyLeave(AppContext& app) {
  return askYesNo(app.console, kExitQuestionFrame,
                  std::string(kLineBreak) + centred("Exit to DOS?", 54),
                  dialogLook(app.state.colours, " Are you Sure?  (Y/N) ", app.tone(kHighTone)));
}

}  // namespace

std::vector<MenuItem> mainMenuItems(MainMenuUse use) {
  std::vector<MenuItem> items;
  for (const Entry& e : kEntries)
    if (use == MainMenuUse::Menu || e.inColourSample) items.push_back({e.text, kHotLetter});
  return items;
}

void runMainMenu(AppContext& app) {
  const std::vector<MenuItem> items = mainMenuItems();
  app.console.screen.setColour(app.state.colours.scheme.tile);
  paintBackdrop(app.console.screen);
  sayStartNotices(app);
  int choice = kSymptoms;
  for (;;) {
    app.state.help.setTopic(kb::topic::kMainMenu);
    MenuOptions menu;
    menu.colour = app.state.colours.scheme.menu;
    menu.hotColour = app.state.colours.scheme.hotKeys;
    menu.title = "Main Menu";
    menu.closeWhenDone = false;
    menu.startItem = choice;
    // "Describe the problem" is a key beside the five items, which stay as they are.
    menu.keysBeside = {{'D', kDescribe}};
    const int chosen = runMenu(app.console, kMenuFrame, items, menu);
    ViewContext view = app.views();
    if (chosen == kDescribe) {
      describeProblem(view);
      continue;
    }
    choice = chosen;
    switch (choice) {
      case 0:
        if (reallyLeave(app)) return;
        break;
      case kSymptoms:
        showSymptomList(view);
        break;
      case kAilments:
        showAilmentList(view);
        break;
      case kHousekeeping:
        runHousekeepingMenu(app);
        break;
      case kProgramInfo:
        showProgramInfo(app);
        break;
      case kExit:
        return;
      default:
        break;
    }
  }
}

}  // namespace ql
