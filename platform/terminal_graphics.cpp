#include "platform/terminal_graphics.h"

#include <chafa.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace ql::terminal {
namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

GraphicsClues cluesFromEnvironment() {
  GraphicsClues clues;
  const char* term = std::getenv("TERM");
  clues.term = term ? term : "";
  const char* tmux = std::getenv("TMUX");
  clues.insideMultiplexer = (tmux != nullptr && *tmux) || startsWith(clues.term, "tmux") ||
                            startsWith(clues.term, "screen");
  gchar** envp = g_get_environ();
  ChafaTermInfo* info = chafa_term_db_detect(chafa_term_db_get_default(), envp);
  if (info != nullptr) {
    clues.databaseKitty =
        chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_KITTY_IMMEDIATE_IMAGE_V1);
    clues.databaseSixel = chafa_term_info_have_seq(info, CHAFA_TERM_SEQ_BEGIN_SIXELS);
    chafa_term_info_unref(info);
  }
  g_strfreev(envp);
  return clues;
}

bool needsDeviceQuery(const GraphicsClues& clues) {
  return !clues.insideMultiplexer && choosePixelProtocol(clues) == Backend::PixelProtocol::None;
}

Backend::PixelProtocol choosePixelProtocol(const GraphicsClues& clues) {
  using P = Backend::PixelProtocol;
  if (clues.insideMultiplexer) return P::None;
  if (clues.databaseKitty || clues.term.find("kitty") != std::string::npos) return P::Kitty;
  if (clues.databaseSixel || attributesOfferSixel(clues.deviceAttributes)) return P::Sixel;
  return P::None;
}

bool attributesOfferSixel(std::string_view reply) {
  size_t start = reply.find("\033[?");
  if (start == std::string_view::npos) return false;
  reply.remove_prefix(start + 3);
  size_t end = reply.find('c');
  if (end == std::string_view::npos) return false;
  reply = reply.substr(0, end);
  while (!reply.empty()) {
    size_t semi = reply.find(';');
    std::string_view param = reply.substr(0, semi);
    if (param == "4") return true;
    if (semi == std::string_view::npos) break;
    reply.remove_prefix(semi + 1);
  }
  return false;
}

std::string queryDeviceAttributes(int inFd, int outFd, int timeoutMs) {
  if (!writeAll(outFd, "\033[c")) return "";
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::string reply;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return "";
    pollfd p{inFd, POLLIN, 0};
    int r = ::poll(&p, 1, static_cast<int>(left.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0 || !(p.revents & POLLIN)) return "";
    char c = 0;
    ssize_t n = ::read(inFd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return "";
    reply.push_back(c);
    if (c == 'c' && reply.find("\033[?") != std::string::npos) return reply;
    if (reply.size() > 256) return "";  // not a reply; give up rather than read on
  }
}

}  // namespace ql::terminal
