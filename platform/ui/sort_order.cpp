#include "platform/ui/sort_order.h"

#include <cstdint>
#include <vector>

namespace platform::ui {
namespace {

struct Weight {
  uint8_t primary;    // the letter or symbol class; 0: none
  uint8_t expansion;  // the second letter's class of an expansion (ae, oe, ss, th); 0: none
  uint8_t accent;     // the rank among the characters of one class
  uint8_t special;    // the tie-breaking weight of a character without a class; 0: none
};

// Indexed by the character's byte. A soft hyphen (AD) has no weight at all.
constexpr Weight kWeights[256] = {
    {0, 0, 0, 0},    {0, 0, 0, 1},   {0, 0, 0, 2},    {0, 0, 0, 3},
    {0, 0, 0, 4},    {0, 0, 0, 5},   {0, 0, 0, 6},    {0, 0, 0, 7},  // 00
    {0, 0, 0, 8},    {3, 0, 0, 0},   {4, 0, 0, 0},    {5, 0, 0, 0},
    {6, 0, 0, 0},    {7, 0, 0, 0},   {0, 0, 0, 9},    {0, 0, 0, 10},  // 08
    {0, 0, 0, 11},   {0, 0, 0, 12},  {0, 0, 0, 13},   {0, 0, 0, 14},
    {0, 0, 0, 15},   {0, 0, 0, 16},  {0, 0, 0, 17},   {0, 0, 0, 18},  // 10
    {0, 0, 0, 19},   {0, 0, 0, 20},  {0, 0, 0, 21},   {0, 0, 0, 22},
    {0, 0, 0, 23},   {0, 0, 0, 24},  {0, 0, 0, 25},   {0, 0, 0, 26},  // 18
    {1, 0, 0, 0},    {8, 0, 0, 0},   {9, 0, 0, 0},    {10, 0, 0, 0},
    {11, 0, 0, 0},   {12, 0, 0, 0},  {13, 0, 0, 0},   {0, 0, 0, 28},  // 20
    {14, 0, 0, 0},   {15, 0, 0, 0},  {16, 0, 0, 0},   {55, 0, 0, 0},
    {17, 0, 0, 0},   {0, 0, 0, 29},  {18, 0, 0, 0},   {19, 0, 0, 0},  // 28
    {78, 0, 0, 0},   {82, 0, 0, 0},  {83, 0, 0, 0},   {84, 0, 0, 0},
    {85, 0, 0, 0},   {86, 0, 0, 0},  {87, 0, 0, 0},   {88, 0, 0, 0},  // 30
    {89, 0, 0, 0},   {90, 0, 0, 0},  {20, 0, 0, 0},   {21, 0, 0, 0},
    {56, 0, 0, 0},   {57, 0, 0, 0},  {58, 0, 0, 0},   {22, 0, 0, 0},  // 38
    {23, 0, 0, 0},   {91, 0, 0, 0},  {92, 0, 0, 0},   {93, 0, 0, 0},
    {94, 0, 0, 0},   {95, 0, 0, 0},  {96, 0, 0, 0},   {97, 0, 0, 0},  // 40
    {98, 0, 0, 0},   {99, 0, 0, 0},  {100, 0, 0, 0},  {101, 0, 0, 0},
    {102, 0, 0, 0},  {103, 0, 0, 0}, {104, 0, 0, 0},  {105, 0, 0, 0},  // 48
    {106, 0, 0, 0},  {107, 0, 0, 0}, {108, 0, 0, 0},  {109, 0, 0, 0},
    {110, 0, 0, 0},  {112, 0, 0, 0}, {113, 0, 0, 0},  {114, 0, 0, 0},  // 50
    {115, 0, 0, 0},  {116, 0, 0, 0}, {117, 0, 0, 0},  {24, 0, 0, 0},
    {25, 0, 0, 0},   {26, 0, 0, 0},  {27, 0, 0, 0},   {28, 0, 0, 0},  // 58
    {29, 0, 0, 0},   {91, 0, 0, 0},  {92, 0, 0, 0},   {93, 0, 0, 0},
    {94, 0, 0, 0},   {95, 0, 0, 0},  {96, 0, 0, 0},   {97, 0, 0, 0},  // 60
    {98, 0, 0, 0},   {99, 0, 0, 0},  {100, 0, 0, 0},  {101, 0, 0, 0},
    {102, 0, 0, 0},  {103, 0, 0, 0}, {104, 0, 0, 0},  {105, 0, 0, 0},  // 68
    {106, 0, 0, 0},  {107, 0, 0, 0}, {108, 0, 0, 0},  {109, 0, 0, 0},
    {110, 0, 0, 0},  {112, 0, 0, 0}, {113, 0, 0, 0},  {114, 0, 0, 0},  // 70
    {115, 0, 0, 0},  {116, 0, 0, 0}, {117, 0, 0, 0},  {30, 0, 0, 0},
    {31, 0, 0, 0},   {32, 0, 0, 0},  {33, 0, 0, 0},   {0, 0, 0, 27},  // 78
    {54, 0, 0, 0},   {77, 0, 0, 0},  {44, 0, 0, 0},   {96, 0, 1, 0},
    {47, 0, 0, 0},   {72, 0, 0, 0},  {73, 0, 0, 0},   {74, 0, 0, 0},  // 80
    {27, 0, 0, 0},   {76, 0, 0, 0},  {109, 0, 1, 0},  {48, 0, 0, 0},
    {105, 95, 0, 0}, {77, 0, 1, 0},  {117, 0, 1, 0},  {77, 0, 2, 0},  // 88
    {77, 0, 3, 0},   {42, 0, 0, 0},  {43, 0, 0, 0},   {45, 0, 0, 0},
    {46, 0, 0, 0},   {75, 0, 0, 0},  {0, 0, 0, 30},   {0, 0, 0, 31},  // 90
    {41, 0, 0, 0},   {111, 0, 0, 0}, {109, 0, 1, 0},  {49, 0, 0, 0},
    {105, 95, 0, 0}, {77, 0, 4, 0},  {117, 0, 1, 0},  {116, 0, 2, 0},  // 98
    {2, 0, 0, 0},    {34, 0, 0, 0},  {50, 0, 0, 0},   {51, 0, 0, 0},
    {52, 0, 0, 0},   {53, 0, 0, 0},  {35, 0, 0, 0},   {64, 0, 0, 0},  // A0
    {36, 0, 0, 0},   {65, 0, 0, 0},  {91, 0, 1, 0},   {60, 0, 0, 0},
    {66, 0, 0, 0},   {0, 0, 0, 0},   {67, 0, 0, 0},   {37, 0, 0, 0},  // A8
    {68, 0, 0, 0},   {59, 0, 0, 0},  {83, 0, 1, 0},   {84, 0, 1, 0},
    {38, 0, 0, 0},   {69, 0, 0, 0},  {70, 0, 0, 0},   {71, 0, 0, 0},  // B0
    {39, 0, 0, 0},   {82, 0, 1, 0},  {105, 0, 1, 0},  {61, 0, 0, 0},
    {79, 0, 0, 0},   {80, 0, 0, 0},  {81, 0, 0, 0},   {40, 0, 0, 0},  // B8
    {91, 0, 3, 0},   {91, 0, 2, 0},  {91, 0, 4, 0},   {91, 0, 6, 0},
    {91, 0, 5, 0},   {91, 0, 7, 0},  {91, 95, 0, 0},  {93, 0, 1, 0},  // C0
    {95, 0, 2, 0},   {95, 0, 1, 0},  {95, 0, 3, 0},   {95, 0, 4, 0},
    {99, 0, 2, 0},   {99, 0, 1, 0},  {99, 0, 3, 0},   {99, 0, 4, 0},  // C8
    {94, 0, 1, 0},   {104, 0, 1, 0}, {105, 0, 3, 0},  {105, 0, 2, 0},
    {105, 0, 4, 0},  {105, 0, 6, 0}, {105, 0, 5, 0},  {62, 0, 0, 0},  // D0
    {105, 0, 7, 0},  {112, 0, 2, 0}, {112, 0, 1, 0},  {112, 0, 3, 0},
    {112, 0, 4, 0},  {116, 0, 1, 0}, {110, 98, 0, 0}, {109, 109, 0, 0},  // D8
    {91, 0, 3, 0},   {91, 0, 2, 0},  {91, 0, 4, 0},   {91, 0, 6, 0},
    {91, 0, 5, 0},   {91, 0, 7, 0},  {91, 95, 0, 0},  {93, 0, 1, 0},  // E0
    {95, 0, 2, 0},   {95, 0, 1, 0},  {95, 0, 3, 0},   {95, 0, 4, 0},
    {99, 0, 2, 0},   {99, 0, 1, 0},  {99, 0, 3, 0},   {99, 0, 4, 0},  // E8
    {94, 0, 1, 0},   {104, 0, 1, 0}, {105, 0, 3, 0},  {105, 0, 2, 0},
    {105, 0, 4, 0},  {105, 0, 6, 0}, {105, 0, 5, 0},  {63, 0, 0, 0},  // F0
    {105, 0, 7, 0},  {112, 0, 2, 0}, {112, 0, 1, 0},  {112, 0, 3, 0},
    {112, 0, 4, 0},  {116, 0, 1, 0}, {110, 98, 0, 0}, {116, 0, 2, 0},  // F8
};

struct SortKey {
  std::vector<uint8_t> primaries;
  std::vector<uint8_t> accents;
  std::vector<std::pair<size_t, uint8_t>> specials;  // position in the string, weight
};

SortKey KeyOf(const std::string& text) {
  SortKey key;
  for (size_t i = 0; i < text.size(); ++i) {
    const Weight& weight = kWeights[static_cast<unsigned char>(text[i])];
    if (weight.special) key.specials.emplace_back(i, weight.special);
    if (!weight.primary) continue;
    key.primaries.push_back(weight.primary);
    key.accents.push_back(weight.accent);
    if (weight.expansion) {
      key.primaries.push_back(weight.expansion);
      key.accents.push_back(0);
    }
  }
  return key;
}

template <typename Sequence>
int Compare(const Sequence& a, const Sequence& b) {
  if (a == b) return 0;
  return a < b ? -1 : 1;  // element by element, a prefix first
}

// Ties are broken by the characters without a class: the string whose first
// such character comes earlier sorts later, then by their weights, then the
// one with more of them sorts later.
int CompareSpecials(const SortKey& a, const SortKey& b) {
  size_t common = std::min(a.specials.size(), b.specials.size());
  for (size_t i = 0; i < common; ++i) {
    auto [positionA, weightA] = a.specials[i];
    auto [positionB, weightB] = b.specials[i];
    if (positionA != positionB) return positionA < positionB ? 1 : -1;
    if (weightA != weightB) return weightA < weightB ? -1 : 1;
  }
  return Compare(a.specials.size(), b.specials.size());
}

}  // namespace

int CompareForSort(const std::string& a, const std::string& b) {
  SortKey keyA = KeyOf(a), keyB = KeyOf(b);
  if (int primary = Compare(keyA.primaries, keyB.primaries)) return primary;
  if (int accents = Compare(keyA.accents, keyB.accents)) return accents;
  return CompareSpecials(keyA, keyB);
}

}  // namespace platform::ui
