// The thread's message queue as a program that handles its own messages meets
// it: PeekMessageA with and without removing, its window and message filters,
// timers, and DispatchMessageA handing a message to its window.
#include <string>

#include "tests/conformance/scratch_folder.h"
#include "tests/conformance/win32_functions.h"

namespace {

// The scratch folder's machine is the one whose windows the messages are for.
class MessageQueue : public conformance::ScratchFolder {
 protected:
  void SetUp() override {
    parent_ =
        CreateWindowExA(0, "LISTBOX", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    child_ = CreateWindowExA(0, "LISTBOX", "", WS_CHILD, 0, 0, 50, 50, parent_, nullptr, nullptr,
                             nullptr);
    other_ =
        CreateWindowExA(0, "LISTBOX", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(parent_ && child_ && other_);
    for (HWND list : {child_, other_}) {
      for (const char* item : {"zero", "one"}) {
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
      }
    }
  }
  void TearDown() override {
    for (HWND window : {other_, parent_}) {
      MSG left;
      while (PeekMessageA(&left, window, 0, 0, PM_REMOVE)) {
      }
      DestroyWindow(window);
    }
  }
  // Posts a selection for a list box to make when the message is dispatched.
  static void postSelect(HWND list, int index) {
    ASSERT_TRUE(PostMessageA(list, LB_SETCURSEL, WPARAM(index), 0));
  }
  static int selected(HWND list) { return int(SendMessageA(list, LB_GETCURSEL, 0, 0)); }

  HWND parent_ = nullptr;
  HWND child_ = nullptr;
  HWND other_ = nullptr;
};

TEST_F(MessageQueue, PostedMessagesComeOutInOrderAndRunWhenDispatched) {
  postSelect(other_, 0);
  postSelect(other_, 1);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, other_, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(message.wParam, WPARAM(0));
  for (int index = 0; index < 2; ++index) {
    ASSERT_TRUE(PeekMessageA(&message, other_, 0, 0, PM_REMOVE));
    EXPECT_EQ(message.hwnd, other_);
    EXPECT_EQ(message.message, UINT(LB_SETCURSEL));
    EXPECT_EQ(message.wParam, WPARAM(index));
    EXPECT_FALSE(TranslateMessage(&message));      // not a key
    EXPECT_EQ(selected(other_), index - 1);        // taken, not yet run
    EXPECT_EQ(DispatchMessageA(&message), index);  // the list box's answer
  }
  EXPECT_EQ(selected(other_), 1);
  EXPECT_FALSE(PeekMessageA(&message, other_, 0, 0, PM_REMOVE));
}

// A message below WM_USER whose parameters carry a pointer can only be sent:
// the pointer would not outlive the call that posts it.
TEST_F(MessageQueue, AMessageThatCarriesAPointerCannotBePosted) {
  for (UINT carrier : {UINT(WM_SETTEXT), UINT(WM_GETTEXT), UINT(EM_GETSEL), UINT(LB_ADDSTRING),
                       UINT(LB_GETTEXT)}) {
    SetLastError(0);
    EXPECT_FALSE(PostMessageA(other_, carrier, 0, reinterpret_cast<LPARAM>("text"))) << carrier;
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MESSAGE_SYNC_ONLY)) << carrier;
  }
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, other_, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueue, FiltersTakeOnlyTheirWindowAndRange) {
  postSelect(other_, 1);
  ASSERT_TRUE(PostMessageA(parent_, WM_USER + 5, 1, 2));
  MSG message;
  // Another window's message stays, and so does a message out of the range.
  EXPECT_FALSE(PeekMessageA(&message, parent_, LB_SETCURSEL, LB_SETCURSEL, PM_REMOVE));
  EXPECT_FALSE(PeekMessageA(&message, other_, WM_USER, WM_USER + 100, PM_REMOVE));
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_USER, WM_USER + 100, PM_REMOVE));
  EXPECT_EQ(message.hwnd, parent_);
  EXPECT_EQ(message.wParam, WPARAM(1));
  ASSERT_TRUE(PeekMessageA(&message, other_, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, UINT(LB_SETCURSEL));
}

TEST_F(MessageQueue, AWindowFilterTakesTheMessagesOfItsChildren) {
  postSelect(child_, 1);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, parent_, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.hwnd, child_);
  DispatchMessageA(&message);
  EXPECT_EQ(selected(child_), 1);
}

TEST_F(MessageQueue, ADueTimerComesAsWmTimerAfterPostedMessages) {
  ASSERT_NE(SetTimer(other_, 7, 1, nullptr), UINT_PTR(0));
  Sleep(30);
  postSelect(other_, 1);
  MSG message;
  ASSERT_TRUE(PeekMessageA(&message, other_, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, UINT(LB_SETCURSEL));
  ASSERT_TRUE(PeekMessageA(&message, other_, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, UINT(WM_TIMER));
  EXPECT_EQ(message.hwnd, other_);
  EXPECT_EQ(message.wParam, WPARAM(7));
  KillTimer(other_, 7);
  EXPECT_FALSE(PeekMessageA(&message, other_, WM_TIMER, WM_TIMER, PM_REMOVE));
}

}  // namespace
