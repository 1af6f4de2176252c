// Start-up: the settings the whole run relies on, the colour scheme and the knowledge
// base's tables.
#pragma once

#include <string>
#include <vector>

#include "app/app_state.h"
#include "db/database.h"
#include "platform/console.h"

namespace ql {

// Fewer free file handles than this and the program refuses to start: every table,
// memo and index file of the knowledge base stays open while it runs (five tables, the
// help memo, seven indexes, the word index's table and index), and the table of the
// emergency flags is open while they are read.
constexpr int kMinimumHandles = 16;

// The message for too few free file handles, row by row from the top of the screen.
std::vector<std::string> tooFewHandlesMessage(int freeHandles, long limit);

// Hides deleted records, lets one key wait in the keyboard buffer, turns the cursor
// off, puts the colour scheme in effect, opens the tables and reads the emergency
// flags.  What is missing and can be done without (the settings, the word index, the
// emergency flags) goes into `state.startNotices`, to be said once.  False when a table
// could not be had (the user gave up while another copy held it).
bool startUp(Console& console, db::Database& db, AppState& state, bool monochromeAsked);

// Without settings in the directory, writes a new CONFIG.DBF of the default settings
// there.  What the user is to be told ("" when the settings were there).
std::string settingsOnStart(db::Database& db);

// Opens the five tables, each in the lowest free work area, shared, with its indexes,
// and reads the sound switch from the configuration record (the default sound without
// one).  A missing or damaged file goes to the console's error prompt, with the command
// that repairs it.  False at the first table the user gave up on.
bool openKnowledgeBase(Console& console, db::Database& db, SoundSwitch& sound);

// Reads the emergency flags once, opening and closing their table in a free work area
// (the selected one stays selected).  Without such a table no sign is flagged, and
// `notice` says so with the cure.  A table that is there but cannot be opened or read
// goes to the console's error prompt like any other table; given up on while another
// copy holds it, no sign is flagged.
kb::EmergencySigns loadEmergencySigns(Console& console, db::Database& db, std::string& notice);

// Opens the word index (WORDS.DBF with WORDS.NTX) shared in a free work area when the
// knowledge base has one that can be read; the word search reads the descriptions
// themselves without it.  What the user is to be told when it is missing or cannot be
// read ("" when it opened).
std::string openWordIndex(db::Database& db);

}  // namespace ql
