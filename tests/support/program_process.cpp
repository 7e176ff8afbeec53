#include "tests/support/program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "tests/support/file_text.h"

namespace testing_support {
namespace {

namespace stdfs = std::filesystem;

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

DemoMachine::DemoMachine(const std::string& name)
    : prefix_(stdfs::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
  std::string command = std::string(SETUP_SOURCE_DIR) + "/samples/make_demo_prefix.sh '" +
                        prefix_.string() + "' '" + SETUP_PROGRAM + "'";
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot make " + command);
}

DemoMachine::~DemoMachine() {
  std::error_code ignored;
  stdfs::remove_all(prefix_, ignored);
}

stdfs::path DemoMachine::program() const { return prefix_ / "drive_d" / "SETUP" / "Setup.EXE"; }

std::vector<std::string> DemoMachine::environment() const {
  return {"SETUP_PREFIX=" + prefix_.string(), "SETUP_UI=headless"};
}

pid_t DemoMachine::start(const std::vector<std::string>& environment,
                         const std::string& input) const {
  stdfs::path in = prefix_ / "stdin.txt", out = prefix_ / "stdout.txt",
              err = prefix_ / "stderr.txt";
  std::ofstream(in, std::ios::binary) << input;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> arguments = {program().string()};
  std::vector<std::string> variables = environment;
  pid_t child = 0;
  int spawned = posix_spawn(&child, arguments[0].c_str(), &actions, nullptr,
                            Pointers(arguments).data(), Pointers(variables).data());
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? child : -1;
}

ProcessResult DemoMachine::finish(pid_t child, int limit) const {
  ProcessResult result;
  if (child < 0) return result;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limit);
  int status = 0;
  pid_t ended = 0;
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return result;
  }
  if (ended == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.out = FileText(prefix_ / "stdout.txt");
  result.err = FileText(prefix_ / "stderr.txt");
  return result;
}

ProcessResult DemoMachine::run(const std::vector<std::string>& environment,
                               const std::string& input, int limit) const {
  return finish(start(environment, input), limit);
}

}  // namespace testing_support
