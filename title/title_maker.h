// Makes the two title files from their sources in the repository: "quelor.cga" (a PCX
// picture for the CGA 320 x 200, 4-colour mode) and "quelor.bin" (a 4000-byte text
// screen image: character and attribute per cell, row by row).
#pragma once

#include <string>

#include "db/status.h"

namespace ql::title {

// The sources, in `srcDir`: the graphics picture (see picture_source.h), and the text
// screen with its colour map (see screen_source.h).
inline constexpr const char* kPictureSource = "picture.txt";
inline constexpr const char* kScreenSource = "screen.txt";
inline constexpr const char* kScreenColourSource = "screen_colours.txt";

inline constexpr const char* kGraphicsTitleFile = "quelor.cga";
inline constexpr const char* kTextTitleFile = "quelor.bin";

// Reads the sources in `srcDir` (data/title) and writes both files into `outDir`.
// Both are built in memory first: on any fault in a source, nothing is written and
// the message names the file and line.
db::Status writeTitleFiles(const std::string& srcDir, const std::string& outDir);

}  // namespace ql::title
