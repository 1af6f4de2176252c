#include "views/sign_lines.h"

namespace ql {

std::string signSuffix(const ViewContext& view, std::string_view number) {
  const bool marked = view.marks.contains(number);
  const bool emergency = view.emergencies.contains(number);
  if (!marked && !emergency) return {};
  std::string suffix = " ";
  suffix += marked ? kMarkSymbol : ' ';
  suffix += emergency ? kEmergencySymbol : ' ';
  return suffix;
}

std::optional<ColourPair> signColour(const ViewContext& view, std::string_view number) {
  if (view.emergencies.contains(number)) return view.colours.scheme.emergency;
  if (view.marks.contains(number)) return view.colours.scheme.marked;
  return std::nullopt;
}

}  // namespace ql
