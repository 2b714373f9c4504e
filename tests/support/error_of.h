#pragma once
// The number of the run-time error that a call raises, or 0 when it raises none:
//   EXPECT_EQ(error_of([] { pc().seekfile(1, 0); }), 63);
#include "machine/runtime_error.h"

namespace vesk::test {

template <typename Call>
int error_of(Call&& call) {
  try {
    call();
  } catch (const RuntimeError& e) {
    return e.number();
  }
  return 0;
}

}  // namespace vesk::test
