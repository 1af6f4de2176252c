// Bytes the real terminal backend sends per key in the symptom list: the whole program runs
// on a knowledge base built from data/, with curses on a pseudo-terminal whose other side
// types the keys (as the terminal would send them) and counts what comes back.
//
// Figures, side by side: Down within a page, Down past the page's edge (the list scrolls by
// one row), and a full-screen repaint of the same list (after invalidate(), as after raw
// output or a resize).  On a slow link the cost of a key is its bytes, and the per-key figures
// should stay well under a tenth of a repaint; the table printed at the end says whether they
// do.  Time is not the measure here.
//
// The knowledge-base source is found beside this file (../data); QUELOR_KB_SOURCES overrides
// it (QUELOR_DATA names the program's built knowledge base, not its sources).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "db/database.h"
#include "kb/kb_tool.h"
#include "platform/backend.h"
#include "platform/console.h"
#include "platform/curses_api.h"
#include "platform/terminal_session.h"
#include "tests/platform/terminal_pty.h"

namespace ql {
namespace {

namespace fs = std::filesystem;

// What a key is for: the bytes it sends are counted under its kind.
enum class Kind { Setup, DownInPage, DownScroll, Repaint };

struct ScriptedKey {
  const char* capability;  // terminfo name of the key's sequence, or nullptr
  char byte;               // the byte typed when there is no capability
  Kind kind;
  bool invalidateFirst = false;  // the terminal's picture is thrown away before this key
};

// The list shows 16 lines and opens on the first: 15 Downs stay in the page, then each
// Down scrolls.  Home is not a list key, so it changes nothing on the screen, and after
// invalidate() its present is the repaint of the whole list.
std::vector<ScriptedKey> listScript() {
  std::vector<ScriptedKey> s;
  s.push_back({nullptr, ' ', Kind::Setup});  // the text title
  s.push_back({nullptr, 'S', Kind::Setup});  // the symptom list
  for (int i = 0; i < 15; ++i) s.push_back({"kcud1", 0, Kind::DownInPage});
  for (int i = 0; i < 15; ++i) s.push_back({"kcud1", 0, Kind::DownScroll});
  for (int i = 0; i < 3; ++i) s.push_back({"khome", 0, Kind::Repaint, true});
  s.push_back({nullptr, '\x1b', Kind::Setup});  // close the list
  s.push_back({nullptr, 'E', Kind::Setup});     // leave the program
  return s;
}

struct Tally {
  long long bytes[4] = {};
  long long keys[4] = {};
  // A repaint has to send the title line of row 0, which no key of the list touches.
  bool repaintsWhole = true;
  double perKey(Kind k) const {
    const int i = static_cast<int>(k);
    return keys[i] ? static_cast<double>(bytes[i]) / static_cast<double>(keys[i]) : 0.0;
  }
};

// The curses backend with a typist: every key wait without limit first books the bytes sent
// since the previous key under that key's kind, then types the next key on the master side
// and lets the real backend decode it.  Short polls pass straight through.
class TypistBackend : public Backend {
 public:
  TypistBackend(Backend& inner, testing::Pty& pty, std::vector<ScriptedKey> script, Tally& tally)
      : inner_(inner), pty_(pty), script_(std::move(script)), tally_(tally) {}

  void present(const Screen& screen) override {
    inner_.present(screen);
    sent_ += pty_.drain();
  }
  int readKey(int timeoutMs) override {
    if (timeoutMs >= 0) return inner_.readKey(timeoutMs);
    sent_ += pty_.drain();
    if (next_ > 0) {
      const Kind kind = script_[next_ - 1].kind;
      tally_.bytes[static_cast<int>(kind)] += static_cast<long long>(sent_.size());
      tally_.keys[static_cast<int>(kind)] += 1;
      if (kind == Kind::Repaint && sent_.find("Que-Lor") == std::string::npos)
        tally_.repaintsWhole = false;
    }
    sent_.clear();
    if (next_ >= script_.size()) throw Shutdown{0};
    const ScriptedKey& k = script_[next_++];
    if (k.invalidateFirst) inner_.invalidate();
    pty_.type(bytesOf(k));
    return inner_.readKey(timeoutMs);
  }
  void discardInput() override { inner_.discardInput(); }
  void tone(int hz, int ms) override { inner_.tone(hz, ms); }
  void pause(int ms) override { inner_.pause(ms); }
  bool colourCapable() const override { return inner_.colourCapable(); }
  void invalidate() override { inner_.invalidate(); }

  bool finished() const { return next_ >= script_.size(); }

 private:
  static std::string bytesOf(const ScriptedKey& k) {
    if (k.capability == nullptr) return std::string(1, k.byte);
    const char* seq = tigetstr(k.capability);
    if (seq == nullptr || seq == reinterpret_cast<char*>(-1))
      throw std::runtime_error(std::string("the terminal has no ") + k.capability);
    return seq;
  }

