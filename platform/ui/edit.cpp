// EDIT: single-line and multi-line edit controls with a selection, the
// characters they take and the clipboard.
#include <algorithm>

#include "platform/ui/controls.h"
#include "platform/ui/edit_lines.h"
#include "platform/ui/input.h"

namespace platform::ui {
namespace {

// The caret goes to the end given, which may lie before the start.
void SetSelection(Window& edit, LPARAM start, LPARAM end) {
  int length = int(edit.text.size());
  if (start < 0) {  // -1 removes the selection and leaves the caret where it was
    int caret = EditCaret(edit);
    edit.selectionStart = edit.selectionEnd = caret;
    edit.caretAtStart = false;
    return;
  }
  if (end < 0 || end > length) end = length;
  if (start > length) start = length;
  edit.selectionStart = int(std::min(start, end));
  edit.selectionEnd = int(std::max(start, end));
  edit.caretAtStart = end < start;
}

// The change becomes the one the next undo takes back; typing goes on into
// the change it extends.
void RememberChange(Window& edit, const std::string& with, bool typed) {
  EditUndo& undo = edit.undo;
  bool extends = typed && undo.can && undo.typing && edit.selectionStart == edit.selectionEnd &&
                 edit.selectionStart == undo.start + undo.insertedLength;
  if (extends) {
    undo.insertedLength += int(with.size());
    return;
  }
  undo.can = true;
  undo.start = edit.selectionStart;
  undo.insertedLength = int(with.size());
  undo.removed = edit.text.substr(size_t(edit.selectionStart),
                                  size_t(edit.selectionEnd - edit.selectionStart));
  undo.typing = typed;
}

void ReplaceSelection(WindowSystem& system, Window& edit, const std::string& with,
                      bool typed = false) {
  RememberChange(edit, with, typed);
  edit.text.replace(size_t(edit.selectionStart), size_t(edit.selectionEnd - edit.selectionStart),
                    with);
  edit.selectionStart = edit.selectionEnd = edit.selectionStart + int(with.size());
  edit.caretAtStart = false;
  system.changed(edit);
  system.notifyParent(edit, EN_CHANGE);
}

// EM_UNDO: the last change is taken back, and taking it back is the change
// that the next undo takes back in turn; what it puts back is selected.
// False when there is none.
bool Undo(WindowSystem& system, Window& edit) {
  EditUndo& undo = edit.undo;
  if (!undo.can) return false;
  int start = std::min(undo.start, int(edit.text.size()));
  int length = std::min(undo.insertedLength, int(edit.text.size()) - start);
  edit.selectionStart = start;
  edit.selectionEnd = start + length;
  const std::string restored = undo.removed;  // the change taken back is remembered anew
  ReplaceSelection(system, edit, restored);
  edit.selectionStart = start;
  system.changed(edit);
  return true;
}

std::string SelectedText(const Window& edit) {
  return edit.text.substr(size_t(edit.selectionStart),
                          size_t(edit.selectionEnd - edit.selectionStart));
}

// A single-line edit takes the clipboard's first line only.
void Paste(WindowSystem& system, Window& edit) {
  std::string text = system.clipboard();
  if (!edit.isMultilineEdit()) text = text.substr(0, text.find_first_of("\r\n"));
  if (!text.empty()) ReplaceSelection(system, edit, text);
}

// Backspace takes the selection, or the character before the caret: a line
// end's CR LF together.
void Backspace(WindowSystem& system, Window& edit) {
  if (edit.selectionStart == edit.selectionEnd) {
    if (edit.selectionStart == 0) return;
    bool lineEnd = edit.selectionStart >= 2 &&
                   edit.text.compare(size_t(edit.selectionStart - 2), 2, "\r\n") == 0;
    edit.selectionStart -= lineEnd ? 2 : 1;
  }
  ReplaceSelection(system, edit, "");
}

// Control characters are the clipboard's keys, Ctrl+C, Ctrl+V and Ctrl+X,
// and undo's, Ctrl+Z.
constexpr char kCopyCharacter = 0x03;
constexpr char kPasteCharacter = 0x16;
constexpr char kCutCharacter = 0x18;
constexpr char kUndoCharacter = 0x1A;

void TakeCharacter(WindowSystem& system, Window& edit, char c) {
  bool readOnly = edit.style & ES_READONLY;
  if (c == kCopyCharacter) {
    system.send(edit.handle(), WM_COPY, 0, 0);
  } else if (c == kCutCharacter || c == kPasteCharacter) {
    system.send(edit.handle(), c == kCutCharacter ? WM_CUT : WM_PASTE, 0, 0);
  } else if (readOnly) {
    return;
  } else if (c == kUndoCharacter) {
    Undo(system, edit);
  } else if (c == '\b') {
    Backspace(system, edit);
  } else if (c == '\r') {
    if (edit.isMultilineEdit()) ReplaceSelection(system, edit, "\r\n");
  } else if (static_cast<unsigned char>(c) >= 0x20) {
    ReplaceSelection(system, edit, std::string(1, c), true);
  }
}

// A single-line edit is one line whatever it holds.
std::vector<EditLine> LinesOf(const Window& edit) {
  if (edit.isMultilineEdit()) return EditLines(edit.text);
  return {EditLine{0, edit.text.size()}};
}

size_t LineAt(const std::vector<EditLine>& lines, size_t offset) {
  size_t line = 0;
  while (line + 1 < lines.size() && lines[line + 1].start <= offset) ++line;
  return line;
}

// EM_LINEINDEX: where a line starts; -1 for the caret's line.
LRESULT LineIndex(const Window& edit, WPARAM line) {
  std::vector<EditLine> lines = LinesOf(edit);
  size_t wanted = line == WPARAM(-1) ? LineAt(lines, size_t(EditCaret(edit))) : size_t(line);
  return wanted < lines.size() ? LRESULT(lines[wanted].start) : -1;
}

// EM_LINELENGTH: the length of the line holding a character; for -1, the
// characters left unselected on the lines the selection touches.
LRESULT LineLength(const Window& edit, WPARAM offset) {
  std::vector<EditLine> lines = LinesOf(edit);
  if (offset == WPARAM(-1)) {
    size_t start = size_t(edit.selectionStart), end = size_t(edit.selectionEnd);
    const EditLine& first = lines[LineAt(lines, start)];
    const EditLine& last = lines[LineAt(lines, end)];
    return LRESULT((start - first.start) +
                   (last.start + last.length - std::min(end, last.start + last.length)));
  }
  if (offset > edit.text.size()) return 0;
  return LRESULT(lines[LineAt(lines, size_t(offset))].length);
}

// WM_COPY, WM_CUT, WM_CLEAR and WM_PASTE; a read-only edit only copies.
void ClipboardMessage(WindowSystem& system, Window& window, UINT message) {
  bool readOnly = window.style & ES_READONLY;
  bool selected = window.selectionStart < window.selectionEnd;
  if (selected && (message == WM_COPY || (message == WM_CUT && !readOnly))) {
    system.setClipboard(SelectedText(window));
  }
  if ((message == WM_CUT || message == WM_CLEAR) && selected && !readOnly) {
    ReplaceSelection(system, window, "");
  }
  if (message == WM_PASTE && !readOnly) Paste(system, window);
}

bool InDialog(const Window& edit) {
  return edit.isMultilineEdit() && edit.parent && edit.parent->kind() == WindowKind::Dialog;
}

// Escape and Enter in a multi-line edit of a dialog, behind what is already
// queued: Escape asks the dialog to close; Enter (without ES_WANTRETURN)
// gives the focus to the default push button and presses it.
void DialogKey(WindowSystem& system, Window& edit, WPARAM key) {
  HWND dialog = edit.parent->handle();
  if (key == VK_ESCAPE) {
    system.post(dialog, WM_CLOSE, 0, 0);
    return;
  }
  if (edit.style & ES_WANTRETURN) return;  // its character ends the line
  int id = LOWORD(system.send(dialog, DM_GETDEFID, 0, 0));
  Window* button = system.child(dialog, id);
  if (!button) {
    system.post(dialog, WM_COMMAND, MAKEWPARAM(WORD(id), BN_CLICKED), 0);
    return;
  }
  HWND handle = button->handle();
  system.setFocus(handle);
  system.post(handle, WM_KEYDOWN, VK_RETURN, 1);
}

}  // namespace

int EditCaret(const Window& edit) {
  return edit.caretAtStart ? edit.selectionStart : edit.selectionEnd;
}

LRESULT EditProcedure(WindowSystem& system, Window& window, UINT message, WPARAM wParam,
                      LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT:
      DefaultProcedure(system, window, message, wParam, lParam);
      window.selectionStart = window.selectionEnd = 0;
      window.caretAtStart = false;
      window.undo = EditUndo{};
      if (!window.isMultilineEdit()) system.notifyParent(window, EN_CHANGE);
      return TRUE;
    case EM_SETSEL:
      SetSelection(window, LPARAM(wParam), lParam);
      system.changed(window);
      return 0;
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = DWORD(window.selectionStart);
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = DWORD(window.selectionEnd);
      return MAKELONG(window.selectionStart, window.selectionEnd);
    case WM_CHAR:  // the edit control answers a character with 1
      TakeCharacter(system, window, char(wParam));
      return 1;
    case EM_CANUNDO:
      return window.undo.can;
    case EM_UNDO:
    case WM_UNDO: {
      // A single-line edit answers TRUE whether or not there was a change.
      bool undone = Undo(system, window);
      return undone || !window.isMultilineEdit();
    }
    case EM_EMPTYUNDOBUFFER:
      window.undo = EditUndo{};
      return 0;
    case WM_KEYDOWN:
      if ((wParam == VK_ESCAPE || wParam == VK_RETURN) && InDialog(window)) {
        DialogKey(system, window, wParam);
      } else if (auto key = KeyOfVirtualKey(wParam); key && IsEditKey(*key)) {
        PressEditKey(system, window, *key, HeldModifiers(system));
      }
      return 0;
    case EM_GETLINECOUNT:
      return LRESULT(LinesOf(window).size());
    case EM_LINEINDEX:
      return LineIndex(window, wParam);
    case EM_LINELENGTH:
      return LineLength(window, wParam);
    case WM_COPY:
    case WM_CUT:
    case WM_CLEAR:
    case WM_PASTE:
      ClipboardMessage(system, window, message);
      return 0;
    default:
      return DefaultProcedure(system, window, message, wParam, lParam);
  }
}

}  // namespace platform::ui
