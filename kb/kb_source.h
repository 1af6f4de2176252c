// The knowledge base as read from its sources under data/, converted to code page 437
// and validated, ready to be written as tables.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace ql::kb {

struct CatalogueEntry {
  std::string no;    // four digits
  std::string desc;  // CP437, at most 60 characters
};

struct Link {
  std::string aNo, sNo;
  char occurs = '1';
};

struct HelpTopic {
  std::string key;                  // the file name without ".txt"
  std::string title, colour, func;  // colour: a pair, or the name of a scheme element
  int top = 0, left = 0, bottom = 0, right = 0, border = 0, tone = 0;
  std::string text;  // CP437, lines joined by CR LF
};

struct KbSource {
  std::vector<CatalogueEntry> symptoms, ailments;
  std::vector<Link> links;
  // The symptoms flagged as emergencies, by number, in the order of the source.
  std::vector<std::string> urgent;
  std::vector<HelpTopic> help;  // ordered by key
  // The configuration record: CFG_SOUND and the ten colour fields, every field present.
  std::map<std::string, std::string> config;
};

}  // namespace ql::kb
