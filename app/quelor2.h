// Start-up, the table opener, the main menu and the sound filter of the tones.
#pragma once

#include "platform/runtime.h"
#include "platform/value.h"

namespace ql {

// Fixes the program-wide settings, creates the toolkit constants and the colour
// scheme, and opens the five tables.  False when a table could not be opened.
bool INIT(Runtime& rt);

// Opens config, ailments, symptoms, xref and helptext, each in the lowest free work
// area, shared, with their indexes; false at the first table that cannot be had.
bool OPENFILES(Runtime& rt);

// The main menu loop; returns when the user leaves.
void MAIN(Runtime& rt);

// The tone option `sound` while the sound switch CFG_SOUND is "On ", else 0 (silent).
int SOUND(Runtime& rt, int sound);

// Registers every procedure the program reaches by name (help, the views' exit
// procedures, the colour samples, the native helpers ...).
void registerProcedures(Runtime& rt);

}  // namespace ql
