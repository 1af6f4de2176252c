// Makes the two title files from their sources in the repository: "quelor.cga" (a PCX
// picture for the CGA 320 x 200, 4-colour mode) and "quelor.bin" (a 4000-byte text
// screen image: character and attribute per cell, row by row).
#pragma once

#include <string>

#include "platform/db/status.h"

namespace ql::title {

// Reads the sources in `srcDir` (data/title) and writes both files into `outDir`.
db::Status writeTitleFiles(const std::string& srcDir, const std::string& outDir);

}  // namespace ql::title
