#include "views/sign_lines.h"

namespace ql {

std::string signSuffix(bool marked, bool emergency) {
  if (!marked && !emergency) return {};
  std::string suffix = " ";
  suffix += marked ? kMarkSymbol : ' ';
  suffix += emergency ? kEmergencySymbol : ' ';
  return suffix;
}

std::string signColour(const ColourScheme& scheme, bool marked, bool emergency) {
  if (emergency) return scheme.emergency;
  if (marked) return scheme.marked;
  return {};
}

}  // namespace ql
