#include "app/command_line.h"

#include "platform/build_info.h"
#include "platform/text.h"

namespace ql {

namespace {

CommandLine mistake(std::string problem) {
  CommandLine cl;
  cl.action = CommandLine::Action::Mistake;
  cl.problem = std::move(problem);
  return cl;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  bool help = false, version = false, mono = false, word = false, optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      // The DOS-style switch, whole and in any letter case; any other word is the
      // argument that has no effect.  Only one is taken.
      if (word) return mistake("too many arguments: " + a);
      word = true;
      if (upperCase(a) == "/M") mono = true;
      cl.argument = a;
      continue;
    }
    std::string value;
    bool data = false;
    if (a == "--") {
      optionsEnded = true;
    } else if (a == "--help" || a == "-h") {
      help = true;
    } else if (a == "--version") {
      version = true;
    } else if (a == "--mono" || a == "-m") {
      mono = true;
    } else if (a == "--no-mouse") {
      cl.mouse = false;
    } else if (a == "--data" || a == "-d") {
      data = true;
      if (i + 1 < args.size()) value = args[++i];
    } else if (a.rfind("--data=", 0) == 0) {  // as getopt takes them: --data=DIR, -dDIR
      data = true;
      value = a.substr(7);
    } else if (a.rfind("-d", 0) == 0) {
      data = true;
      value = a.substr(2);
    } else {
      return mistake("unknown option " + a);
    }
    if (data) {
      if (value.empty()) return mistake("option --data needs a directory");
      cl.dataDir = value;
    }
  }
  if (mono) cl.argument = "/M";
  if (help) {
    cl.action = CommandLine::Action::Help;
  } else if (version) {
    cl.action = CommandLine::Action::Version;
  }
  return cl;
}

std::string usageText(std::string_view userCopy, std::string_view installed) {
  std::string s =
      "Usage: quelor [OPTION]... [/M]\n"
      "A reference of cat symptoms and ailments, linked both ways, in an 80 x 25 text\n"
      "screen.\n"
      "\n"
      "Options:\n"
      "  -d, --data DIR   use the knowledge base in DIR (several users may share one)\n"
      "  -m, --mono, /M   monochrome colours and the text title picture\n"
      "      --no-mouse   leave the mouse to the terminal (for one that mishandles it)\n"
      "  -h, --help       show this help and exit\n"
      "      --version    show the version and exit\n"
      "\n"
      "Keys:\n"
      "  menus            arrows, PgUp/PgDn, the highlighted letter, Enter, Esc\n"
      "  lists and views  arrows, PgUp/PgDn, Ctrl-PgUp/Ctrl-PgDn, Enter (open),\n"
      "                   F (find), Esc\n"
      "  both lists       / (find by any words), M (more hints)\n"
      "  symptom list     Space marks a sign, C compares the marked signs,\n"
      "                   U clears the marks\n"
      "  the mouse        a click selects, a double click opens, the wheel scrolls\n"
      "  everywhere       F1 shows help for the screen in front, Ctrl-Z suspends\n"
      "\n"
      "The knowledge base is looked for, in this order:\n"
      "  1. the directory given with --data\n"
      "  2. the directory named by the environment variable QUELOR_DATA\n"
      "  3. the current directory, when it holds the knowledge base\n"
      "  4. your own copy in $XDG_DATA_HOME/quelor (by default ~/.local/share/quelor),\n"
      "     made from the installed knowledge base on the first run and refreshed when\n"
      "     that is newer, keeping your colour and sound settings (CONFIG.DBF)\n";
  if (!userCopy.empty()) s += "     Your copy: " + std::string(userCopy) + "\n";
  if (!installed.empty()) s += "     Installed: " + std::string(installed) + "\n";
  s += "\n"
       "A damaged or missing file is repaired by: quelor-kb repair DIR.  See quelor(1).\n";
  return s;
}

std::string versionText() { return "quelor " + std::string(build_info::version()) + "\n"; }

}  // namespace ql
