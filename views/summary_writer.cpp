#include "views/summary_writer.h"

#include <ctime>
#include <string>

#include "kb/summary_file.h"
#include "kb/vet_summary.h"
#include "platform/cp437.h"
#include "toolkit/message_box.h"
#include "views/query_retry.h"

namespace ql {

namespace {

constexpr Rect kNoticeFrame{7, 4, 16, 75};

void tell(ViewContext& view, const std::string& text) {
  tellUser(view.console, kNoticeFrame, std::string(kLineBreak) + text,
           dialogLook(view.colours, " Notes for the veterinarian "));
}

}  // namespace

void writeSummaryForVet(ViewContext& view, const kb::WhatItMayBe& answer,
                        const kb::Description* description) {
  const std::time_t now = std::time(nullptr);
  kb::SummaryRequest request;
  localtime_r(&now, &request.written);
  request.description = description;
  request.answer = &answer;
  std::string text;
  untilAnswered(view.console, view.tables,
                [&] { return kb::vetSummary(view.tables, request, text); });

  const std::string folder = kb::documentsFolder(kb::processEnvironment);
  const kb::SummaryFile file = kb::writeSummaryFile(folder, request.written, text);
  // Paths are UTF-8; the screen shows code page 437.
  if (file.error.empty()) {
    tell(view, " Written to " + cp437::fromUtf8(file.path) + std::string(kLineBreak) +
                   std::string(kLineBreak) +
                   " Print it, or take it along on your phone, to the veterinarian.");
    return;
  }
  const std::string where = folder.empty() ? "your home folder" : cp437::fromUtf8(folder);
  tell(view, " Could not write the notes in " + where + ": " + cp437::fromUtf8(file.error) + "." +
                 std::string(kLineBreak) + std::string(kLineBreak) +
                 " Make that folder writable, or set XDG_DOCUMENTS_DIR to a folder" +
                 std::string(kLineBreak) +
                 " you can write in, then start Que-Lor again and press W.");
}

}  // namespace ql
