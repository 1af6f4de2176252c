// A program's surroundings for the colour setup and housekeeping scenarios: a working
// directory with a one-record configuration table, the toolkit constants, the colour
// variables composed from the stored colours, and the sound switch.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "colours/composition.h"
#include "platform/db/table_writer.h"
#include "platform/headless.h"
#include "platform/runtime.h"
#include "platform/text.h"
#include "tests/support/temp_dir.h"
#include "toolkit/pmaninit.h"

namespace ql::testing_support {

inline std::vector<db::FieldInfo> configFields() {
  std::vector<db::FieldInfo> fields = {{"CFG_SOUND", 'C', 3, 0}};
  for (const std::string& name : elementFieldNames()) fields.push_back({name, 'C', 10, 0});
  return fields;
}

inline void writeConfig(const std::string& dir, const std::string& sound,
                        const ElementColours& colours) {
  std::vector<Value> row = {Value(sound)};
  for (const std::string& c : colours) row.push_back(Value(c));
  ASSERT_TRUE(db::writeTable(dir + "/CONFIG.DBF", configFields(), {row}).ok());
}

// The configuration record as another copy of the program would read it now.
inline std::map<std::string, std::string> storedConfig(const std::string& dir) {
  db::Database other(dir);
  std::map<std::string, std::string> out;
  if (!other.use("config", true).ok()) return out;
  db::WorkArea* area = other.currentArea();
  area->goTop();
  for (const db::FieldInfo& f : configFields()) out[f.name] = area->field(f.name).str();
  return out;
}

inline ElementColours storedColours(const std::string& dir) {
  auto record = storedConfig(dir);
  ElementColours out;
  for (int i = 0; i < kColourElements; ++i) out[i] = trimRight(record[elementFieldNames()[i]]);
  return out;
}

// A run time as start-up leaves it over the configuration table in `dir` (see
// writeConfig): CONFIG open in work area 1 on its record, the toolkit constants, the
// colour variables from the stored colours, MONO false and CFG_SOUND from the record.
class ConfiguredProgram {
 public:
  ConfiguredProgram(HeadlessBackend& backend, const std::string& dir) : rt(backend, dir) {
    PMANINIT_(rt);
    rt.db.select(1);
    EXPECT_TRUE(rt.db.use("config", true).ok());
    rt.db.currentArea()->goTop();
    composeSettings(rt, readElementColours(*rt.db.currentArea()));
    rt.env.setPublic("MONO", false);
    rt.env.setPublic("CFG_SOUND", rt.db.currentArea()->field("CFG_SOUND").str());
  }

  Runtime rt;
};

}  // namespace ql::testing_support
