// quelor-kb: the maintainer's tool for the knowledge base (see kb/kb_tool.h).
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "kb/kb_tool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return ql::kb::runKbTool(args, std::cin, std::cout, std::cerr, STDIN_FILENO);
}
