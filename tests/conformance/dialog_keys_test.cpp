// The dialog manager's keys as a modal dialog's own loop hands them to
// IsDialogMessageA: keys and characters are posted to the focused control,
// one step on each tick of a timer, and the row records where the focus is
// after each step and the commands the dialog procedure receives.
#include <string>
#include <vector>

#include "tests/conformance/posted_keys.h"
#include "tests/conformance/scratch_folder.h"

namespace conformance {
namespace {

// Tab handed to IsDialogMessageA at once, for the dialog's focused control
// and then for a window that is not the dialog's.
const Step kDirectTab{0, VK_TAB};

constexpr UINT_PTR kStepTimer = 99;

// What the dialog procedure saw.
struct Played {
  BOOL initReturns = TRUE;
  int focusOnInit = 0;  // a control the procedure gives the focus itself
  std::vector<Step> steps;
  size_t next = 0;
  std::string log;
};
Played* run = nullptr;

void Record(const std::string& event) { AddEvent(run->log, event); }

constexpr int kList = 30;

void TakeStep(HWND dialog) {
  Record("focus " + std::to_string(GetDlgCtrlID(GetFocus())));
  if (run->next == run->steps.size()) {
    HoldShift(false);
    if (HWND list = GetDlgItem(dialog, kList)) {
      Record("selected " + std::to_string(SendMessageA(list, LB_GETCURSEL, 0, 0)));
    }
    KillTimer(dialog, kStepTimer);
    EndDialog(dialog, 0);
    return;
  }
  const Step& step = run->steps[run->next++];
  if (step.message == 0) {
    MSG key{GetFocus(), WM_KEYDOWN, step.wParam, 1, 0, {0, 0}};
    Record("handled " + std::to_string(IsDialogMessageA(dialog, &key)));
    HWND other =
        CreateWindowExA(0, "LISTBOX", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    MSG elsewhere{other, WM_KEYDOWN, step.wParam, 1, 0, {0, 0}};
    Record("handled " + std::to_string(IsDialogMessageA(dialog, &elsewhere)));
    DestroyWindow(other);
  } else {
    PostStep(step, dialog, GetFocus());
  }
}

INT_PTR CALLBACK RecordingProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      SetTimer(dialog, kStepTimer, 10, nullptr);
      if (HWND list = GetDlgItem(dialog, kList)) {
        for (const char* item : {"one", "two", "three"}) {
          SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
        }
      }
      if (run->focusOnInit) SetFocus(GetDlgItem(dialog, run->focusOnInit));
      return run->initReturns;
    case WM_TIMER:
      if (wParam == kStepTimer) TakeStep(dialog);
      return TRUE;
    case WM_APP:
      Record("queued");
      return TRUE;
    case WM_COMMAND:
      // Only the notifications the program acts on: BN_CLICKED, LBN_SELCHANGE
      // and EN_CHANGE.
      if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == 1 || HIWORD(wParam) == EN_CHANGE) {
        Record("command " + std::to_string(LOWORD(wParam)) + " " + std::to_string(HIWORD(wParam)));
      }
      return TRUE;
    default:
      return FALSE;
  }
}

struct Row {
  const char* what;
  const char* dialog;
  BOOL initReturns;
  int focusOnInit;
  std::vector<Step> steps;
  const char* expected;
};

// The scratch folder's machine is the one whose windows the dialogs are.
class DialogKeys : public ScratchFolder {
 protected:
  std::string play(const Row& row) {
    Played played;
    played.initReturns = row.initReturns;
    played.focusOnInit = row.focusOnInit;
    played.steps = row.steps;
    run = &played;
    INT_PTR result =
        DialogBoxParamA(GetModuleHandleA(nullptr), row.dialog, nullptr, RecordingProc, 0);
    run = nullptr;
    if (result == -1) return "no dialog " + std::string(row.dialog);
    return played.log;
  }
};

