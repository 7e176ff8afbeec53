// Text of a file marked as UTF-8 turned into the program's 8-bit code page
// (Windows-1252) and back, as the profile functions of Win32 read such files.
#pragma once

#include <string>
#include <string_view>

namespace platform::base {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// Characters without a Windows-1252 byte become '?'; bytes that are not UTF-8
// are kept as they are.
std::string Utf8ToAnsi(std::string_view text);
std::string AnsiToUtf8(std::string_view text);

// The system code pages the layer knows: Windows-1252 and the double-byte ones.
constexpr int kCodePages[] = {1252, 932, 936, 949, 950};
bool IsKnownCodePage(int codePage);

// The first byte of a two-byte character in a double-byte code page (932,
// 936, 949, 950); never in a single-byte one.
bool IsLeadByte(unsigned char c, int codePage);

}  // namespace platform::base
