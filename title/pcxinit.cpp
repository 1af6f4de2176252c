#include "title/pcxinit.h"

#include <utility>

namespace ql {

void PCXINIT(Runtime& rt) {
  static constexpr std::pair<const char*, int> kConstants[] = {
      {"PCXHARD", 5},       {"PCXTEXT", 0},      {"PCXGRAPHIC", 1},   {"PCXCGA_4", 0},
      {"PCXCGA_6", 1},      {"PCXEGA_D", 2},     {"PCXEGA_E", 3},     {"PCXEGA_F", 4},
      {"PCXEGA_10", 5},     {"PCXVGA_11", 6},    {"PCXVGA_12", 7},    {"PCXVGA_13", 8},
      {"PCXHERC", 9},       {"PCXSUCCESS", 0},   {"PCXE_OPEN", -1},   {"PCXE_BUFSM", -2},
      {"PCXE_READ", -3},    {"PCXE_WRITE", -4},  {"PCXE_NOTPC", -5},  {"PCXE_DISP", -6},
      {"PCXE_MODE", -7},    {"PCXE_PAGE", -8},   {"PCXE_PAL", -9},    {"PCXE_NOPAL", -10},
      {"PCXE_NOGRA", -11},  {"PCXE_NOTIN", -14}, {"PCXE_CLIPP", -15}, {"PCXE_NOTIM", -900},
      {"PCXE_GENER", -999}, {"PCXH_MANUF", 0},   {"PCXH_HARD", 1},    {"PCXH_ENCOD", 2},
      {"PCXH_BITPX", 3},    {"PCXH_X1", 4},      {"PCXH_Y1", 6},      {"PCXH_X2", 8},
      {"PCXH_Y2", 10},      {"PCXH_HRES", 12},   {"PCXH_VRES", 14},   {"PCXH_CLRMA", 16},
      {"PCXH_VMODE", 64},   {"PCXH_NPLAN", 65},  {"PCXH_BPLIN", 66},  {"PCXH_XTRA", 68},
  };
  for (const auto& [name, value] : kConstants) rt.env.setPublic(name, Value(value));
}

}  // namespace ql
