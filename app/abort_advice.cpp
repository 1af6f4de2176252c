#include "app/abort_advice.h"

namespace ql {

std::string abortAdvice(const std::string& reason, const std::string& dataDir) {
  const std::string cure = repairCommand(dataDir);
  // The prompt's message names the cure already where it comes from a damaged file.
  std::string advice = "quelor: " + visibleControls(reason) + "\n";
  if (reason.find(cure) == std::string::npos) advice += "quelor: to repair it, run: " + cure + "\n";
  return advice + "quelor: (quelor-kb check " + shellWord(dataDir) +
         " tells which file is damaged)\n";
}

}  // namespace ql
