// A host directory read with getdents64 into a buffer of the stream's own:
// opened by its path, or taken over as a descriptor already open, and closed
// with the stream. Reading an open descriptor costs no look at the directory
// beyond the reads themselves.
#pragma once

#include <dirent.h>

#include <array>
#include <cstddef>
#include <string>

namespace platform::fs {

class DirectoryStream {
 public:
  explicit DirectoryStream(const std::string& path);
  explicit DirectoryStream(int descriptor) : descriptor_(descriptor) {}
  ~DirectoryStream();
  DirectoryStream(const DirectoryStream&) = delete;
  DirectoryStream& operator=(const DirectoryStream&) = delete;

  bool isOpen() const { return descriptor_ >= 0; }
  int descriptor() const { return descriptor_; }
  // The next entry, or null at the end (or for a stream that did not open).
  const dirent* next();

 private:
  int descriptor_ = -1;
  size_t used_ = 0;
  size_t at_ = 0;
  alignas(dirent) std::array<char, 32768> buffer_;
};

}  // namespace platform::fs
