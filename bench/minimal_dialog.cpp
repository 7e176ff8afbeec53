// The least a program of this toolkit does to show a page: one dialog from
// the program's own resources (its start-up dialog, with a line of text), with
// a procedure that only accepts its focus.
// The benchmark of the time to the first page sets the setup against it.
#include "platform/win32.h"

namespace {

INT_PTR CALLBACK PageProc(HWND, UINT message, WPARAM, LPARAM) {
  return message == WM_INITDIALOG ? TRUE : FALSE;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  return int(DialogBoxParamA(instance, "MAINDLG", nullptr, PageProc, 0));
}
