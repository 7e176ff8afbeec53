// The real program run as a process on the demo machine, as a user starts
// it: an environment of its own, standard input, and what it printed.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

struct ProcessResult {
  int exitCode = -1;  // -1: it did not exit by itself, or not in time
  std::string out;
  std::string err;
};

// A demo machine (samples/make_demo_prefix.sh) in a fresh folder; the
// program is its d:\SETUP\Setup.EXE.
class DemoMachine {
 public:
  explicit DemoMachine(const std::string& name);
  ~DemoMachine();
  DemoMachine(const DemoMachine&) = delete;
  DemoMachine& operator=(const DemoMachine&) = delete;

  const std::filesystem::path& prefix() const { return prefix_; }
  std::filesystem::path program() const;
  // The environment a run starts from: the prefix, the headless display.
  std::vector<std::string> environment() const;
  // Runs the program with `environment` alone and `input` on standard input;
  // one that has not ended after `limit` seconds is killed.
  ProcessResult run(const std::vector<std::string>& environment, const std::string& input = "",
                    int limit = 120) const;
  // Starts it so, and gives its process number, or -1.
  pid_t start(const std::vector<std::string>& environment, const std::string& input = "") const;
  // Waits for the process started to end, killing it after `limit` seconds.
  ProcessResult finish(pid_t child, int limit = 120) const;

 private:
  std::filesystem::path prefix_;
};

}  // namespace testing_support
