#include "manifest/manifest.h"

#include "common/setup_state.h"

namespace {

constexpr int kKeyListSize = 32767;  // the most a section's key list holds


// Appends a text and its terminator; false when the record is full.
bool Append(InstalledRecord* record, int* used, const char* text) {
  int length = int(strlen(text)) + 1;
  if (*used + length >= kRecordSize) return false;
  memcpy(record->entries + *used, text, size_t(length));
  *used += length;
  return true;
}

// The size of the record's entries with their final empty key.
size_t RecordLength(const InstalledRecord& record) {
  size_t at = 0;
  while (record.entries[at]) {
    at += strlen(record.entries + at) + 1;  // the key
    at += strlen(record.entries + at) + 1;  // its value
  }
  return at + 1;
}

}  // namespace

int ReadManifestValue(const char* section, const char* key, char* value) {
  return int(GetPrivateProfileStringA(section, key, "", value, kValueSize, kManifestName));
}

bool IsPlainFileName(const char* name) {
  bool dotsAlone = true;
  for (size_t at = 0; name[at]; ++at) {
    if (IsDBCSLeadByte(static_cast<BYTE>(name[at])) && name[at + 1]) {
      dotsAlone = false;
      ++at;
      continue;
    }
    if (name[at] == '\\' || name[at] == '/' || name[at] == ':') return false;
    dotsAlone = dotsAlone && (name[at] == '.' || name[at] == ' ');
  }
  return !dotsAlone;
}

int ReadLanguageSection(int number, char* section) {
  char key[32];
  snprintf(key, sizeof key, "LANGUAGE%d", number);
  return ReadManifestValue(kLanguageList, key, section);
}

int CountLanguages(int atMost) {
  char section[kValueSize];
  for (int number = 1; number <= atMost; ++number) {
    if (ReadLanguageSection(number, section) == 0) return number - 1;
  }
  return atMost;
}

// The languages past the 88th are never read: a long list costs no more.
int OfferedLanguages() { return CountLanguages(kMaxOfferedLanguages); }

bool RecordInstalledLanguages() {
  bool written =
      WritePrivateProfileStringA(kRecordSection, nullptr, nullptr, kManifestName) != FALSE;
  int installed = 0;
  // The loop writes only the record's section, never the language list, so
  // the count is taken once.
  int offered = OfferedLanguages();
  for (int n = 1; written && n <= offered; ++n) {
    if (setupState.languageSelected[n - 1] != 1) continue;
    char key[32], section[kValueSize], name[kValueSize];
    ReadLanguageSection(n, section);
    ReadManifestValue(section, "DISPLAYNAME", name);
    ++installed;
    snprintf(key, sizeof key, "LANG%d", installed);
    written = WritePrivateProfileStringA(kRecordSection, key, name, kManifestName) != FALSE;
    snprintf(key, sizeof key, "LANG%dACTUAL", installed);
    written =
        written && WritePrivateProfileStringA(kRecordSection, key, section, kManifestName) != FALSE;
  }
  return written;
}

bool ReadInstalledRecord(InstalledRecord* record, const char* file) {
  static char keys[kKeyListSize];
  DWORD listed = GetPrivateProfileStringA(kRecordSection, nullptr, "", keys, sizeof keys, file);
  // A list that does not fit comes back cut, two bytes short of the buffer.
  bool whole = listed != sizeof keys - 2;
  int used = 0;
  for (const char* key = keys; *key; key += strlen(key) + 1) {
    char value[kValueSize];
    GetPrivateProfileStringA(kRecordSection, key, "", value, sizeof value, file);
    int mark = used;
    if (!Append(record, &used, key) || !Append(record, &used, value)) {
      used = mark;  // a record too large to keep ends with the last whole entry
      whole = false;
      break;
    }
  }
  record->entries[used] = '\0';
  return whole;
}

bool WriteInstalledRecord(const InstalledRecord& record, const char* file) {
  static InstalledRecord current;
  ReadInstalledRecord(&current, file);
  size_t length = RecordLength(record);
  if (length == RecordLength(current) && memcmp(record.entries, current.entries, length) == 0) {
    return true;
  }
  bool written = WritePrivateProfileStringA(kRecordSection, nullptr, nullptr, file) != FALSE;
  for (const char* key = record.entries; written && *key;) {
    const char* value = key + strlen(key) + 1;
    written = WritePrivateProfileStringA(kRecordSection, key, value, file) != FALSE;
    key = value + strlen(value) + 1;
  }
  return written;
}
