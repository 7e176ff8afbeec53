// The setup medium: the drive and directory of the program that holds the
// manifest and every file to install, and the paths of the files on it.
#pragma once

#include "common/setup_state.h"

struct SetupMedium {
  char drive[3];              // "D:", or empty for a network path
  char directory[kPathSize];  // from after the drive up to and including the last separator
};

// Splits the full path of the program into its drive and directory. The second
// byte of a double-byte character is never taken for a separator.
void SplitMediumPath(const char* fullPath, SetupMedium* medium);
// The medium is the running program's own folder when it holds the manifest
// "ISCII.INI", whatever the program is called; else the folder of
// "Setup.EXE" along the search path. False when neither is found, or a full
// path does not fit in a path buffer.
bool LocateSetupMedium(SetupMedium* medium);
// The path of a file named in the manifest on the medium; false, with an empty
// path, when the joined path would be longer than 259 characters.
bool MediumPath(const SetupMedium& medium, const char* name, char* path);
// Replaces the working copy of the manifest in the Windows directory with the
// medium's, keeping the record of the installed languages that the replaced
// copy held: the medium's manifest with that record in it replaces the
// working copy in one step, so that no moment loses the record. A record
// that cannot be carried (too large, or its writes fail) leaves the working
// copy as it was. Gives whether the medium was found, and then the medium,
// and in `inPlace` whether the working copy holds the medium's manifest.
bool CopyManifestToWindowsDir(SetupMedium* medium, bool* inPlace = nullptr);
