// The colour scheme: the colour setting of every kind of screen element, composed
// from the ten element colours stored in the configuration record, with the default
// and monochrome values of the elements and the built-in schemes start-up falls back
// on.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "db/database.h"
#include "kb/schema.h"
#include "toolkit/window.h"

namespace ql {

struct ColourScheme {
  ColourSetting tile;      // the tiled background; its enhanced pair: the title line
  ColourSetting menu;      // menu boxes; enhanced pair: the bar
  ColourSetting hotKeys;   // hot letters of the menus (only the foreground counts)
  ColourSetting symptoms;  // symptom windows; enhanced pair: the bar
  ColourSetting ailments;  // ailment windows; enhanced pair: the bar
  ColourSetting dialog;    // dialog boxes
  ColourSetting help;      // help boxes and the occurrence legend
  // Not stored and not set up by the user (the configuration record has no room for
  // them): derived from the symptoms' colour when the scheme is composed.
  ColourPair emergency{};  // signs that need a veterinarian at once, in symptom windows
  ColourPair marked{};     // signs the user marked, in symptom windows
  ColourPair alert{};      // the banner under a window that shows an emergency sign
  bool operator==(const ColourScheme&) const = default;

  // The setting a help topic names in its colour field: TILECO, MENUCO, HOTCO, SYMCO,
  // AILCO, MSGCO or HELPCO (any letter case, blanks around ignored); nullptr for any
  // other name.  The knowledge base's data calls the scheme's colours by these names.
  const ColourSetting* named(std::string_view name) const;
};

// The scheme and the two switches that go with it.
struct ColourState {
  ColourScheme scheme;
  bool monochrome = false;  // the monochrome scheme is in effect
  bool shadows = true;      // windows cast shadows (never in monochrome)
};

// The look of the program's prompts, questions and notices: the dialog colour, a
// double top and bottom, opening fast, with the scheme's shadow.
inline WindowOptions dialogLook(const ColourState& colours, std::string title,
                                Tone tone = kSilent) {
  return {colours.scheme.dialog, Frame::DoubleTopBottom, Animation::Fast, colours.shadows, tone,
          std::move(title)};
}

// The ten stored element colours, in the order of the setup screen's menu, A)
// Background to K) Help Box.  Each is one colour pair ("BG+/B") or a foreground alone;
// none where the field is blank.
constexpr int kColourElements = kb::Config::kColourCount;
using ElementColour = std::optional<ColourPair>;
using ElementColours = std::array<ElementColour, kColourElements>;

// The configuration fields holding the elements, upper case, in element order:
// UTILECO UMENUCO1 UMENUCO2 UMENUCO3 USYMCO1 USYMCO2 UAILCO1 UAILCO2 UMSGCO1 UHELPCO1.
const std::array<std::string, kColourElements>& elementFieldNames();
// The element values of the setup's L) Default Colors and M) MonoChrome.
const ElementColours& defaultElementColours();
const ElementColours& monochromeElementColours();

// Composes a scheme from element colours: the tile is the background pair followed by
// its inverse ("BG/N" gives "BG/N,N/BG"); menu, symptoms and ailments join their box and
// bar pairs; hot keys, dialog and help are their element alone.  The derived colours
// follow (withDerivedColours).
ColourScheme composeScheme(const ElementColours& elements);

// The scheme with its derived colours set from its symptoms' colour: emergency signs in
// bright yellow on the symptom windows' background (bright red or bright white when that
// would not stand out from the window), marked signs in bright white (or bright yellow),
// and the banner in bright white on red (black on white when the symptom windows are
// monochrome, that is black and white).
ColourScheme withDerivedColours(ColourScheme scheme);

// The schemes start-up sets directly, without composing: the built-in colour scheme
// (when the configuration table cannot be had) and the monochrome one.  They differ
// from the composed defaults only in the help colour, which carries an enhanced pair.
const ColourScheme& builtinColourScheme();
const ColourScheme& builtinMonochromeScheme();

// The element colours of the current record of `area`, each field read as the screen
// reads a colour pair (a missing or blank field is none).
ElementColours readElementColours(const db::WorkArea& area);
// The text an element colour is stored as: "" for none.
std::string elementText(const ElementColour& colour);

}  // namespace ql
