// The colour scheme as data: the ten stored element colours (fields of the
// configuration record), their default and monochrome values, the seven colour
// settings the screens use, and the rule that composes the settings from the
// elements.  Start-up and the colour setup screen both compose through here.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/db/database.h"
#include "platform/runtime.h"

namespace ql {

constexpr int kColourElements = 10;

// Element colours in the order of the setup screen's menu, A) Background to K) Help
// Box: UTILECO UMENUCO1 UMENUCO2 UMENUCO3 USYMCO1 USYMCO2 UAILCO1 UAILCO2 UMSGCO1
// UHELPCO1.  Each is one colour pair ("BG+/B") or a foreground alone ("GR+").
using ElementColours = std::array<std::string, kColourElements>;

// The configuration fields holding the elements, upper case, in element order.
const std::array<std::string, kColourElements>& elementFieldNames();
// The element values of L) Default Colors and of M) MonoChrome.
const ElementColours& defaultElementColours();
const ElementColours& monochromeElementColours();

// The seven colour settings of the screens.
struct ColourSettings {
  std::string tileco;  // tiled background; enhanced pair: the title line
  std::string menuco;  // menu boxes; enhanced pair: the bar
  std::string hotco;   // hot letters of the menus (only the foreground counts)
  std::string symco;   // symptom windows
  std::string ailco;   // ailment windows
  std::string msgco;   // dialog boxes
  std::string helpco;  // help boxes and the occurrence legend
  bool operator==(const ColourSettings&) const = default;
};

// The names of the seven public variables, in the order of ColourSettings.
const std::array<std::string, 7>& colourSettingNames();

// Composes the settings from element colours, each used trimmed of trailing blanks:
// TILECO is the background pair followed by its inverse ("BG/N" gives "BG/N,N/BG");
// MENUCO, SYMCO and AILCO join their box and bar pairs; HOTCO, MSGCO and HELPCO are
// their element alone.
ColourSettings composedSettings(Runtime& rt, const ElementColours& elements);

// Composes and puts the result into the public variables TILECO .. HELPCO.
void composeSettings(Runtime& rt, const ElementColours& elements);
// Puts settings into the public variables TILECO .. HELPCO.
void applySettings(Runtime& rt, const ColourSettings& settings);
// The seven public variables as they stand (an absent or non-text one reads "").
ColourSettings currentSettings(const Runtime& rt);

// The schemes start-up sets directly, without composing: the built-in colour scheme
// (when the configuration table cannot be opened) and the monochrome one.  They differ
// from the composed defaults only in HELPCO, which carries an enhanced pair.
const ColourSettings& builtinColourScheme();
const ColourSettings& builtinMonochromeScheme();

// The element colours of the current record of `area`, each trimmed of trailing blanks
// (a missing field reads as "").
ElementColours readElementColours(const db::WorkArea& area);

}  // namespace ql
