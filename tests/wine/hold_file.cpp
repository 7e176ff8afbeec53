// Stands in for a running browser that holds its plug-in library: opens the
// file named on its command line for reading, sharing nothing, says so on a
// line of its own and holds it until it is ended.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hold_file PATH\n");
    return 2;
  }
  HANDLE file =
      CreateFileA(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "hold_file: cannot open %s: error %lu\n", argv[1], GetLastError());
    return 1;
  }
  std::printf("held %s\n", argv[1]);
  std::fflush(stdout);
  for (;;) Sleep(INFINITE);
}
