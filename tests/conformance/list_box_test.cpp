// The order in which a list box with LBS_SORT keeps its strings: every
// character of the code page, and folder names whose order decides which
// plug-in folder the chooser proposes.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/conformance/scratch_folder.h"
#include "tests/conformance/win32_functions.h"

namespace {

class SortedLists : public conformance::ScratchFolder {
 protected:
  ~SortedLists() override {
    if (list_) DestroyWindow(list_);
  }
  // The strings in the order the list shows them after adding them in turn.
  std::vector<std::string> sorted(const std::vector<std::string>& added) {
    if (list_) DestroyWindow(list_);
    list_ = CreateWindowExA(0, "LISTBOX", "", LBS_SORT, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                            nullptr);
    EXPECT_NE(list_, nullptr);
    for (const std::string& item : added) {
      SendMessageA(list_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }
    std::vector<std::string> shown;
    int count = int(SendMessageA(list_, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[256] = "";
      SendMessageA(list_, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text));
      shown.push_back(text);
    }
    return shown;
  }

  HWND list_ = nullptr;
};

// Each character of Windows-1252 but the zero, by its place in the order:
// characters joined by '=' sort equal, as a capital letter and its small one.
const char kOrder[] =
    "AD 01 02 03 04 05 06 07 08 0E 0F 10 11 12 13 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F 7F 27 2D 96 "
    "97 20 A0 09 0A 0B 0C 0D 21 22 23 24 25 26 28 29 2A 2C 2E 2F 3A 3B 3F 40 5B 5C 5D 5E=88 5F 60 "
    "7B 7C 7D 7E A1 A6 A8 AF B4 B8 BF 98 91 92 82 93 94 84 8B 9B A2 A3 A4 A5 80 2B 3C 3D 3E B1 AB "
    "BB D7 F7 A7 A9 AC AE B0 B5 B6 B7 85 86 87 95 89 81 8D 8F 90 9D 30 BC BD BE 31 B9 32 B2 33 B3 "
    "34 35 36 37 38 39 41=61 AA C1=E1 C0=E0 C2=E2 C4=E4 C3=E3 C5=E5 C6=E6 42=62 43=63 C7=E7 44=64 "
    "D0=F0 45=65 C9=E9 C8=E8 CA=EA CB=EB 46=66 83 47=67 48=68 49=69 CD=ED CC=EC CE=EE CF=EF 4A=6A "
    "4B=6B 4C=6C 4D=6D 4E=6E D1=F1 4F=6F BA D3=F3 D2=F2 D4=F4 D6=F6 D5=F5 D8=F8 8C=9C 50=70 51=71 "
    "52=72 53=73 8A=9A DF 54=74 DE=FE 99 55=75 DA=FA D9=F9 DB=FB DC=FC 56=76 57=77 58=78 59=79 "
    "DD=FD 9F=FF 5A=7A 8E=9E";

// The place in kOrder of each character.
std::vector<int> Places() {
  std::vector<int> places(256, -1);
  int place = 0;
  for (const char* at = kOrder; *at; at += 2) {
    places[size_t(std::stoi(std::string(at, 2), nullptr, 16))] = place;
    if (at[2] == ' ') ++place;
    if (at[2]) ++at;
  }
  return places;
}

// Each character added in byte order comes in its place; which of two equal
// ones comes first is the words' table's to say.
TEST_F(SortedLists, EveryCharacterHasItsPlace) {
  std::vector<std::string> added;
  for (int c = 1; c < 256; ++c) added.push_back(std::string(1, char(c)));
  std::vector<int> places = Places(), shown;
  for (const std::string& item : sorted(added)) {
    shown.push_back(places[static_cast<unsigned char>(item[0])]);
  }
  std::vector<int> expected(places.begin() + 1, places.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(shown, expected);
}

TEST_F(SortedLists, WordsSortAsTheSystemSortsThem) {
  struct Row {
    const char* name;
    std::vector<std::string> added, shown;
    // Where wine answers otherwise, why, and its order.
    const char* wineDiffers = nullptr;
    std::vector<std::string> wineShown = {};
  };
  const Row rows[] = {
      {"folders: space, backslash, underscore and digits before letters; the hyphen last",
       {"c:\\IE-5", "c:\\IE4", "c:\\IE 8", "c:\\IE_6", "c:\\IE\\bin"},
       {"c:\\IE 8", "c:\\IE\\bin", "c:\\IE_6", "c:\\IE4", "c:\\IE-5"}},
      {"case is no difference: equal strings in the order added",
       {"abc", "ab", "ABC"},
       {"ab", "abc", "ABC"},
       "wine puts a string before those equal to it",
       {"ab", "ABC", "abc"}},
      {"accents count after the letters",
       {"zoo", "\xE9t\xE9", "etf", "ete"},
       {"ete", "\xE9t\xE9", "etf", "zoo"}},
      {"a hyphen or an apostrophe only breaks a tie, the earlier one later",
       {"co-op", "coop", "cooq", "co'op", "coo-p"},
       {"coop", "coo-p", "co'op", "co-op", "cooq"}},
      {"ligatures and sharp s as their two letters",
       {"strassf", "Stra\337e", "strasse", "\xE6on"},
       {"\xE6on", "Stra\337e", "strasse", "strassf"},
       "wine puts a string before those equal to it",
       {"\xE6on", "strasse", "Stra\337e", "strassf"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(sorted(row.added),
              row.wineDiffers && conformance::OnWine() ? row.wineShown : row.shown);
  }
}

}  // namespace
