// What kind of host entry a setting names, for the messages that refuse one
// that is not a regular file.
#pragma once

#include <sys/types.h>

namespace platform::base {

// "a folder", "a FIFO", "a character device", ... for an entry's st_mode.
const char* KindOfEntry(mode_t mode);

}  // namespace platform::base
