// One libFuzzer target: MOX_FUZZ_ENTRY names its entry point in fuzz/targets.h (set by fuzz/CMakeLists.txt).
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mox::fuzz::MOX_FUZZ_ENTRY(data, size);
  return 0;
}
