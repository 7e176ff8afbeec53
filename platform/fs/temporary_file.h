// The file a write goes to before it is complete, in its destination's
// folder: an unnamed one (O_TMPFILE), which a killed process leaves nowhere,
// or a named one (".setup-write-..."). A temporary file that gets a name is
// held locked (flock) by its writer for as long as the writer lives, so that
// a later writer in the folder can tell one that a killed process left (its
// lock is free) and remove it, whatever process numbers the two have.
#pragma once

#include <string>

#include "platform/fs/descriptor.h"

namespace platform::fs {

class TemporaryFile {
 public:
  enum class Kind { Unnamed, Named };
  enum class Placed { Yes, No, UnnamedCannotBeNamed };

  // Opens one in the folder: unnamed, unless the file system has no unnamed
  // files or `kind` asks for a named one.
  TemporaryFile(int folder, Kind kind);
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  bool isOpen() const { return file_.isOpen(); }
  int descriptor() const { return file_.get(); }
  // Puts the complete file in place as `name` in the folder: an unnamed one
  // linked straight to the name where that is free (it appears whole or not
  // at all), else renamed over it from a temporary name. UnnamedCannotBeNamed
  // when the host cannot link an unnamed file here (no /proc, and no right
  // to link the descriptor itself): a named one can still be.
  Placed putInPlace(const std::string& name);
  // Closes the file once in place; false when the host reports an error.
  bool close() { return file_.closeNow(); }

 private:
  bool link(const std::string& name);
  Placed renameOver(const std::string& name);

  int folder_;
  Descriptor file_;
  std::string name_;  // its temporary name; empty while it has none
};

// Removes the named temporary files whose writers are gone.
void RemoveStaleTemporaries(int folder);

}  // namespace platform::fs
