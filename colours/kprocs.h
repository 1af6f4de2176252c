// The live samples of the colour setup screen: KPROC1 to KPROC10, one per screen
// element, in the order of the setup menu (A) Background .. K) Help Box).  The colour
// picker calls the element's sample by name after making the candidate pair the
// standard pair of the current colour setting; the sample reads it from there and
// draws the element in it, in the right part of the screen.  A sample that opens a
// window stores its box handle in the variable BOX1 of the setup screen.
#pragma once

#include "platform/env.h"
#include "platform/runtime.h"

namespace ql {

void KPROC1(Runtime& rt);   // the tiled background with its title line
void KPROC2(Runtime& rt);   // a menu box
void KPROC3(Runtime& rt);   // the menu bar
void KPROC4(Runtime& rt);   // the menu's hot letters
void KPROC5(Runtime& rt);   // a symptoms window
void KPROC6(Runtime& rt);   // the symptoms bar
void KPROC7(Runtime& rt);   // an ailments window
void KPROC8(Runtime& rt);   // the ailments bar
void KPROC9(Runtime& rt);   // a dialog box
void KPROC10(Runtime& rt);  // a help box

// Registers KPROC1 .. KPROC10 under those names (called by name in any letter case).
void registerKprocs(Env& env);

}  // namespace ql
