// Another copy of the program, as a forked process holding a table open (shared or
// exclusive) or a record locked, until the test lets go.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "db/database.h"

namespace ql::kb::test {

class PeerHolder {
 public:
  // Opens `table` in `dir` and, when `lockRecno` is not 0, locks that record.
  PeerHolder(const std::string& dir, const std::string& table, bool exclusive,
             uint32_t lockRecno = 0) {
    int ready[2], release[2];
    if (pipe(ready) != 0 || pipe(release) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      close(release[1]);
      char ok = '0';
      {
        db::Database db(dir);
        if (db.use(table, !exclusive).ok()) {
          db::WorkArea* area = db.currentArea();
          ok =
              lockRecno == 0 || (area->goTo(lockRecno).ok() && area->lockRecord().ok()) ? '1' : '0';
        }
        (void)!write(ready[1], &ok, 1);
        char c;
        (void)!read(release[0], &c, 1);  // returns at release() or when the test ends
      }
      _exit(0);
    }
    close(ready[1]);
    close(release[0]);
    releaseFd_ = release[1];
    char ok = '0';
    holds_ = pid_ > 0 && read(ready[0], &ok, 1) == 1 && ok == '1';
    close(ready[0]);
  }
  ~PeerHolder() { release(); }
  PeerHolder(const PeerHolder&) = delete;
  PeerHolder& operator=(const PeerHolder&) = delete;

  // True once the peer holds what it was asked to.
  bool holds() const { return holds_; }

  // The peer closes its table and ends; returns when it has.
  void release() {
    if (releaseFd_ >= 0) {
      (void)!write(releaseFd_, "x", 1);
      close(releaseFd_);
      releaseFd_ = -1;
    }
    if (pid_ > 0) {
      int status;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }

 private:
  pid_t pid_ = -1;
  int releaseFd_ = -1;
  bool holds_ = false;
};

}  // namespace ql::kb::test
