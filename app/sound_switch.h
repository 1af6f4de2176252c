// The sound switch: whether the program's message boxes sound their tones.  Stored as
// the three-character field CFG_SOUND of the configuration record, "On " or "Off".
#pragma once

#include <string>
#include <string_view>

#include "toolkit/tone.h"

namespace ql {

class SoundSwitch {
 public:
  SoundSwitch() = default;
  explicit SoundSwitch(std::string stored) : stored_(std::move(stored)) {}

  // The field as stored (any other text counts as neither on nor off).
  const std::string& stored() const { return stored_; }
  bool on() const;
  // What flipping the switch stores: "On " after "Off", "Off" after anything else.
  std::string flipped() const;
  // The tone while the switch is on; silence while it is off.
  Tone filter(Tone tone) const { return on() ? tone : kSilent; }

 private:
  std::string stored_;
};

inline constexpr std::string_view kSoundOn = "On ";
inline constexpr std::string_view kSoundOff = "Off";

}  // namespace ql
