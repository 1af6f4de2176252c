#include "app/launch.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "app/command_line.h"
#include "app/data_location.h"
#include "app/program.h"

namespace ql {

std::optional<int> prepareLaunch(const std::vector<std::string>& args, Launch& launch,
                                 std::ostream& out, std::ostream& err) {
  const CommandLine cl = parseCommandLine(args);
  switch (cl.action) {
    case CommandLine::Action::Help: {
      const DataSearch search = dataSearchHere("");
      out << usageText(search.userCopy, search.installed);
      return 0;
    }
    case CommandLine::Action::Version:
      out << versionText();
      return 0;
    case CommandLine::Action::Mistake:
      err << "quelor: " << cl.problem << "\n" << usageText("", "");
      return 2;
    case CommandLine::Action::Run:
      break;
  }

  const DataLocation where = locateData(dataSearchHere(cl.dataDir));
  if (!where.ok()) {
    err << "quelor: " << where.error << "\n";
    return 1;
  }
  if (::chdir(where.directory.c_str()) != 0) {
    err << "quelor: " << where.directory << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  launch.monochrome = asksForMonochrome(cl.argument);
  launch.mouse = cl.mouse;
  launch.dataDir = where.directory;
  return std::nullopt;
}

}  // namespace ql
