// SHELL32's folder browser and the item lists it returns, ShellExecuteA for
// the folder windows, and the Start menu's Programs folder.
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/base/runtime.h"
#include "platform/fs/file_system.h"
#include "platform/shell/folder_browser.h"
#include "platform/shell/folder_window.h"

// Our item list is the chosen folder's path.
struct _ITEMIDLIST {
  char path[MAX_PATH];
};

LPITEMIDLIST WINAPI SHBrowseForFolderA(LPBROWSEINFOA info) {
  if (!info) return nullptr;
  auto chosen = platform::shell::BrowseForFolder(platform::ui::Windows(), info->hwndOwner,
                                                 info->lpszTitle ? info->lpszTitle : "");
  if (!chosen || chosen->size() >= MAX_PATH) return nullptr;
  auto* list = static_cast<LPITEMIDLIST>(std::calloc(1, sizeof(ITEMIDLIST)));
  if (!list) return nullptr;
  std::memcpy(list->path, chosen->c_str(), chosen->size() + 1);
  if (info->pszDisplayName) {
    size_t separator = chosen->find_last_of('\\');
    std::string name = separator + 1 < chosen->size() ? chosen->substr(separator + 1) : *chosen;
    std::memcpy(info->pszDisplayName, name.c_str(), name.size() + 1);
  }
  return list;
}

BOOL WINAPI SHGetPathFromIDListA(LPCITEMIDLIST list, LPSTR path) {
  if (!list || !path) return FALSE;
  std::memcpy(path, list->path, std::strlen(list->path) + 1);
  return TRUE;
}

void WINAPI CoTaskMemFree(LPVOID memory) { std::free(memory); }

// Only the folder windows of "explorer.exe" are here: other programs and
// documents have no association.
HINSTANCE WINAPI ShellExecuteA(HWND, LPCSTR, LPCSTR file, LPCSTR parameters, LPCSTR, int) {
  constexpr uintptr_t kStarted = 42, kNotFound = 2, kNoAssociation = 31;
  std::string program = file ? file : "";
  std::string folder = parameters ? parameters : "";
  platform::TranscribeEvent("shell", {program, folder});
  if (_stricmp(program.c_str(), "explorer.exe") != 0) {
    return reinterpret_cast<HINSTANCE>(kNoAssociation);
  }
  bool opened = platform::shell::OpenFolderWindow(platform::ui::Windows(), folder);
  return reinterpret_cast<HINSTANCE>(opened ? kStarted : kNotFound);
}

namespace {

// Makes every missing folder of the path, from its drive down.
void MakeFolders(const platform::fs::VirtualPath& path) {
  platform::fs::VirtualPath level{path.drive, {}};
  for (const std::string& component : path.components) {
    level.components.push_back(component);
    _mkdir(level.text().c_str());
  }
}

}  // namespace

// The machine names the Programs folder. As SHGetFolderPath checks unless
// told not to, a folder that does not exist is no answer, unless it is made.
BOOL WINAPI SHGetSpecialFolderPathA(HWND, LPSTR path, int folder, BOOL create) {
  using platform::fs::Files;
  platform::fs::Resolved resolved;
  DWORD error;
  if (!path || folder != CSIDL_PROGRAMS ||
      !Files().resolve(Files().machine().programs, resolved, error)) {
    return FALSE;
  }
  if (!resolved.exists && create) {
    MakeFolders(resolved.path);
    if (!Files().resolve(resolved.path.text(), resolved, error)) return FALSE;
  }
  std::string text = resolved.path.text();
  if (!resolved.isDirectory || text.size() >= MAX_PATH) return FALSE;
  std::memcpy(path, text.c_str(), text.size() + 1);
  return TRUE;
}
