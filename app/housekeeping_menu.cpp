#include "app/housekeeping_menu.h"

#include <vector>

#include "app/main_menu.h"
#include "colours/colour_setup.h"
#include "kb/schema.h"
#include "toolkit/menu.h"
#include "toolkit/record_save.h"

namespace ql {

namespace {

constexpr int kColourSetupItem = 1;
constexpr int kSoundItem = 2;
constexpr int kExitItem = 3;
constexpr Rect kMenuFrame{13, 49, 17, 74};
constexpr int kHousekeepingKey = 'H';

// Flips the switch and stores it in the configuration record.  Where the record can only
// be read, the switch stays as it is; a refused lock or a failed write keeps the new
// value for this run only.
void flipSound(AppContext& app) {
  db::Database& db = app.tables;
  db::WorkArea* config = db.byAlias(kb::Config::kName);
  const WindowOptions look = dialogLook(app.state.colours, " Sound ");
  if (config != nullptr && !config->writable()) {
    saveRecordFields(app.console, db, *config, {}, look);  // says why nothing can change
    return;
  }
  app.state.sound = SoundSwitch(app.state.sound.flipped());
  if (config == nullptr) return;
  saveRecordFields(app.console, db, *config,
                   {{std::string(kb::Config::kSound), app.state.sound.stored()}}, look);
}

}  // namespace

std::string soundItem(std::string_view stored) {
  std::string value(stored.substr(0, 3));
  value.resize(3, ' ');
  return " Sound " + value + std::string(13, ' ');
}

void runColourSetupScreen(AppContext& app) {
  HelpContext::Topic topic(app.state.help, kb::topic::kColourSetup);
  ColourSetupOptions options;
  options.soundOn = app.state.sound.on();
  options.sampleMenu = mainMenuItems(MainMenuUse::ColourSample);
  runColourSetup(app.console, app.tables, app.state.colours, options);
}

void runHousekeepingMenu(AppContext& app) {
  std::vector<MenuItem> items = {{" Color Setup           ", 2},
                                 {soundItem(app.state.sound.stored()), 2},
                                 {" Exit                  ", 2}};
  HelpContext::Topic topic(app.state.help, kb::topic::kHousekeeping);
  int choice = 1;
  for (;;) {
    MenuOptions menu;
    menu.colour = app.state.colours.scheme.menu;
    menu.hotColour = app.state.colours.scheme.hotKeys;
    menu.animation = Animation::Fast;
    menu.shadow = app.state.colours.shadows;
    menu.title = "HouseKeeping";
    menu.startItem = choice;
    choice = runMenu(app.console, kMenuFrame, items, menu);
    if (choice == 0 || choice == kExitItem) return;
    if (choice == kColourSetupItem) {
      runColourSetupScreen(app);
      app.console.keyboard.put(kHousekeepingKey);
      return;
    }
    if (choice == kSoundItem) {
      flipSound(app);
      items[1].text = soundItem(app.state.sound.stored());
    }
  }
}

}  // namespace ql
