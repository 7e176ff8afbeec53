// Text helpers every area shares: names compared as Windows compares file,
// section and key names (the letters A-Z without regard to case, other bytes
// as they are), and blanks trimmed as the profile and script readers trim them.
#pragma once

#include <string>
#include <string_view>

namespace platform::base {

// A-Z to a-z; every other byte unchanged.
constexpr char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
// a-z to A-Z; every other byte unchanged.
constexpr char UpperCase(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool NamesEqual(std::string_view a, std::string_view b);
// Less than, equal to or greater than zero as `a` sorts before, with or after
// `b` with their letters folded.
int CompareFolded(std::string_view a, std::string_view b);
// The name with A-Z folded to a-z: names equal as NamesEqual compares them
// fold to the same string.
std::string FoldedName(std::string_view name);

// Blanks are spaces, tabs, vertical tabs and form feeds; line ends are not.
bool IsBlank(char c);
std::string_view TrimBlanks(std::string_view text);
std::string_view TrimLeadingBlanks(std::string_view text);
std::string_view TrimTrailingBlanks(std::string_view text);

// The text in double quotes with \\, \", \n and \r escaped, as scripts and the
// transcript write it.
std::string Quoted(std::string_view text);

}  // namespace platform::base
