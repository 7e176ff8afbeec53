// A host directory read with getdents64 into a buffer of the stream's own:
// opened by its path, or taken over as a descriptor already open, and closed
// with the stream. Reading an open descriptor costs no look at the directory
// beyond the reads themselves.
#pragma once

#include <dirent.h>

#include <array>
#include <cstddef>
#include <string>
#include <utility>

#include "platform/fs/descriptor.h"

namespace platform::fs {

class DirectoryStream {
 public:
  explicit DirectoryStream(const std::string& path);
  explicit DirectoryStream(Descriptor folder) : folder_(std::move(folder)) {}

  bool isOpen() const { return folder_.isOpen(); }
  int descriptor() const { return folder_.get(); }
  // The next entry, or null at the end (or for a stream that did not open).
  const dirent* next();

 private:
  Descriptor folder_;
  size_t used_ = 0;
  size_t at_ = 0;
  alignas(dirent) std::array<char, 32768> buffer_;
};

}  // namespace platform::fs
