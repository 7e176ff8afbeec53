// machine.ini: any text is read as a machine or refused with a reason, and a
// machine read never names a path longer than Windows allows.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/fs/machine.h"

namespace {

namespace stdfs = std::filesystem;

// A machine prefix with a c: drive, removed when the run ends through exit().
struct Folder {
  stdfs::path path = stdfs::temp_directory_path() / ("machine_fuzz_" + std::to_string(getpid()));
  Folder() {
    stdfs::remove_all(path);
    stdfs::create_directories(path / "dosdevices");
    stdfs::create_directories(path / "drive_c");
    stdfs::create_directory_symlink("../drive_c", path / "dosdevices" / "c:");
  }
  ~Folder() {
    std::error_code ignored;
    stdfs::remove_all(path, ignored);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
};

const stdfs::path& Prefix() {
  static const Folder prefix;
  return prefix.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::ofstream(Prefix() / "machine.ini", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), std::streamsize(size));
  platform::fs::Machine machine;
  std::string error;
  if (platform::fs::LoadMachine(Prefix().string(), "", machine, error)) {
    if (machine.windowsDir.size() > 259 || machine.programs.size() > 259) std::abort();
  } else if (error.empty()) {
    std::abort();  // a machine refused without a reason
  }
  return 0;
}
