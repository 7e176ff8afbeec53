// The window procedures of the window classes the layer knows.
#pragma once

#include <string>

#include "platform/ui/window_system.h"

namespace platform::ui {

// The kind of window a class name makes, or Other for an unknown class.
WindowKind KindOfClass(const std::string& className);
// The class's own window procedure.
LRESULT ClassProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                       LPARAM lParam);
// What every class does for the messages it leaves alone.
LRESULT DefaultProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                         LPARAM lParam);
// The point a mouse message carries, in the window's client coordinates.
inline int PointX(LPARAM lParam) { return short(LOWORD(lParam)); }
inline int PointY(LPARAM lParam) { return short(HIWORD(lParam)); }
// Copies at most size - 1 bytes and a terminator; gives the count copied.
int CopyText(const std::string& text, char* buffer, int size);

LRESULT ButtonProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                        LPARAM lParam);
LRESULT StaticProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                        LPARAM lParam);
LRESULT EditProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                      LPARAM lParam);
LRESULT ListBoxProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                         LPARAM lParam);
LRESULT DialogProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                        LPARAM lParam);

// The height of a list box's or tree view's row, in pixels, and the row at a
// height within the control: rows start inside its 2-pixel border.
constexpr int kRowHeight = 16;
int RowAt(const Window& control, int y);

// Where an edit's caret stands: one end of its selection.
int EditCaret(const Window& edit);

// A mouse click on a button, as the button itself handles it.
void ClickButton(WindowSystem& system, Window& button);
// A mouse click on item `index` of a list box.
void SelectListItem(WindowSystem& system, Window& list, int index);

// Notifications a tree view sends its parent in WM_COMMAND: its selected row
// changed, or the row `requestedRow` names asks to be expanded or collapsed.
constexpr WORD kTreeSelectionChanged = 1;
constexpr WORD kTreeToggleRequested = 2;
// A person selects a row, or opens or closes it (which selects it too).
void SelectTreeItem(WindowSystem& system, Window& tree, int index);
void ToggleTreeItem(WindowSystem& system, Window& tree, int index);
// The tree's owner puts rows in after row `after` (-1: at the top), each
// given its identifier.
void InsertTreeRows(Window& tree, int after, std::vector<TreeItem> rows);
// Takes away the rows under a row, as closing it does; a selection among them
// goes to the row.
void RemoveTreeRowsBelow(WindowSystem& system, Window& tree, int row);
LRESULT TreeViewProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                          LPARAM lParam);

}  // namespace platform::ui
