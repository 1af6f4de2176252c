// A program's surroundings for the colour setup and housekeeping scenarios: a working
// directory with a one-record configuration table, the colour scheme composed from the
// stored colours, and the sound switch.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "colours/colour_scheme.h"
#include "colours/colour_setup.h"
#include "db/file_system.h"
#include "db/memory_file_system.h"
#include "db/table_writer.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"

namespace ql::testing_support {

inline std::vector<db::FieldInfo> configFields() {
  std::vector<db::FieldInfo> fields = {{"CFG_SOUND", 'C', 3, 0}};
  for (const std::string& name : elementFieldNames()) fields.push_back({name, 'C', 10, 0});
  return fields;
}

// The ten element colours as the record stores them.
using ColourTexts = std::array<std::string, kColourElements>;

inline ColourTexts textsOf(const ElementColours& colours) {
  ColourTexts out;
  for (int i = 0; i < kColourElements; ++i) out[i] = elementText(colours[i]);
  return out;
}

inline void writeConfig(const std::string& dir, const std::string& sound,
                        const ColourTexts& colours) {
  std::vector<Value> row = {Value(sound)};
  for (const std::string& c : colours) row.push_back(Value(c));
  ASSERT_TRUE(db::writeTable(dir + "/CONFIG.DBF", configFields(), {row}).ok());
}

inline void writeConfig(const std::string& dir, const std::string& sound,
                        const ElementColours& colours) {
  writeConfig(dir, sound, textsOf(colours));
}

// The configuration record as another copy of the program would read it now.
inline std::map<std::string, std::string> storedConfig(const std::string& dir) {
  db::Database other(dir);
  std::map<std::string, std::string> out;
  if (!other.use("config", true).ok()) return out;
  db::WorkArea* area = other.currentArea();
  if (!area->goTop().ok()) return out;
  for (const db::FieldInfo& f : configFields()) out[f.name] = area->field(f.name).str();
  return out;
}

// The whole text of the first screen that waited for a key while showing `text`; ""
// when none did (the backend must record screens).
inline std::string screenShowing(const HeadlessBackend& backend, std::string_view text) {
  for (const Screen& s : backend.screensAtWaits()) {
    const std::string all = screenText(s);
    if (all.find(text) != std::string::npos) return all;
  }
  return "";
}

// The configuration table of `dir` on a disk in memory, where it may only be read: as a
// directory the program can read but not write (which a test run as root cannot make
// on the disk).
inline void readOnlyCopy(const std::string& dir, db::MemoryFileSystem& disk,
                         const std::string& copyDir) {
  std::ifstream in(dir + "/CONFIG.DBF", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  disk.setFile(copyDir + "/CONFIG.DBF", bytes);
  disk.setReadOnly(copyDir + "/CONFIG.DBF", true);
}

inline ElementColours storedColours(const std::string& dir) {
  auto record = storedConfig(dir);
  ElementColours out;
  for (int i = 0; i < kColourElements; ++i)
    out[i] = readColourSetting(record[elementFieldNames()[i]]).standard();
  return out;
}

// What start-up leaves over the configuration table in `dir` (see writeConfig): CONFIG
// open in work area 1 on its record, the scheme from the stored colours, monochrome off
// and the sound switch from the record.  With `fs`, the tables are reached through it (a
// disk that fails on demand).
class ConfiguredProgram {
 public:
  ConfiguredProgram(HeadlessBackend& backend, const std::string& dir, db::FileSystem* fs = nullptr)
      : console(backend), tables(fs ? db::Database(*fs, dir) : db::Database(dir)) {
    tables.select(1);
    EXPECT_TRUE(tables.use("config", true).ok());
    db::WorkArea* config = tables.currentArea();
    EXPECT_TRUE(config->goTop().ok());
    colours.scheme = composeScheme(readElementColours(*config));
    sound = config->field("CFG_SOUND").str();
  }

  // The colour setup screen as the housekeeping menu starts it.
  bool colourSetup() {
    ColourSetupOptions options;
    options.soundOn = trimRight(sound) == "On";
    options.sampleMenu = mainMenuItems(MainMenuUse::ColourSample);
    return runColourSetup(console, tables, colours, options);
  }

  Console console;
  db::Database tables;
  ColourState colours;
  std::string sound;
};

}  // namespace ql::testing_support
