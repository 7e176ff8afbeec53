// The profile reader and editor: a file's text, a section, a key, a value and
// an operation. Every read fits its buffer and ends with a zero; a write or a
// deletion reads back as asked and leaves every other key as it was.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/profile_document.h"
#include "platform/base/text.h"
#include "platform/profile/profile_edit.h"
#include "platform/profile/profile_read.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

using platform::base::NamesEqual;
using platform::base::ProfileDocument;
using platform::base::TrimBlanks;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "profile_fuzz: %s\n", what);
    std::abort();
  }
}

// Every read fits its buffer and ends with a zero at the count given.
void ReadAllSizes(const ProfileDocument& document, const std::string& section,
                  const std::string& key) {
  static char buffer[300];
  for (DWORD size : {1u, 2u, 3u, 8u, 260u, 300u}) {
    std::memset(buffer, 'x', sizeof buffer);
    const char* names[] = {section.c_str(), nullptr};
    for (const char* s : names) {
      for (const char* k : {key.c_str(), static_cast<const char*>(nullptr)}) {
        DWORD count =
            platform::profile::ReadProfileString(&document, s, s ? k : nullptr, "d", buffer, size);
        Check(count < size, "a read longer than its buffer");
        Check(buffer[count] == '\0', "a read without its zero");
      }
    }
  }
}

// A name or value the program could write without making lines of its own.
std::string Tame(std::string text, bool name) {
  std::string tame;
  for (char c : text) {
    if (c == '\r' || c == '\n' || (name && (c == '=' || c == '[' || c == ']'))) continue;
    tame += c;
  }
  return tame;
}

void CheckOthersKept(const ProfileDocument& before, const ProfileDocument& after,
                     const std::string& section, const std::string& key, bool wholeSection) {
  for (const std::string& s : before.sectionNames()) {
    bool sameSection = NamesEqual(TrimBlanks(s), TrimBlanks(section));
    if (sameSection && wholeSection) continue;
    for (const std::string& k : before.keyNames(s)) {
      if (sameSection && NamesEqual(TrimBlanks(k), TrimBlanks(key))) continue;
      Check(after.value(s, k) == before.value(s, k), "a change touched another key");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> pieces = fuzz::Pieces(data, size, 5);
  const std::string& text = pieces[0];
  std::string section = Tame(pieces[1], true), key = Tame(pieces[2], true);
  std::string value = Tame(pieces[3], false);
  ProfileDocument before = ProfileDocument::parse(text);
  ReadAllSizes(before, section, key);
  if (TrimBlanks(section).empty() || TrimBlanks(key).empty()) return 0;
  int operation = pieces[4].empty() ? 0 : static_cast<unsigned char>(pieces[4][0]) % 3;
  std::string changed = operation == 0   ? platform::profile::WriteKey(text, section, key, value)
                        : operation == 1 ? platform::profile::DeleteKey(text, section, key)
                                         : platform::profile::DeleteSection(text, section);
  ProfileDocument after = ProfileDocument::parse(changed);
  ReadAllSizes(after, section, key);
  CheckOthersKept(before, after, section, key, operation == 2);
  if (operation == 2) Check(!after.hasSection(TrimBlanks(section)), "a deleted section stayed");
  if (operation == 0) {
    ProfileDocument alone = ProfileDocument::parse("[S]\r\nK=" + value + "\r\n");
    Check(after.value(section, key) == alone.value("S", "K"), "a write reads back otherwise");
  }
  return 0;
}
