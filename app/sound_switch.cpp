#include "app/sound_switch.h"

#include "platform/text.h"

namespace ql {

bool SoundSwitch::on() const { return trimRight(stored_) == trimRight(kSoundOn); }

std::string SoundSwitch::flipped() const {
  return std::string(trimRight(stored_) == kSoundOff ? kSoundOn : kSoundOff);
}

}  // namespace ql
