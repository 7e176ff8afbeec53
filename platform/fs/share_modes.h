// CreateFileA's share modes between processes: every open of a host file
// says what it does with the file (read, write, delete) and what it lets
// other opens do, by open file description locks on bytes far beyond any
// file's end. An open another open's share denies, or whose share denies
// what another open does, is refused: ERROR_SHARING_VIOLATION. The locks go
// with the open file description, so they end when it is closed, and two
// opens of one process meet as two processes' opens do.
#pragma once

#include "platform/win32.h"

namespace platform::fs {

// What an open does and allows, as CreateFileA's access (GENERIC_READ,
// GENERIC_WRITE, DELETE) and share mode (FILE_SHARE_*).
struct ShareMode {
  DWORD access = 0;
  DWORD share = 0;
};

// The opens the layer makes for its own functions.
constexpr ShareMode kReadingToCopy{GENERIC_READ, FILE_SHARE_READ};
// A profile read reads the whole file at once: only a denial of reading stops it.
constexpr ShareMode kReadingProfile{GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE};
constexpr ShareMode kReplacing{GENERIC_WRITE, FILE_SHARE_READ};

// Where the locks lie: byte kShareLockBase + n of the file for each of
// these, n in this order. An "uses" byte is read-locked by an open that
// does that, a "denies" byte by an open that does not share it.
constexpr long long kShareLockBase = 1LL << 62;
// The order lets each of the opens above lock and test its bytes in one run.
enum ShareByte { kDeniesRead, kUsesWrite, kUsesDelete, kDeniesWrite, kDeniesDelete, kUsesRead };

// Announces the open on `descriptor` (a regular file open for reading) and
// checks that no other open conflicts with it: false when one does, and the
// open must then be closed. The announcement comes first, so that of two
// conflicting opens made at once neither can miss the other.
bool TakeShare(int descriptor, ShareMode mode);
// Only checks, for an open that lasts no longer than the call that makes it.
bool ShareAllows(int descriptor, ShareMode mode);

}  // namespace platform::fs
