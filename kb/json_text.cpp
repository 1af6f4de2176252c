#include "kb/json_text.h"

#include <cstdio>

#include "platform/cp437.h"

namespace ql::kb {

std::string jsonString(std::string_view cp437Text) {
  std::string out = "\"";
  for (char c : cp437::toUtf8(cp437Text)) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

std::string threeDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", value);
  return text;
}

}  // namespace ql::kb
