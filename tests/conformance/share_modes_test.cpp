// CreateFileA's share modes: a file held open by one open, and what a second
// open, a copy from it or onto it, and a profile read or write then meet.
// The holder is an open of this process; the layer tells it apart from the
// second open as it tells another process's open.
#include <string>
#include <vector>

#include "tests/conformance/scratch_folder.h"
#include "tests/conformance/win32_functions.h"

namespace {

using conformance::ScratchFolder;

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

enum class Then { Open, OpenAfterClosing, CopyFrom, CopyOnto, ReadProfile, WriteProfile };

struct ShareRow {
  const char* name;
  DWORD heldAccess, heldShare;
  Then then;
  DWORD access, share;  // of the second open
  DWORD error;          // of what comes then; ERROR_SUCCESS: it succeeds
  // Where wine answers otherwise than Windows' documentation, why, and its error.
  const char* wineDiffers = nullptr;
  DWORD wineError = 0;
};

const std::vector<ShareRow> kShareRows = {
    {"both read, both share reading", GENERIC_READ, FILE_SHARE_READ, Then::Open, GENERIC_READ,
     FILE_SHARE_READ, ERROR_SUCCESS},
    {"held without sharing", GENERIC_READ, 0, Then::Open, GENERIC_READ, kShareAll,
     ERROR_SHARING_VIOLATION},
    {"the second denies the first's reading", GENERIC_READ, kShareAll, Then::Open, GENERIC_READ, 0,
     ERROR_SHARING_VIOLATION},
    {"held sharing writing only", GENERIC_READ, FILE_SHARE_WRITE, Then::Open, GENERIC_READ,
     kShareAll, ERROR_SHARING_VIOLATION},
    {"both share reading and writing", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, Then::Open,
     GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, ERROR_SUCCESS},
    {"a holder without access takes no share", 0, 0, Then::Open, GENERIC_READ, 0, ERROR_SUCCESS},
    {"an open without access meets no share", GENERIC_READ, 0, Then::Open, 0, 0, ERROR_SUCCESS},
    {"closing lets the share go", GENERIC_READ, 0, Then::OpenAfterClosing, GENERIC_READ, 0,
     ERROR_SUCCESS},
    {"copy from a file held without sharing", GENERIC_READ, 0, Then::CopyFrom, 0, 0,
     ERROR_SHARING_VIOLATION},
    {"copy from a file held sharing reading", GENERIC_READ, FILE_SHARE_READ, Then::CopyFrom, 0, 0,
     ERROR_SUCCESS},
    {"copy onto a file held without sharing", GENERIC_READ, 0, Then::CopyOnto, 0, 0,
     ERROR_SHARING_VIOLATION},
    {"copy onto a file held sharing reading only", GENERIC_READ, FILE_SHARE_READ, Then::CopyOnto, 0,
     0, ERROR_SHARING_VIOLATION},
    {"copy onto a file held sharing everything", GENERIC_READ, kShareAll, Then::CopyOnto, 0, 0,
     ERROR_SUCCESS},
    {"profile read of a file held without sharing", GENERIC_READ, 0, Then::ReadProfile, 0, 0,
     ERROR_SHARING_VIOLATION},
    {"profile read of a file held sharing reading", GENERIC_READ, FILE_SHARE_READ,
     Then::ReadProfile, 0, 0, ERROR_SUCCESS},
    {"profile write to a file held sharing reading only", GENERIC_READ, FILE_SHARE_READ,
     Then::WriteProfile, 0, 0, ERROR_SHARING_VIOLATION},
    {"profile write to a file held sharing everything", GENERIC_READ, kShareAll, Then::WriteProfile,
     0, 0, ERROR_SUCCESS},
};

class ShareModes : public ScratchFolder {
 protected:
  static HANDLE open(const std::string& file, DWORD access, DWORD share) {
    return CreateFileA(file.c_str(), access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
  }

  // Does what the row does then, with the file held; the error, or
  // ERROR_SUCCESS. `held` is closed first where the row says so.
  DWORD then(const ShareRow& row, HANDLE& held) {
    const std::string file = path("Held.ini"), other = path("Other.ini");
    switch (row.then) {
      case Then::OpenAfterClosing:
        CloseHandle(held);
        held = INVALID_HANDLE_VALUE;
        [[fallthrough]];
      case Then::Open: {
        HANDLE second = open(file, row.access, row.share);
        if (second == INVALID_HANDLE_VALUE) return GetLastError();
        CloseHandle(second);
        return ERROR_SUCCESS;
      }
      case Then::CopyFrom:
        return CopyFileA(file.c_str(), other.c_str(), FALSE) ? ERROR_SUCCESS : GetLastError();
      case Then::CopyOnto:
        return CopyFileA(other.c_str(), file.c_str(), FALSE) ? ERROR_SUCCESS : GetLastError();
      case Then::ReadProfile: {
        char value[16] = "";
        SetLastError(ERROR_SUCCESS);
        GetPrivateProfileStringA("S", "K", "default", value, sizeof value, file.c_str());
        if (std::string(value) == "held") return ERROR_SUCCESS;
        EXPECT_EQ(std::string(value), "default");
        return GetLastError();
      }
      case Then::WriteProfile:
        return WritePrivateProfileStringA("S", "K", "written", file.c_str()) ? ERROR_SUCCESS
                                                                             : GetLastError();
    }
    return ERROR_INVALID_PARAMETER;
  }

  // What the held file and the other file hold after the row.
  void expectContents(const ShareRow& row, bool succeeded) {
    const std::string held = "[S]\r\nK=held\r\n", other = "[S]\r\nK=other\r\n";
    std::string heldAfter = held, otherAfter = other;
    if (succeeded && row.then == Then::CopyFrom) otherAfter = held;
    if (succeeded && row.then == Then::CopyOnto) heldAfter = other;
    EXPECT_EQ(content("Other.ini"), otherAfter);
    if (row.then == Then::WriteProfile) {
      char value[16] = "";
      GetPrivateProfileStringA("S", "K", "", value, sizeof value, path("Held.ini").c_str());
      EXPECT_EQ(std::string(value), succeeded ? "written" : "held");
    } else {
      EXPECT_EQ(content("Held.ini"), heldAfter);
    }
  }
};

TEST_F(ShareModes, AnOpenMeetsTheSharesOfTheOpensBeforeIt) {
  for (const ShareRow& row : kShareRows) {
    SCOPED_TRACE(row.name);
    makeFile("Held.ini", "[S]\r\nK=held\r\n");
    makeFile("Other.ini", "[S]\r\nK=other\r\n");
    HANDLE held = open(path("Held.ini"), row.heldAccess, row.heldShare);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    DWORD error = then(row, held);
    EXPECT_EQ(error, row.wineDiffers && conformance::OnWine() ? row.wineError : row.error);
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    expectContents(row, error == ERROR_SUCCESS);
  }
}

}  // namespace