TEST_F(DialogKeys, KeysAndCharactersDoWhatUser32Does) {
  const Row rows[] = {
      {"the first tab stop has the focus; Tab passes the disabled button and goes round",
       "KEYS",
       TRUE,
       0,
       {kTab, kTab, kTab, kTab},
       "focus 12, focus 4, focus 10, focus 11, focus 12"},
      {"a procedure that returns FALSE keeps the focus it gave", "KEYS", FALSE, 10, {}, "focus 10"},
      {"a procedure that returns TRUE has the focus moved to the first tab stop",
       "KEYS",
       TRUE,
       10,
       {},
       "focus 12"},
      {"Space goes down and comes up on the check box",
       "KEYS",
       TRUE,
       0,
       {kSpaceDown, kSpaceUp},
       "focus 12, focus 12, command 12 0, focus 12"},
      {"Enter on a check box with no default button",
       "KEYS",
       TRUE,
       0,
       {kEnter},
       "focus 12, command 1 0, focus 12"},
      {"Enter on a focused push button",
       "KEYS",
       TRUE,
       0,
       {kTab, kTab, kEnter},
       "focus 12, focus 4, focus 10, command 10 0, focus 10"},
      {"Enter on a check box gives the default button",
       "WITHDEFAULT",
       TRUE,
       0,
       {kEnter},
       "focus 12, command 21 0, focus 12"},
      {"Escape", "KEYS", TRUE, 0, {kEscape}, "focus 12, command 2 0, focus 12"},
      {"a push button's letter where the focus takes none: the button is clicked and focused",
       "KEYS",
       TRUE,
       0,
       {Char('c')},
       "focus 12, command 11 0, focus 11"},
      {"Alt and a check box's letter from the edit",
       "KEYS",
       TRUE,
       0,
       {kTab, AltChar('t')},
       "focus 12, focus 4, command 12 0, focus 12"},
      {"Alt and a label's letter go to the next tab stop",
       "KEYS",
       TRUE,
       0,
       {kTab, AltChar('h')},
       "focus 12, focus 4, focus 12"},
      {"a letter in an edit is typed",
       "KEYS",
       TRUE,
       0,
       {kTab, Char('c')},
       "focus 12, focus 4, command 4 768, focus 4"},
      {"IsDialogMessageA takes a key for the dialog's control, not one for another window",
       "KEYS",
       TRUE,
       0,
       {kDirectTab},
       "focus 12, handled 1, handled 0, focus 4"},
      {"Shift+Tab goes round the other way",
       "KEYS",
       TRUE,
       0,
       {Shifted(kTab), Shifted(kTab), kTab},
       "focus 12, focus 11, focus 10, focus 11"},
      {"DM_SETDEFID makes a button the default",
       "KEYS",
       TRUE,
       0,
       {Sent(kTheDialog, DM_SETDEFID, 11), kEnter},
       "focus 12, focus 12, command 11 0, focus 12"},
      {"BS_DEFPUSHBUTTON given at run time changes the look, not what Enter clicks",
       "KEYS",
       TRUE,
       0,
       {Sent(11, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE), kEnter},
       "focus 12, focus 12, command 1 0, focus 12"},
      {"a push button takes the focus when pressed and is clicked when released",
       "KEYS",
       TRUE,
       0,
       {Press(10, 5, 5), Release(10, 5, 5)},
       "focus 12, focus 10, command 10 0, focus 10"},
      {"a push button released outside it is not clicked",
       "KEYS",
       TRUE,
       0,
       {Press(10, 5, 5), Release(10, 500, 5)},
       "focus 12, focus 10, focus 10"},
      {"a click on the check box",
       "KEYS",
       TRUE,
       0,
       {Press(12, 5, 5), Release(12, 5, 5)},
       "focus 12, focus 12, command 12 0, focus 12"},
      {"a click on a list item selects it",
       "LIST",
       TRUE,
       0,
       {ClickItem(kList, 1)},
       "focus 30, command 30 1, focus 30, selected 1"},
      {"Down in a list with no selection",
       "LIST",
       TRUE,
       0,
       {kDown},
       "focus 30, command 30 1, focus 30, selected 0"},
      {"the close box's WM_CLOSE",
       "CLOSABLE",
       TRUE,
       0,
       {kClose},
       "focus 10, command 2 0, focus 10"},
      {"Escape in an edit sends IDCANCEL before what is queued",
       "KEYS",
       TRUE,
       0,
       {kTab, Marked(kEscape)},
       "focus 12, focus 4, command 2 0, queued, focus 4"},
      {"Escape in a multi-line edit posts WM_CLOSE behind what is queued",
       "NOTES",
       TRUE,
       0,
       {Marked(kEscape)},
       "focus 40, queued, command 2 0, focus 40"},
      {"Enter in a multi-line edit gives the focus to the default button and presses it "
       "behind what is queued",
       "NOTES",
       TRUE,
       0,
       {Marked(kEnter)},
       "focus 40, queued, command 10 0, focus 10"},
      {"Enter in a multi-line edit with ES_WANTRETURN ends the line",
       "NOTES",
       FALSE,
       41,
       {kEnter},
       "focus 41, command 41 768, focus 41"},
  };
  for (const Row& row : rows) EXPECT_EQ(play(row), row.expected) << row.what;
}

// The default push button as DM_GETDEFID gives it, asked in WM_INITDIALOG
// after the DM_SETDEFID a row gives.
INT_PTR CALLBACK DefaultIdProc(HWND dialog, UINT message, WPARAM, LPARAM setId) {
  if (message != WM_INITDIALOG) return FALSE;
  if (setId) SendMessageA(dialog, DM_SETDEFID, WPARAM(setId), 0);
  EndDialog(dialog, INT_PTR(SendMessageA(dialog, DM_GETDEFID, 0, 0)));
  return TRUE;
}

TEST_F(DialogKeys, DmGetDefIdGivesTheDefaultPushButton) {
  struct Row {
    const char* what;
    const char* dialog;
    int setId;
    DWORD expected;
  };
  const Row rows[] = {
      {"a dialog without a default push button has IDOK", "KEYS", 0, MAKELONG(IDOK, DC_HASDEFID)},
      {"the template's BS_DEFPUSHBUTTON", "WITHDEFAULT", 0, MAKELONG(21, DC_HASDEFID)},
      {"the button DM_SETDEFID names", "KEYS", 11, MAKELONG(11, DC_HASDEFID)},
  };
  for (const Row& row : rows) {
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), row.dialog, nullptr, DefaultIdProc,
                                     LPARAM(row.setId));
    EXPECT_EQ(DWORD(result), row.expected) << row.what;
  }
}

}  // namespace
}  // namespace conformance
