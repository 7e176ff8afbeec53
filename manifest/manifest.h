// The manifest "ISCII.INI": read by key from its working copy in the Windows
// directory, and the record of the installed languages written back to it.
#pragma once

// The manifest's names, in one place. The working copy's name: a bare name
// means the file in the Windows directory.
constexpr const char* kManifestName = "ISCII.INI";
// The renewed copy's name while it is made, beside the working copy.
constexpr const char* kRenewedManifestName = "ISCII.NEW";
// The section that lists the languages, LANGUAGE1, LANGUAGE2, ... each naming
// a language's section, and the one that records the installed languages.
constexpr const char* kLanguageList = "LANGLIST";
constexpr const char* kRecordSection = "INSTALLEDLANGS";
constexpr int kValueSize = 260;  // a manifest value holds at most 259 characters
// Language check boxes are numbered from 12; past 88 languages they would
// reach the identifiers of OK (100) and Cancel (110).
constexpr int kMaxOfferedLanguages = 88;

// The value of a key into a buffer of kValueSize bytes; gives its length. An
// empty value means the key is missing or empty.
int ReadManifestValue(const char* section, const char* key, char* value);
// A destination name read from the manifest names a file in its folder only
// when it holds no \, / or : (the second byte of a double-byte character
// aside) and is not dots and blanks alone, which Windows takes for the
// folder itself or the one above: "..\WINDOWS\SYSTEM\x.dll" in the data
// directory would reach the system folder.
bool IsPlainFileName(const char* name);
// The section that LANGUAGEn of LANGLIST names, into a buffer of kValueSize
// bytes; gives its length (0: the key is missing or empty).
int ReadLanguageSection(int number, char* section);
// LANGUAGE1, LANGUAGE2, ... of LANGLIST up to the first missing or empty one;
// counting stops at `atMost`.
int CountLanguages(int atMost = 0x7fffffff);
// The languages the setup offers and installs: the first 88.
int OfferedLanguages();
// Replaces the INSTALLEDLANGS section with the chosen languages, in manifest
// order, numbered from 1 without gaps; false when a write failed, and then
// no later write is tried.
bool RecordInstalledLanguages();

// The INSTALLEDLANGS section of the working copy as it stands: its keys and
// values in file order, "key\0value\0...", ending in an empty key.
constexpr int kRecordSize = 65536;
struct InstalledRecord {
  char entries[kRecordSize];
};
// Reads the record of a manifest file, by default the working copy; false
// when it is too large to hold whole, and then the record holds what fitted.
bool ReadInstalledRecord(InstalledRecord* record, const char* file = kManifestName);
// Makes the record of a manifest file the one given, when it differs; false
// when a write failed, and then no later write is tried.
bool WriteInstalledRecord(const InstalledRecord& record, const char* file);
