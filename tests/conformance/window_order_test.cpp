// The order of top-level windows on the screen: an owned window stays above
// its owner wherever the owner goes.
#include <map>
#include <string>
#include <vector>

#include "tests/conformance/scratch_folder.h"
#include "tests/conformance/win32_functions.h"

namespace conformance {
namespace {

class WindowOrder : public ScratchFolder {
 protected:
  ~WindowOrder() override {
    for (auto& [name, window] : windows_) DestroyWindow(window);
  }
  // A visible popup window, owned by the window named `owner` if any.
  void make(const std::string& name, const std::string& owner = "") {
    HWND ownerWindow = owner.empty() ? nullptr : windows_.at(owner);
    windows_[name] = CreateWindowExA(0, "STATIC", name.c_str(), WS_POPUP | WS_VISIBLE, 10, 10, 50,
                                     50, ownerWindow, nullptr, nullptr, nullptr);
    ASSERT_NE(windows_[name], nullptr);
  }
  void toTop(const std::string& name) {
    SetWindowPos(windows_.at(name), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  // The test's windows from the top of the screen down.
  std::string order() const {
    std::map<HWND, std::string> names;
    for (const auto& [name, window] : windows_) names[window] = name;
    std::string seen;
    HWND top = windows_.begin()->second;
    while (HWND above = GetWindow(top, GW_HWNDPREV)) top = above;
    for (HWND window = top; window; window = GetWindow(window, GW_HWNDNEXT)) {
      auto found = names.find(window);
      if (found == names.end()) continue;
      if (!seen.empty()) seen += " ";
      seen += found->second;
    }
    return seen;
  }

  std::map<std::string, HWND> windows_;
};

TEST_F(WindowOrder, OwnedWindowsStayAboveTheirOwners) {
  make("owner");
  make("owned", "owner");
  make("other");
  EXPECT_EQ(order(), "other owned owner") << "each new window on top";
  toTop("owner");
  EXPECT_EQ(order(), "owned owner other") << "the owner takes its owned window along";
  make("second", "owned");
  toTop("other");
  toTop("owner");
  EXPECT_EQ(order(), "second owned owner other") << "and the windows those own";
  toTop("owned");
  EXPECT_EQ(order(), "second owned owner other") << "an owned window stays below its own";
}

// Only a top-level window owns: one given a child as its owner is owned by
// the window the child lies in, and stays above that.
TEST_F(WindowOrder, AChildsTopLevelWindowOwnsWhatTheChildWouldOwn) {
  make("owner");
  HWND child = CreateWindowExA(0, "STATIC", "child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10,
                               windows_.at("owner"), nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  windows_["owned"] = CreateWindowExA(0, "STATIC", "owned", WS_POPUP | WS_VISIBLE, 10, 10, 50, 50,
                                      child, nullptr, nullptr, nullptr);
  ASSERT_NE(windows_["owned"], nullptr);
  EXPECT_EQ(GetWindow(windows_["owned"], GW_OWNER), windows_.at("owner"));
  make("other");
  toTop("owner");
  EXPECT_EQ(order(), "owned owner other");
}

}  // namespace
}  // namespace conformance
