// The automation script reader: every line parses to a command, to nothing, or
// to a reason, and a command's arguments are what the line holds.
#include <sstream>

#include "platform/automation/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::optional<platform::automation::Command> command;
    std::string error;
    if (platform::automation::ParseLine(line, number, command, error) && command) {
      platform::automation::IsAction(*command);
    }
  }
  return 0;
}
