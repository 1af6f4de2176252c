#include "app/help_procedures.h"

#include <array>
#include <utility>

#include "app/housekeeping_menu.h"
#include "kb/schema.h"
#include "platform/text.h"
#include "views/catalogue_list.h"
#include "views/query_retry.h"

namespace ql {

namespace {

using HelpProcedure = void (*)(AppContext&);

void symptomList(AppContext& app) {
  ViewContext view = app.views();
  showSymptomList(view);
}

void ailmentList(AppContext& app) {
  ViewContext view = app.views();
  showAilmentList(view);
}

// A topic naming help itself would only show help again: it does nothing.
void nothing(AppContext&) {}

// The procedures a help topic may name, by the names the knowledge base's data uses.
constexpr std::array<std::pair<std::string_view, HelpProcedure>, 5> kProcedures = {{
    {kb::procedure::kSymptomList, symptomList},
    {kb::procedure::kAilmentList, ailmentList},
    {kb::procedure::kHousekeeping, runHousekeepingMenu},
    {kb::procedure::kColourSetup, runColourSetupScreen},
    {kb::procedure::kHelp, nothing},
}};

}  // namespace

bool runHelpProcedure(AppContext& app, std::string_view name) {
  const std::string key = nameKey(name);
  for (const auto& [procedureName, procedure] : kProcedures) {
    if (procedureName == key) {
      procedure(app);
      return true;
    }
  }
  return false;
}

int showContextHelp(AppContext& app, std::string_view editingField) {
  HelpLookups lookups;
  lookups.colourNamed = [&app](std::string_view name) {
    const ColourSetting* colour = app.state.colours.scheme.named(name);
    return colour ? *colour : ColourSetting();
  };
  lookups.runNamed = [&app](std::string_view name) { runHelpProcedure(app, name); };
  lookups.animation = app.state.animation;
  lookups.shadow = app.state.colours.shadows;
  int key = 0;
  // A help table that cannot be read goes to the error prompt: Y reads it again.
  untilAnswered(app.console, app.tables, [&] {
    return showHelp(app.console, app.tables, app.state.help.topic(), editingField, lookups, key);
  });
  return key;
}

void installContextHelp(AppContext& app) {
  app.console.setHelpHandler(
      [&app](std::string_view editingField) { showContextHelp(app, editingField); });
}

}  // namespace ql
