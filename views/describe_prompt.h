// The entry line of "Describe the problem": the find prompt's window and editing, with
// a field long enough for a few sentences, scrolling sideways within the window.  Also
// asks for one more phrase (Ins in the phrases window).
#pragma once

#include <string>

#include "views/view_context.h"

namespace ql {

enum class OwnerWordsPrompt {
  Description,  // everything the owner noticed
  OnePhrase,    // one more thing
};

// The text typed, blanks around cut; false when the user cancelled with Esc.
bool askForOwnerWords(ViewContext& view, OwnerWordsPrompt which, std::string& typed);

// The most a description holds: a few sentences.
inline constexpr size_t kOwnerWordsLength = 400;

}  // namespace ql
