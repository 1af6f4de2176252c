// dBASE III memory-variable files (.mem) holding one character variable.
#pragma once

#include <string>
#include <string_view>

#include "db/file_system.h"
#include "db/status.h"

namespace ql::db {

// Saves one character variable (name upper case, at most 10 characters), written to a
// temporary file and renamed into place: a failed save leaves the old file as it was.
Status saveMemChar(FileSystem& fs, const std::string& path, std::string_view name,
                   std::string_view value);
// The same on the disk.
Status saveMemChar(const std::string& path, std::string_view name, std::string_view value);

// Restores the character variable `name` from the file; NotFound when the file or the
// variable is absent, Corruption when the file is damaged (nothing is returned then).
Status restoreMemChar(FileSystem& fs, const std::string& path, std::string_view name,
                      std::string& value);
// The same on the disk.
Status restoreMemChar(const std::string& path, std::string_view name, std::string& value);

// The same over the bytes of a memory file already read (messages name "memory file").
Status parseMemChar(std::string_view data, std::string_view name, std::string& value);

}  // namespace ql::db
