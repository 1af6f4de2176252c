// Where quelor finds its knowledge base, in this order: the directory given on the
// command line; the environment variable QUELOR_DATA; the current directory when it
// holds the knowledge base (so `make run` and shared directories work as they always
// did); otherwise the user's own copy, made from the installed knowledge base.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/build_info.h"

namespace ql {

// Everything the search depends on, so a test can give its own.
struct DataSearch {
  std::string option;                      // --data DIR; "" when not given
  std::optional<std::string> environment;  // QUELOR_DATA when set and not empty
  std::string currentDirectory;
  std::string userCopy;   // the user's copy; "" when the system names no home
  std::string installed;  // the installed knowledge base; "" when unknown
};

struct DataLocation {
  enum class Source { Option, Environment, CurrentDirectory, UserCopy };
  Source source = Source::CurrentDirectory;
  std::string directory;  // absolute
  std::string error;      // set when nothing usable was found: the message, naming the cure
  bool ok() const { return error.empty(); }
};

// True when `dir` holds the five tables of the knowledge base (any letter case).
bool holdsKnowledgeBase(const std::string& dir);
// True when `dir` holds a knowledge base, whole or with files missing: one of its
// tables of signs, ailments, links or help at least.  Such a directory is the one to
// work in, and start-up names what is missing from it and the cure.
bool holdsPartOfKnowledgeBase(const std::string& dir);

// $XDG_DATA_HOME/quelor, or $HOME/.local/share/quelor when XDG_DATA_HOME is unset, empty
// or relative (relative ones are to be ignored); "" when neither gives a directory.
std::string userCopyDirectory(const char* xdgDataHome, const char* home);

using build_info::installedDirectory;

// The search on this system: the environment, the current directory, /proc/self/exe.
DataSearch dataSearchHere(const std::string& option);

// Finds the directory, making or refreshing the user's copy when that is the one.
DataLocation locateData(const DataSearch& search);

}  // namespace ql
