// The resource-script reader: a script and a header it may include. It reads
// the script or says why not, and never crashes or recurses without end.
#include "platform/ui/rc_reader.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> pieces = fuzz::Pieces(data, size, 2);
  platform::ui::ResourceTable table;
  std::string error;
  platform::ui::ReadResourceScript({{"main.rc", pieces[0]}, {"ids.h", pieces[1]}}, "main.rc", table,
                                   error);
  return 0;
}
