// Walks folders as the program's disk search does, depth first with
// FindFirstFileA/FindNextFileA, passing over "." and ".." and links, and
// prints the folders and files seen and the seconds taken: the cost of the
// listing alone on the system it runs on. With a status mode it also sets
// the text of a window's static control to the folder being listed, as the
// search's status line is set: "entry" for every entry, "change" only when
// the folder shown changes.
//   list_tree [--status=none|entry|change] FOLDER...
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

enum class Status { None, Entry, Change };

struct Walk {
  Status status = Status::None;
  HWND label = nullptr;
  std::string shown;
  long folders = 0;
  long files = 0;

  void show(const std::string& folder) {
    if (status == Status::None || (status == Status::Change && folder == shown)) return;
    shown = folder;
    SetWindowTextA(label, folder.c_str());
  }

  void list(const std::string& folder) {
    ++folders;
    WIN32_FIND_DATAA entry;
    HANDLE listing = FindFirstFileA((folder + "\\*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE) return;
    do {
      show(folder);
      if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        ++files;
      } else if (entry.cFileName[0] != '.' &&
                 !(entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        list(folder + "\\" + entry.cFileName);
      }
    } while (FindNextFileA(listing, &entry));
    FindClose(listing);
  }
};

}  // namespace

int main(int argc, char** argv) {
  Walk walk;
  int first = 1;
  if (argc > 1 && std::strncmp(argv[1], "--status=", 9) == 0) {
    const char* mode = argv[1] + 9;
    walk.status = std::strcmp(mode, "entry") == 0    ? Status::Entry
                  : std::strcmp(mode, "change") == 0 ? Status::Change
                                                     : Status::None;
    if (walk.status != Status::None) {
      walk.label = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 10, 10, 400, 30, nullptr,
                                   nullptr, nullptr, nullptr);
    }
    first = 2;
  }
  if (argc <= first) {
    std::fprintf(stderr, "usage: list_tree [--status=none|entry|change] FOLDER...\n");
    return 2;
  }
  for (int i = first; i < argc; ++i) {
    walk.folders = walk.files = 0;
    auto start = std::chrono::steady_clock::now();
    walk.list(argv[i]);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %ld folders, %ld files, %.3f s\n", argv[i], walk.folders, walk.files, seconds);
  }
  return 0;
}
