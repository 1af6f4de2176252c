// The picture kit's named constants for the program's procedures.
#pragma once

#include "platform/runtime.h"

namespace ql {

// Creates the public numeric constants of the picture kit: display types (PCXCGA_4 ..
// PCXHERC), modes (PCXTEXT, PCXGRAPHIC), result codes (PCXSUCCESS, PCXE_*), header
// offsets (PCXH_*) and the header version PCXHARD.  Start-up releases them all again
// ("PCX*") when the picture could not be shown.
void PCXINIT(Runtime& rt);

}  // namespace ql
