// What MessageBoxA answers to the keys and the close box: a dialog owns the
// box, and a timer of the dialog posts one step on each tick to the box's
// focused button (or the close to the box itself) until the box returns.
#include <string>
#include <vector>

#include "tests/conformance/posted_keys.h"
#include "tests/conformance/scratch_folder.h"

namespace conformance {
namespace {

constexpr UINT_PTR kOpenTimer = 98;
constexpr UINT_PTR kStepTimer = 99;

struct Asked {
  UINT type = MB_OK;
  std::vector<Step> steps;
  size_t next = 0;
  std::string log;
};
Asked* asked = nullptr;

void Record(const std::string& event) { AddEvent(asked->log, event); }

// One step to the box; a step after the last means the box did not answer.
void TakeStep(HWND dialog) {
  HWND focus = GetFocus();
  HWND box = focus ? GetParent(focus) : nullptr;
  if (asked->next == asked->steps.size()) {
    Record("still open");
    KillTimer(dialog, kStepTimer);
    if (box) PostMessageA(GetDlgItem(box, asked->type == MB_YESNO ? IDNO : IDOK), BM_CLICK, 0, 0);
    return;
  }
  if (asked->next > 0) Record("open");
  PostStep(asked->steps[asked->next++], box, focus);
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
        SetTimer(dialog, kStepTimer, 20, nullptr);
        int answer = MessageBoxA(dialog, "Text", "Caption", asked->type);
        KillTimer(dialog, kStepTimer);
        Record("answer " + std::to_string(answer));
        EndDialog(dialog, 0);
      }
      return TRUE;
    default:
      return FALSE;
  }
}

struct Row {
  const char* what;
  UINT type;
  std::vector<Step> steps;
  const char* expected;
  // Where wine answers otherwise: MessageBoxA is documented to give IDOK for
  // Escape where OK is the only button, and to ignore Escape where there is
  // no Cancel button (its close box is then disabled); wine's box gives
  // IDCANCEL for both and for the close box.
  const char* onWine = nullptr;
};

// The scratch folder's machine is the one whose windows the boxes are.
class MessageBoxAnswers : public ScratchFolder {
 protected:
  std::string ask(const Row& row) {
    Asked played;
    played.type = row.type;
    played.steps = row.steps;
    asked = &played;
    INT_PTR result = DialogBoxParamA(GetModuleHandleA(nullptr), "KEYS", nullptr, OwnerProc, 0);
    asked = nullptr;
    if (result == -1) return "no dialog";
    return played.log;
  }
};

TEST_F(MessageBoxAnswers, KeysAndTheCloseBoxGiveWhatUser32Gives) {
  const Row rows[] = {
      {"Enter on OK", MB_OK, {kEnter}, "answer 1"},
      {"Escape where OK is the only button", MB_OK, {kEscape}, "answer 1", "answer 2"},
      {"the close box where OK is the only button", MB_OK, {kClose}, "answer 1", "answer 2"},
      {"Enter on Yes, the first button", MB_YESNO, {kEnter}, "answer 6"},
      {"Tab to No and Enter", MB_YESNO, {kTab, kEnter}, "open, answer 7"},
      {"Escape and the close box do nothing where the box asks Yes or No",
       MB_YESNO,
       {kEscape, kClose},
       "open, still open, answer 7",
       "answer 2"},
      {"the letters of Yes and No", MB_YESNO, {Char('n')}, "answer 7"},
  };
  for (const Row& row : rows) {
    const char* expected = OnWine() && row.onWine ? row.onWine : row.expected;
    EXPECT_EQ(ask(row), expected) << row.what;
  }
}

}  // namespace
}  // namespace conformance
