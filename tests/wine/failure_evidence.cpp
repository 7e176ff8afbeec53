#include "tests/wine/failure_evidence.h"

#include <cstdio>
#include <vector>

#include "tests/wine/remote_windows.h"

namespace wine_player {
namespace {

struct ScreenDc {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  ~ScreenDc() {
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
  }
};

// The screen's pixels, bottom row first, 24 bits a pixel, rows padded to four
// bytes: a bitmap file's own layout.
bool ScreenPixels(int width, int height, std::vector<char>& pixels) {
  ScreenDc dc;
  HBITMAP bitmap = CreateCompatibleBitmap(dc.screen, width, height);
  if (!dc.memory || !bitmap) return false;
  HGDIOBJ old = SelectObject(dc.memory, bitmap);
  bool copied = BitBlt(dc.memory, 0, 0, width, height, dc.screen, 0, 0, SRCCOPY);
  SelectObject(dc.memory, old);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  pixels.resize(size_t((width * 3 + 3) / 4 * 4) * size_t(height));
  copied = copied && GetDIBits(dc.memory, bitmap, 0, UINT(height), pixels.data(), &info,
                               DIB_RGB_COLORS) == height;
  DeleteObject(bitmap);
  return copied;
}

void Put(std::string& out, unsigned value, int bytes) {
  for (int index = 0; index < bytes; ++index) out += char(value >> (8 * index) & 0xFF);
}

std::string Describe(HWND window, DWORD program) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  RECT rect = {};
  GetWindowRect(window, &rect);
  char line[512];
  std::snprintf(line, sizeof line, "%p %s class \"%s\" text \"%s\" at %ld %ld %ld %ld%s%s",
                static_cast<void*>(window),
                process == program ? "program" : ("process " + std::to_string(process)).c_str(),
                ClassOf(window).c_str(), TextOf(window).c_str(), rect.left, rect.top,
                rect.right - rect.left, rect.bottom - rect.top,
                IsWindowVisible(window) ? "" : " hidden",
                IsWindowEnabled(window) ? "" : " disabled");
  return line;
}

BOOL CALLBACK Collect(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

}  // namespace

bool SaveScreen(const std::string& path) {
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<char> pixels;
  if (width <= 0 || height <= 0 || !ScreenPixels(width, height, pixels)) return false;
  // BITMAPFILEHEADER (14 bytes), then BITMAPINFOHEADER (40), then the pixels.
  std::string header = "BM";
  Put(header, unsigned(54 + pixels.size()), 4);
  Put(header, 0, 4);
  Put(header, 54, 4);
  for (unsigned field : {40u, unsigned(width), unsigned(height)}) Put(header, field, 4);
  Put(header, 1, 2);                                          // planes
  Put(header, 24, 2);                                         // bits a pixel
  for (int field = 0; field < 6; ++field) Put(header, 0, 4);  // BI_RGB, sizes, colours
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool written = std::fwrite(header.data(), 1, header.size(), file) == header.size() &&
                 std::fwrite(pixels.data(), 1, pixels.size(), file) == pixels.size();
  return std::fclose(file) == 0 && written;
}

std::string WindowList(DWORD program) {
  std::vector<HWND> windows;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
  std::string list;
  for (HWND window : windows) {
    list += Describe(window, program) + "\n";
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != program || !IsWindowVisible(window)) continue;
    std::vector<HWND> controls;
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&controls));
    for (HWND control : controls) {
      list += "    id " + std::to_string(GetDlgCtrlID(control)) + " " + Describe(control, program) +
              "\n";
    }
  }
  return list;
}

}  // namespace wine_player
