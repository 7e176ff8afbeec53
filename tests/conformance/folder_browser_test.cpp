// The shell's folder browser with no root given, read through its tree's own
// messages while it runs: the tree a person sees first, and the keys on a
// folder that holds no folders. A dialog owns the browser, and a timer of the
// dialog takes one step on each tick.
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "tests/conformance/posted_keys.h"
#include "tests/conformance/scratch_folder.h"

namespace conformance {
namespace {

constexpr UINT_PTR kOpenTimer = 98;
constexpr UINT_PTR kStepTimer = 99;

// A step sees the tree and writes what it finds; it may post keys to it,
// which the browser handles before the next step.
using TreeStep = std::function<void(HWND tree, std::string& log)>;

struct Browsing {
  std::vector<TreeStep> steps;
  size_t next = 0;
  std::string log;
};
Browsing* browsing = nullptr;

HTREEITEM Next(HWND tree, UINT relation, HTREEITEM item) {
  return reinterpret_cast<HTREEITEM>(
      SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

std::string TextOf(HWND tree, HTREEITEM item, TVITEMA* data = nullptr) {
  char text[260] = "";
  TVITEMA own = {};
  TVITEMA& asked = data ? *data : own;
  asked.mask = TVIF_TEXT | TVIF_STATE | TVIF_CHILDREN;
  asked.hItem = item;
  asked.stateMask = TVIS_EXPANDED | TVIS_SELECTED;
  asked.pszText = text;
  asked.cchTextMax = sizeof text;
  if (!SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&asked))) return "?";
  return text;
}

// An item as a person reads it: its text, "+" for a closed box, "-" for an
// open one, and "*" when it is selected.
std::string Shown(HWND tree, HTREEITEM item) {
  TVITEMA data = {};
  std::string shown = TextOf(tree, item, &data);
  if (data.cChildren) shown += (data.state & TVIS_EXPANDED) ? " -" : " +";
  if (data.state & TVIS_SELECTED) shown += " *";
  return shown;
}

// The first child whose text is `name` or holds it
// ("Local Disk (C:)" for "(C:)"), with its box opened first.
HTREEITEM Child(HWND tree, HTREEITEM parent, const std::string& name) {
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
  for (HTREEITEM item = Next(tree, TVGN_CHILD, parent); item; item = Next(tree, TVGN_NEXT, item)) {
    std::string text = TextOf(tree, item);
    if (_stricmp(text.c_str(), name.c_str()) == 0 || text.find(name) != std::string::npos) {
      return item;
    }
  }
  return nullptr;
}

// The children of an item as Shown gives them, its box opened first, or only
// those holding one of the names given.
std::string Children(HWND tree, HTREEITEM parent, const std::vector<std::string>& only = {}) {
  SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
  std::string list;
  for (HTREEITEM item = Next(tree, TVGN_CHILD, parent); item; item = Next(tree, TVGN_NEXT, item)) {
    std::string shown = Shown(tree, item);
    bool wanted = only.empty();
    for (const std::string& name : only) wanted = wanted || shown.find(name) != std::string::npos;
    if (wanted) list += (list.empty() ? "" : ", ") + shown;
  }
  return list.empty() ? "nothing" : list;
}

// The folder's item, the tree opened down to it: "Desktop", "My Computer", the
// drive, then each folder of the path.
HTREEITEM Folder(HWND tree, const std::string& path) {
  HTREEITEM item = Child(tree, Next(tree, TVGN_ROOT, nullptr), "My Computer");
  std::string drive = "(" + path.substr(0, 2) + ")";
  for (char& c : drive) c = char(toupper(static_cast<unsigned char>(c)));
  item = item ? Child(tree, item, drive) : nullptr;
  size_t start = 3;
  while (item && start < path.size()) {
    size_t end = path.find('\\', start);
    if (end == std::string::npos) end = path.size();
    item = Child(tree, item, path.substr(start, end - start));
    start = end + 1;
  }
  return item;
}

void Cancel(HWND browser) { PostMessageA(GetDlgItem(browser, IDCANCEL), BM_CLICK, 0, 0); }

void TakeStep(HWND dialog) {
  HWND browser = FindWindowExA(nullptr, nullptr, "#32770", "Browse for Folder");
  HWND tree = browser ? FindWindowExA(browser, nullptr, WC_TREEVIEWA, nullptr) : nullptr;
  if (!tree || browsing->next == browsing->steps.size()) {
    if (!tree) AddEvent(browsing->log, "no browser");
    KillTimer(dialog, kStepTimer);
    if (browser) Cancel(browser);
    return;
  }
  browsing->steps[browsing->next++](tree, browsing->log);
}

INT_PTR CALLBACK OwnerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetTimer(dialog, kOpenTimer, 10, nullptr);
      return TRUE;
    case WM_TIMER:
      if (wParam == kStepTimer) TakeStep(dialog);
      if (wParam == kOpenTimer) {
        KillTimer(dialog, kOpenTimer);
        SetTimer(dialog, kStepTimer, 50, nullptr);
        char name[MAX_PATH] = "";
        BROWSEINFOA info = {};
        info.hwndOwner = dialog;
        info.pszDisplayName = name;
        info.lpszTitle = "Select Plugin Folder!";
        info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
        if (LPITEMIDLIST chosen = SHBrowseForFolderA(&info)) CoTaskMemFree(chosen);
        KillTimer(dialog, kStepTimer);
        EndDialog(dialog, 0);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

class FolderBrowser : public ScratchFolder {
 protected:
  std::string browse(std::vector<TreeStep> steps) {
    Browsing played;
    played.steps = std::move(steps);
    browsing = &played;
    DialogBoxParamA(GetModuleHandleA(nullptr), "KEYS", nullptr, OwnerProc, 0);
    browsing = nullptr;
    return played.log;
  }
  // The drives this machine's rows name: c: and the CD-ROM.
  std::vector<std::string> drives() const {
    std::vector<std::string> names = {"(C:)"};
    if (!cdromFile().empty()) names.push_back("(" + cdromFile().substr(0, 2) + ")");
    for (std::string& name : names) name[1] = char(toupper(static_cast<unsigned char>(name[1])));
    return names;
  }
};

// With no root, the tree starts at the desktop, open, which holds My
// Computer, which holds the drives by the names the shell gives them: a fixed
// disk without a volume label is a "Local Disk", a CD-ROM drive a "CD Drive".
// A drive or folder has a box only when it holds folders (the CD holds a
// file). The tree has the focus, so its first row is selected.
TEST_F(FolderBrowser, TheTreeStartsAtTheDesktop) {
  std::string log = browse({[this](HWND tree, std::string& log) {
    HTREEITEM root = Next(tree, TVGN_ROOT, nullptr);
    AddEvent(log, "root " + Shown(tree, root));
    AddEvent(log, "in it " + Children(tree, root, {"My Computer"}));
    HTREEITEM computer = Child(tree, root, "My Computer");
    AddEvent(log, "in My Computer " + Children(tree, computer, drives()));
  }});
  bool cdrom = drives().size() > 1;
  std::string expected = "root Desktop - *, in it My Computer +, in My Computer ";
  // Wine's browser starts with the focus on a button and no row selected, and
  // wine names a drive without a volume label by its letter alone.
  if (OnWine()) {
    expected = "root Desktop -, in it My Computer +, in My Computer  (C:) +" +
               (cdrom ? ",  " + drives()[1] : "");
  } else {
    expected += "Local Disk (C:) +" + (cdrom ? ", CD Drive " + drives()[1] : "");
  }
  EXPECT_EQ(log, expected);
}

// A folder with no folders in it has no box: Right leaves it as it is, and
// Left goes to the folder that holds it.
TEST_F(FolderBrowser, AFolderWithoutFoldersLosesItsBox) {
  makeFolder("empty");
  makeFile("empty\\file.txt");
  std::string empty = path("empty");
  HTREEITEM item = nullptr;
  std::string log = browse({
      [&](HWND tree, std::string& log) {
        item = Folder(tree, empty);
        if (!item) return AddEvent(log, "no " + empty);
        SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        AddEvent(log, Shown(tree, item));
        PostMessageA(tree, WM_KEYDOWN, VK_RIGHT, 1);
      },
      [&](HWND tree, std::string& log) {
        if (!item) return;
        AddEvent(log, "right " + Shown(tree, item));
        PostMessageA(tree, WM_KEYDOWN, VK_LEFT, 1);
      },
      [&](HWND tree, std::string& log) {
        if (!item) return;
        HTREEITEM selected = Next(tree, TVGN_CARET, nullptr);
        AddEvent(log, "left " + Shown(tree, item) + " then " + Shown(tree, selected));
      },
  });
  std::string parent = root().substr(root().rfind('\\') + 1);
  EXPECT_EQ(log, "empty *, right empty *, left empty then " + parent + " - *");
}

}  // namespace
}  // namespace conformance
