// LISTBOX: a single-selection list, sorted with LBS_SORT.
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/sort_order.h"

namespace platform::ui {
namespace {

LRESULT AddString(WindowSystem& system, Window& list, const char* text) {
  std::string item = text ? text : "";
  size_t at = list.items.size();
  if (list.style & LBS_SORT) {
    at = 0;  // an equal string goes after those already there
    while (at < list.items.size() && CompareForSort(list.items[at], item) <= 0) ++at;
  }
  list.items.insert(list.items.begin() + long(at), item);
  if (list.currentSelection >= int(at)) ++list.currentSelection;
  system.changed(list);
  return LRESULT(at);
}

bool InRange(const Window& list, WPARAM index) { return index < list.items.size(); }

// Up and Down move the selection; with none, Down selects the first item.
void MoveSelection(WindowSystem& system, Window& list, WPARAM key) {
  if (list.items.empty()) return;
  int at = list.currentSelection < 0 ? 0 : list.currentSelection + (key == VK_DOWN ? 1 : -1);
  if (at >= 0 && at < int(list.items.size())) SelectListItem(system, list, at);
}

// The button going down on an item selects it; the parent hears of it when
// the button comes up.
void PressItem(WindowSystem& system, Window& list, int y) {
  HWND handle = list.handle();
  system.setFocus(handle);
  Window* still = system.find(handle);
  int row = still ? RowAt(*still, y) : -1;
  if (row < 0 || row >= int(still->items.size())) return;
  still->currentSelection = row;
  still->mouseDown = true;
  system.changed(*still);
}

void ReleaseItem(WindowSystem& system, Window& list) {
  if (!list.mouseDown) return;
  list.mouseDown = false;
  if (list.style & LBS_NOTIFY) system.notifyParent(list, LBN_SELCHANGE);
}

}  // namespace

void SelectListItem(WindowSystem& system, Window& list, int index) {
  HWND handle = list.handle();
  system.setFocus(handle);
  Window* still = system.find(handle);
  if (!still || index < 0 || index >= int(still->items.size())) return;
  still->currentSelection = index;
  system.changed(*still);
  if (still->style & LBS_NOTIFY) system.notifyParent(*still, LBN_SELCHANGE);
}

LRESULT ListBoxProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  switch (message) {
    case LB_ADDSTRING:
      return AddString(system, window, reinterpret_cast<const char*>(lParam));
    case LB_SETCURSEL:
      window.currentSelection = InRange(window, wParam) ? int(wParam) : -1;
      system.changed(window);
      return window.currentSelection < 0 ? LB_ERR : window.currentSelection;
    case LB_GETCURSEL:
      return window.currentSelection < 0 ? LB_ERR : window.currentSelection;
    case LB_GETCOUNT:
      return LRESULT(window.items.size());
    case LB_GETITEMHEIGHT:
      return kRowHeight;
    case WM_KEYDOWN:
      if (wParam == VK_UP || wParam == VK_DOWN) MoveSelection(system, window, wParam);
      return 0;
    case WM_LBUTTONDOWN:
      PressItem(system, window, PointY(lParam));
      return 0;
    case WM_LBUTTONUP:
      ReleaseItem(system, window);
      return 0;
    case LB_GETTEXTLEN:
      return InRange(window, wParam) ? LRESULT(window.items[wParam].size()) : LB_ERR;
    case LB_GETTEXT: {
      if (!InRange(window, wParam) || !lParam) return LB_ERR;
      const std::string& item = window.items[wParam];
      return CopyText(item, reinterpret_cast<char*>(lParam), int(item.size()) + 1);
    }
    default:
      return DefaultProcedure(system, window, message, wParam, lParam);
  }
}

}  // namespace platform::ui
