#include "install/finishing.h"

#include "common/exit_codes.h"
#include "common/setup_state.h"
#include "resources/control_ids.h"

namespace {

constexpr DWORD kReadmeLimit = 100000;
constexpr DWORD kFontsWindowPoll = 100;     // ms between two looks for the Fonts window
constexpr int kFontsWindowLooks = 50;       // 5 seconds at most
constexpr DWORD kFontsWindowShown = 200;    // ms the Fonts window stays open
constexpr int kFontsWindowCloseLooks = 20;  // 2 seconds at most for it to go

// Handles the messages that came for the program's windows while it waited
// for the shell: the installation page repaints where the shell's window was
// and takes back the activation that window hands on as it goes, so that
// this happens before the message box comes and not under it.
void HandlePendingMessages() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// The shell's Fonts folder comes up, is given the focus a moment, and is closed.
void ShowFontsFolder(HWND window, const char* windowsDir) {
  char fonts[kPathSize + 8];
  snprintf(fonts, sizeof fonts, "%s\\Fonts", windowsDir);
  ShellExecuteA(window, nullptr, "explorer.exe", fonts, nullptr, SW_SHOWNORMAL);
  HWND fontsWindow = nullptr;
  for (int look = 0; look < kFontsWindowLooks; ++look) {
    fontsWindow = FindWindowExA(nullptr, nullptr, nullptr, "Fonts");
    if (fontsWindow) break;
    Sleep(kFontsWindowPoll);
  }
  if (!fontsWindow) return;
  SetFocus(fontsWindow);
  UpdateWindow(fontsWindow);
  Sleep(kFontsWindowShown);
  PostMessageA(fontsWindow, WM_CLOSE, 0, 0);
  for (int look = 0; look < kFontsWindowCloseLooks && IsWindow(fontsWindow); ++look) {
    HandlePendingMessages();
    Sleep(kFontsWindowPoll);
  }
  HandlePendingMessages();
  SetFocus(window);
}

// The end of the installation told in a box over the installation page.
void Announce(HWND window, const char* text) {
  MessageBoxA(window, text, "Welcome!", MB_OK | MB_ICONEXCLAMATION);
}

// What follows a file that another program held open.
constexpr const char* kInUse = " (in use: close the program that uses it and run setup again)";

// The destinations that could not be made, one a line, the first fifteen.
void ReportFailures(HWND window, const InstallOutcome& outcome) {
  static char text[64 + kMaxReportedFailures * (kFailureSize + 64) + 32];
  int length =
      snprintf(text, sizeof text, "Installation finished, but some files could not be installed:");
  int listed =
      outcome.failureCount < kMaxReportedFailures ? outcome.failureCount : kMaxReportedFailures;
  for (int i = 0; i < listed; ++i) {
    length += snprintf(text + length, sizeof text - size_t(length), "\n%s%s", outcome.failures[i],
                       outcome.failureInUse[i] ? kInUse : "");
  }
  if (outcome.failureCount > listed) {
    snprintf(text + length, sizeof text - size_t(length), "\n... and %d more",
             outcome.failureCount - listed);
  }
  Announce(window, text);
}

BOOL OnInitDialog(HWND window) {
  static char text[kReadmeLimit + 1];
  SetDlgItemTextA(window, IDC_README_TEXT, "");
  HANDLE readme = CreateFileA(setupState.readmePath, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD read = 0;
  if (readme != INVALID_HANDLE_VALUE && !ReadFile(readme, text, kReadmeLimit, &read, nullptr)) {
    read = 0;
  }
  // The text ends at the bytes read, or at a zero byte among them.
  text[read] = '\0';
  SetDlgItemTextA(window, IDC_README_TEXT, text);
  SendDlgItemMessageA(window, IDC_README_TEXT, EM_SETSEL, 0, 1);
  if (readme != INVALID_HANDLE_VALUE) CloseHandle(readme);
  SendDlgItemMessageA(window, IDC_README_TEXT, EM_SETSEL, 0, 0);
  SetFocus(GetDlgItem(window, IDC_README_OK));
  return TRUE;
}

}  // namespace

void FinishInstallation(HWND window, const InstallOutcome& outcome) {
  if (!outcome.mediumFound) {
    Announce(window, "The setup files could not be found. Nothing was installed.");
    exit(kExitIncomplete);
  }
  if (outcome.haveWindowsDir) ShowFontsFolder(window, outcome.windowsDir);
  if (outcome.failureCount > 0) {
    ReportFailures(window, outcome);
  } else {
    Announce(window,
             "Installation Completed!\nReadME file will be displayed now and we suggest you "
             "to read completely for Info. on how to use....");
  }
  DialogBoxParamA(setupState.instance, "InfoHelp", nullptr, InfoHelpDlgProc, 0);
  exit(outcome.failureCount > 0 ? kExitIncomplete : kExitInstalled);
}

INT_PTR CALLBACK InfoHelpDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      return OnInitDialog(window);
    case WM_COMMAND:
      if (LOWORD(wParam) != IDC_README_OK) return FALSE;
      EndDialog(window, IDC_README_OK);
      return TRUE;
    default:
      return FALSE;
  }
}
