#include "platform/terminal_locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstring>
#include <initializer_list>

namespace ql::terminal {
namespace {

bool ctypeIsUtf8() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0;
}

}  // namespace

bool ensureUtf8Ctype() {
  std::setlocale(LC_CTYPE, "");
  if (ctypeIsUtf8()) return true;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name) != nullptr && ctypeIsUtf8()) return true;
  }
  return false;
}

}  // namespace ql::terminal
