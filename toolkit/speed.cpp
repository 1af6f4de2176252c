#include "toolkit/speed.h"

namespace ql {

int SPEED_(Runtime&) {
  const double start = Runtime::seconds();
  // volatile keeps the compiler from removing the loop: the count is the measurement.
  volatile int counter = 0;
  for (int i = 1; i <= 500; ++i) counter = i;
  (void)counter;
  const double elapsed = Runtime::seconds() - start;
  return elapsed < 0.25 ? 1 : 2;
}

}  // namespace ql
