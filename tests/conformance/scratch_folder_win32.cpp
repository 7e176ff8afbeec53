// The scratch folder on Windows: a new folder in the user's temporary folder,
// left as the current directory while the test runs; the CD-ROM file is
// CD.TXT on the drive CONFORMANCE_CDROM names.
#include <windows.h>

#include <cstdlib>

#include "tests/conformance/scratch_folder.h"

namespace conformance {

namespace stdfs = std::filesystem;

// Wine's ntdll has a function of its own that tells its version.
bool OnWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

struct ScratchFolder::Machine {
  std::string previousDirectory;
};

ScratchFolder::ScratchFolder() : machine_(std::make_unique<Machine>()) {
  char temp[MAX_PATH];
  DWORD length = GetTempPathA(sizeof temp, temp);
  if (length == 0 || length >= sizeof temp) {
    ADD_FAILURE() << "no temporary folder";
    return;
  }
  std::string folder(temp, length);
  if (folder.back() == '\\') folder.pop_back();
  root_ = folder + "\\conform-" + std::to_string(GetCurrentProcessId()) + "-" +
          ::testing::UnitTest::GetInstance()->current_test_info()->name();
  hostRoot_ = root_;
  stdfs::remove_all(hostRoot_);
  stdfs::create_directories(hostRoot_);
  char current[MAX_PATH];
  if (GetCurrentDirectoryA(sizeof current, current)) machine_->previousDirectory = current;
  if (const char* cdrom = std::getenv("CONFORMANCE_CDROM")) {
    cdromFile_ = std::string(cdrom) + "\\CD.TXT";
  }
}

namespace {

// Files a test left READONLY or HIDDEN can only be deleted once they are not.
void MakeDeletable(const stdfs::path& folder) {
  std::error_code ignored;
  for (auto it = stdfs::recursive_directory_iterator(folder, ignored);
       it != stdfs::recursive_directory_iterator(); it.increment(ignored)) {
    SetFileAttributesW(it->path().c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace

ScratchFolder::~ScratchFolder() {
  SetCurrentDirectoryA(machine_->previousDirectory.c_str());
  MakeDeletable(hostRoot_);
  std::error_code ignored;
  stdfs::remove_all(hostRoot_, ignored);
}

}  // namespace conformance