  Backend& inner_;
  testing::Pty& pty_;
  std::vector<ScriptedKey> script_;
  Tally& tally_;
  size_t next_ = 0;
  std::string sent_;  // since the last key
};

// The knowledge base built once from data/ into a scratch directory, removed at exit.
class KnowledgeBase {
 public:
  KnowledgeBase() {
    const char* fromEnv = std::getenv("QUELOR_KB_SOURCES");
    const fs::path source =
        fromEnv ? fs::path(fromEnv) : fs::path(__FILE__).parent_path().parent_path() / "data";
    std::string tmpl = (fs::temp_directory_path() / "quelor-bytes-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) {
      error_ = "no scratch directory";
      return;
    }
    dir_ = tmpl;
    std::istringstream in;
    std::ostringstream out, err;
    if (kb::runKbTool({"build", source.string(), (dir_ / "kb").string()}, in, out, err) != 0)
      error_ = "cannot build the knowledge base from " + source.string() + ": " + err.str();
  }
  ~KnowledgeBase() {
    std::error_code ec;
    if (!dir_.empty()) fs::remove_all(dir_, ec);
  }
  KnowledgeBase(const KnowledgeBase&) = delete;
  KnowledgeBase& operator=(const KnowledgeBase&) = delete;

  const std::string& error() const { return error_; }
  fs::path kbDir() const { return dir_ / "kb"; }

  static KnowledgeBase& get() {
    static KnowledgeBase kb;
    return kb;
  }

 private:
  fs::path dir_;
  std::string error_;
};

// One run of the program through the script; false (with the reason) when it could not run.
bool runProgram(const char* term, Tally& tally, std::string& why) {
  testing::Pty pty(25, 80);
  TerminalOptions options;
  options.inFd = options.outFd = pty.slave();
  options.term = term;
  options.graphicsClues = terminal::GraphicsClues{};
  options.graphicsClues->insideMultiplexer = true;  // no device query on the pty
  try {
    TerminalSession session(options);
    TypistBackend typist(session.backend(), pty, listScript(), tally);
    try {
      Console console(typist);
      db::Database tables(".");
      if (runProgram(console, tables, {.monochrome = true}).reason != ProgramEnd::Reason::Normal) {
        why = "the program did not start";
        return false;
      }
    } catch (const Shutdown&) {
      why = "the program wanted more keys than the script has";
      return false;
    }
    session.end();
    pty.drain();
    if (!typist.finished()) {
      why = "the program ended before the script did";
      return false;
    }
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
  return true;
}

void BM_TerminalBytesPerKey(benchmark::State& state, const char* term) {
  KnowledgeBase& kb = KnowledgeBase::get();
  if (!kb.error().empty()) {
    state.SkipWithError(kb.error().c_str());
    return;
  }
  const fs::path oldDir = fs::current_path();
  fs::current_path(kb.kbDir());  // the program finds its tables in the working directory
  Tally tally;
  std::string why;
  bool ok = true;
  for (auto _ : state) {
    if (!runProgram(term, tally, why)) {
      ok = false;
      break;
    }
  }
  fs::current_path(oldDir);
  if (!ok) {
    state.SkipWithError(why.c_str());
    return;
  }
  if (!tally.repaintsWhole) {
    state.SkipWithError("a repaint did not send the whole screen");
    return;
  }

  const double inPage = tally.perKey(Kind::DownInPage);
  const double scroll = tally.perKey(Kind::DownScroll);
  const double repaint = tally.perKey(Kind::Repaint);
  state.counters["down_in_page_B"] = inPage;
  state.counters["down_scroll_B"] = scroll;
  state.counters["full_repaint_B"] = repaint;
  state.counters["in_page/repaint"] = repaint > 0 ? inPage / repaint : 0;
  state.counters["scroll/repaint"] = repaint > 0 ? scroll / repaint : 0;

  auto verdict = [&](double b) { return repaint > 0 && b * 10 < repaint ? "yes" : "NO"; };
  std::printf(
      "\nBytes sent per key in the symptom list (%s, 80 x 25):\n"
      "  %-22s %-22s %-22s\n"
      "  %-22.0f %-22.0f %-22.0f\n"
      "  Down within a page under a tenth of a repaint: %s\n"
      "  Down that scrolls under a tenth of a repaint:  %s\n\n",
      term, "Down within a page", "Down that scrolls", "full-screen repaint", inPage, scroll,
      repaint, verdict(inPage), verdict(scroll));
  std::fflush(stdout);
}

BENCHMARK_CAPTURE(BM_TerminalBytesPerKey, xterm_256color, "xterm-256color")->Iterations(2);
BENCHMARK_CAPTURE(BM_TerminalBytesPerKey, tmux_256color, "tmux-256color")->Iterations(2);

}  // namespace
}  // namespace ql
