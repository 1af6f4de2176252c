#include "app/abort_advice.h"

namespace ql {

std::string shellWord(const std::string& path) {
  bool plain = !path.empty();
  for (const char c : path) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      std::string_view("/._-+,:@%=").find(c) != std::string_view::npos;
    plain = plain && safe;
  }
  if (plain) return path;
  std::string quoted = "'";
  for (const char c : path) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string abortAdvice(const std::string& reason, const std::string& dataDir) {
  const std::string dir = shellWord(dataDir);
  return "quelor: " + reason + "\n" + "quelor: to rebuild the indexes, run: quelor-kb reindex " +
         dir + "\n" + "quelor: (quelor-kb check " + dir + " tells which file is damaged)\n";
}

}  // namespace ql
