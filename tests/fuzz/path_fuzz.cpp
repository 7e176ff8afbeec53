// The path resolver and the listing over a small drive with host names that
// Windows cannot have: no path leads off its drive, and no listed name holds a
// separator or adds path components.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/base/runtime.h"
#include "platform/fs/file_system.h"
#include "platform/fs/host_resolver.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

namespace stdfs = std::filesystem;

struct Drive {
  stdfs::path prefix;
  platform::fs::Machine machine;
  std::unique_ptr<platform::fs::FileSystem> files;

  Drive() {
    prefix = stdfs::temp_directory_path() / ("path_fuzz_" + std::to_string(getpid()));
    stdfs::remove_all(prefix);
    stdfs::create_directories(prefix / "dosdevices");
    for (const char* folder : {"drive_c/WINDOWS/Fonts", "drive_c/a\\..", "drive_c/b:c",
                               "drive_c/\x95\x5C/IE", "outside"}) {
      stdfs::create_directories(prefix / folder);
    }
    std::ofstream(prefix / "drive_c/WINDOWS/file.txt") << "x";
    stdfs::create_directory_symlink("../drive_c", prefix / "dosdevices" / "c:");
    stdfs::create_directory_symlink("../../outside", prefix / "drive_c" / "out");
    std::ofstream(prefix / "machine.ini") << "[system]\ncodepage=932\n";
    std::string error;
    if (!platform::fs::LoadMachine(prefix.string(), "", machine, error)) std::abort();
    files = std::make_unique<platform::fs::FileSystem>(machine);
    platform::fs::SetFiles(files.get());
  }
  // The run ends through exit(): the prefix goes with it.
  ~Drive() {
    platform::fs::SetFiles(nullptr);
    std::error_code ignored;
    stdfs::remove_all(prefix, ignored);
  }
  Drive(const Drive&) = delete;
  Drive& operator=(const Drive&) = delete;
};

// Where a path leads on the host, links followed, lies below the root.
bool Within(const std::string& path, const std::string& root) {
  std::string real = platform::fs::RealPathOf(path);
  return real.compare(0, root.size(), root) == 0 &&
         (real.size() == root.size() || real[root.size()] == '/');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Drive drive;
  std::vector<std::string> pieces = fuzz::Pieces(data, size, 2);
  platform::fs::Resolved resolved;
  DWORD error;
  std::string root = stdfs::canonical(drive.prefix / "drive_c").string();
  drive.files->setCurrentDirectory(platform::fs::VirtualPath{'c', {"WINDOWS"}});
  if (drive.files->resolve(pieces[0], resolved, error)) {
    // What exists, or the folder something would be made in, is on the drive.
    std::string reached =
        resolved.exists ? resolved.host : resolved.host.substr(0, resolved.host.rfind('/'));
    if ((resolved.exists || resolved.parentExists) && !Within(reached, root)) std::abort();
  }
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pieces[1].c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return 0;
  do {
    if (!platform::fs::IsWindowsName(found.cFileName, 932)) std::abort();
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return 0;
}
