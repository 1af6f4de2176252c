#include "colours/composition.h"

#include "platform/text.h"
#include "toolkit/colour_strings.h"

namespace ql {

const std::array<std::string, kColourElements>& elementFieldNames() {
  static const std::array<std::string, kColourElements> names = {
      "UTILECO", "UMENUCO1", "UMENUCO2", "UMENUCO3", "USYMCO1",
      "USYMCO2", "UAILCO1",  "UAILCO2",  "UMSGCO1",  "UHELPCO1"};
  return names;
}

const ElementColours& defaultElementColours() {
  static const ElementColours colours = {"BG/N", "B/BG", "W/B", "GR+", "BG+/B",
                                         "W+/R", "B/BG", "R/W", "B/W", "BG/N"};
  return colours;
}

const ElementColours& monochromeElementColours() {
  static const ElementColours colours = {"W/N", "W/N", "N/W", "W+",  "W/N",
                                         "N/W", "N/W", "W/N", "N/W", "W/N"};
  return colours;
}

const std::array<std::string, 7>& colourSettingNames() {
  static const std::array<std::string, 7> names = {"TILECO", "MENUCO", "HOTCO", "SYMCO",
                                                   "AILCO",  "MSGCO",  "HELPCO"};
  return names;
}

ColourSettings composedSettings(Runtime& rt, const ElementColours& e) {
  std::array<std::string, kColourElements> t;
  for (int i = 0; i < kColourElements; ++i) t[i] = trimRight(e[i]);
  ColourSettings s;
  s.tileco = t[0] + "," + BGCOLOR_(rt, t[0]) + "/" + FGCOLOR_(rt, t[0]);
  s.menuco = t[1] + "," + t[2];
  s.hotco = t[3];
  s.symco = t[4] + "," + t[5];
  s.ailco = t[6] + "," + t[7];
  s.msgco = t[8];
  s.helpco = t[9];
  return s;
}

void applySettings(Runtime& rt, const ColourSettings& s) {
  const auto& n = colourSettingNames();
  rt.env.setPublic(n[0], s.tileco);
  rt.env.setPublic(n[1], s.menuco);
  rt.env.setPublic(n[2], s.hotco);
  rt.env.setPublic(n[3], s.symco);
  rt.env.setPublic(n[4], s.ailco);
  rt.env.setPublic(n[5], s.msgco);
  rt.env.setPublic(n[6], s.helpco);
}

void composeSettings(Runtime& rt, const ElementColours& elements) {
  applySettings(rt, composedSettings(rt, elements));
}

ColourSettings currentSettings(const Runtime& rt) {
  const auto& n = colourSettingNames();
  auto get = [&](int i) { return rt.env.publicValue(n[i]).str(); };
  return {get(0), get(1), get(2), get(3), get(4), get(5), get(6)};
}

const ColourSettings& builtinColourScheme() {
  static const ColourSettings s = {"BG/N,N/BG", "B/BG,W/B", "GR+",     "BG+/B,W+/R",
                                   "B/BG,R/W",  "B/W",      "BG/N,B/W"};
  return s;
}

const ColourSettings& builtinMonochromeScheme() {
  static const ColourSettings s = {"W/N,N/W", "W/N,N/W", "W+",     "W/N,N/W",
                                   "N/W,W/N", "N/W",     "W/N,N/W"};
  return s;
}

ElementColours readElementColours(const db::WorkArea& area) {
  ElementColours out;
  const auto& names = elementFieldNames();
  for (int i = 0; i < kColourElements; ++i) out[i] = trimRight(area.field(names[i]).str());
  return out;
}

}  // namespace ql
