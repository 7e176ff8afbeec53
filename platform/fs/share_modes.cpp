#include "platform/fs/share_modes.h"

#include <fcntl.h>

#include <cerrno>

namespace platform::fs {
namespace {

// A set of the bytes, bit n for byte n.
using Bytes = unsigned;

constexpr Bytes Bit(ShareByte byte) { return 1u << byte; }

// The kinds of use: its access bits, its share bit, and its two bytes.
struct Kind {
  DWORD access;
  DWORD share;
  ShareByte uses;
  ShareByte denies;
};
constexpr Kind kKinds[] = {
    {GENERIC_READ, FILE_SHARE_READ, kUsesRead, kDeniesRead},
    {GENERIC_WRITE, FILE_SHARE_WRITE, kUsesWrite, kDeniesWrite},
    {DELETE, FILE_SHARE_DELETE, kUsesDelete, kDeniesDelete},
};

// What the open locks: what it uses and what it does not share.
Bytes Announced(ShareMode mode) {
  Bytes bytes = 0;
  for (const Kind& kind : kKinds) {
    if (mode.access & kind.access) bytes |= Bit(kind.uses);
    if (!(mode.share & kind.share)) bytes |= Bit(kind.denies);
  }
  return bytes;
}

// What no other open may hold: a denial of what this one uses, and a use it
// does not share.
Bytes Conflicting(ShareMode mode) {
  Bytes bytes = 0;
  for (const Kind& kind : kKinds) {
    if (mode.access & kind.access) bytes |= Bit(kind.denies);
    if (!(mode.share & kind.share)) bytes |= Bit(kind.uses);
  }
  return bytes;
}

// Calls `each(start, length)` for every run of adjacent bytes of the set, so
// that one system call covers a run.
template <typename Each>
bool ForEachRun(Bytes bytes, Each each) {
  for (int first = 0; first < 6; ++first) {
    if (!(bytes & (1u << first))) continue;
    int end = first;
    while (end < 6 && (bytes & (1u << end))) ++end;
    if (!each(first, end - first)) return false;
    first = end;
  }
  return true;
}

struct flock Range(short type, int first, int length) {
  struct flock range {};
  range.l_type = type;
  range.l_whence = SEEK_SET;
  range.l_start = kShareLockBase + first;
  range.l_len = length;
  return range;
}

// No other open description holds a lock in the run. A host that cannot
// tell (no such locks) counts as one where nobody holds any.
bool NoneHeld(int descriptor, int first, int length) {
  struct flock range = Range(F_WRLCK, first, length);
  if (fcntl(descriptor, F_OFD_GETLK, &range) != 0) return errno == EINVAL;
  return range.l_type == F_UNLCK;
}

bool Hold(int descriptor, int first, int length) {
  struct flock range = Range(F_RDLCK, first, length);
  // Read locks never conflict among themselves: this fails only where the
  // host has no such locks, and then the open goes on unannounced.
  fcntl(descriptor, F_OFD_SETLK, &range);
  return true;
}

// An open that neither reads, writes nor deletes (one that only asks about
// the file) takes no share and meets none.
bool TakesPart(ShareMode mode) { return mode.access & (GENERIC_READ | GENERIC_WRITE | DELETE); }

}  // namespace

bool ShareAllows(int descriptor, ShareMode mode) {
  return !TakesPart(mode) || ForEachRun(Conflicting(mode), [descriptor](int first, int length) {
    return NoneHeld(descriptor, first, length);
  });
}

bool TakeShare(int descriptor, ShareMode mode) {
  if (!TakesPart(mode)) return true;
  ForEachRun(Announced(mode),
             [descriptor](int first, int length) { return Hold(descriptor, first, length); });
  return ShareAllows(descriptor, mode);
}

}  // namespace platform::fs
