// A folder on a full disk, for a program run as an ordinary user: the folder
// becomes an overlay whose writable layer lies on a small file system filled
// to its last byte, so its files and folders can be read as before, but no
// byte can be written in it or below it (a new file can be made, and stays
// empty). Mounting needs root; the folder is as it was once the object goes.
#pragma once

#include <filesystem>
#include <string>

namespace e2e {

class FullDisk {
 public:
  // Fills the disk under `folder`, whose files belong to the user `uid`;
  // error() says why when it cannot.
  FullDisk(const std::filesystem::path& folder, const std::filesystem::path& scratch, int uid);
  ~FullDisk();
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  const std::string& error() const { return error_; }

 private:
  std::filesystem::path folder_;
  std::filesystem::path disk_;  // the small file system, mounted here
  bool diskMounted_ = false;
  bool folderMounted_ = false;
  std::string error_;
};

}  // namespace e2e
