// The folder browser: its tree of drives and folders, what can be chosen, and
// the item list it gives back.
#include "platform/shell/folder_browser.h"

#include <gtest/gtest.h>

#include "platform/ui/controls.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "tests/support/prefix_fixture.h"
#include "tests/support/ui_fixture.h"

namespace {

class FolderBrowser : public testing_support::PrefixTest {
 protected:
  FolderBrowser() {
    platform::ui::SetWindows(&windows_);
    drive('c');
    drive('d');
    folder("c:\\WINDOWS");
    folder("c:\\Netscape\\Plugins");
    folder("c:\\apps");
    folder("c:\\.hidden");
    file("c:\\file.txt");
    machineIni("[drives]\nd=cdrom\na=removable\n");
    boot();
  }
  ~FolderBrowser() override { platform::ui::SetWindows(nullptr); }

  // Runs the browser with `act` as the user, once it waits.
  std::optional<std::string> browse(const std::function<void(platform::ui::Window&)>& act) {
    struct User final : platform::ui::InputSource {
      std::function<void(platform::ui::Window&)> act;
      void onIdle() override {
        platform::ui::Window* active =
            platform::ui::Windows().find(platform::ui::Windows().active());
        auto step = std::move(act);
        act = [](platform::ui::Window& window) {
          platform::shell::FolderBrowserOf(&window)->cancel();
        };
        step(*active);
      }
    } user;
    user.act = act;
    windows_.setInput(&user);
    return platform::shell::BrowseForFolder(windows_, nullptr, "Select Plugin Folder!");
  }
  platform::ui::Window& tree(platform::ui::Window& browser) {
    return *windows_.child(browser.handle(), 0x3741);
  }
  // Each row indented by its depth, "+" after a closed box, "-" after an open one.
  std::vector<std::string> rows(platform::ui::Window& browser) {
    std::vector<std::string> texts;
    for (const auto& row : tree(browser).treeItems) {
      const char* box = row.expanded ? " -" : row.expandable ? " +" : "";
      texts.push_back(std::string(size_t(row.depth) * 2, ' ') + row.text + box);
    }
    return texts;
  }

  platform::display::HeadlessDisplay display_;
  platform::ui::WindowSystem windows_{display_, 800, 600};
};

// The desktop holds My Computer, which holds the drives by the shell's names;
// a drive holds its folders, sorted. Only a folder that holds folders has a
// box, and a drive whose disk is out keeps one.
TEST_F(FolderBrowser, ShowsTheDesktopThenTheDrivesThenTheirFoldersSorted) {
  auto chosen = browse([&](platform::ui::Window& browser) {
    EXPECT_EQ(browser.text, "Browse for Folder");
    EXPECT_EQ(windows_.child(browser.handle(), 0x3742)->text, "Select Plugin Folder!");
    EXPECT_EQ(rows(browser), (std::vector<std::string>{"Desktop -", "  My Computer +"}));
    EXPECT_EQ(tree(browser).currentSelection, 0);  // the tree has the focus
    EXPECT_FALSE(windows_.child(browser.handle(), IDOK)->enabled);
    platform::ui::ToggleTreeItem(windows_, tree(browser), 1);
    EXPECT_EQ(rows(browser),
              (std::vector<std::string>{"Desktop -", "  My Computer -", "    Removable Disk (A:) +",
                                        "    Local Disk (C:) +", "    CD Drive (D:)"}));
    EXPECT_FALSE(windows_.child(browser.handle(), IDOK)->enabled);  // My Computer is no folder
    platform::ui::ToggleTreeItem(windows_, tree(browser), 3);
    EXPECT_EQ(rows(browser),
              (std::vector<std::string>{"Desktop -", "  My Computer -", "    Removable Disk (A:) +",
                                        "    Local Disk (C:) -", "      apps", "      Netscape +",
                                        "      WINDOWS", "    CD Drive (D:)"}));
    EXPECT_TRUE(windows_.child(browser.handle(), IDOK)->enabled);
    // A drive without a disk cannot be chosen.
    platform::ui::SelectTreeItem(windows_, tree(browser), 2);
    EXPECT_FALSE(windows_.child(browser.handle(), IDOK)->enabled);
    platform::ui::ToggleTreeItem(windows_, tree(browser), 3);
    EXPECT_EQ(rows(browser).size(), 5u);
    platform::shell::FolderBrowserOf(&browser)->cancel();
  });
  EXPECT_FALSE(chosen);
}

TEST_F(FolderBrowser, BrowsingToAPathChoosesItAsTheDiskNamesIt) {
  auto chosen = browse([](platform::ui::Window& browser) {
    EXPECT_FALSE(platform::shell::FolderBrowserOf(&browser)->browseTo("c:\\Netscape\\Missing"));
    EXPECT_FALSE(platform::shell::FolderBrowserOf(&browser)->browseTo("c:\\file.txt"));
    EXPECT_TRUE(platform::shell::FolderBrowserOf(&browser)->browseTo("c:\\netscape\\plugins"));
  });
  EXPECT_EQ(chosen, "C:\\Netscape\\Plugins");
}

TEST_F(FolderBrowser, OkChoosesTheSelectedFolderAndTheItemListGivesItsPath) {
  struct User final : platform::ui::InputSource {
    void onIdle() override {
      platform::ui::WindowSystem& windows = platform::ui::Windows();
      platform::ui::Window* browser = windows.find(windows.active());
      platform::ui::Window& tree = *windows.child(browser->handle(), 0x3741);
      platform::ui::ToggleTreeItem(windows, tree, 1);  // My Computer
      platform::ui::SelectTreeItem(windows, tree, 3);  // C:
      platform::ui::ClickControl(windows, *windows.child(browser->handle(), IDOK));
    }
  } user;
  windows_.setInput(&user);
  char name[MAX_PATH] = "";
  BROWSEINFOA info = {};
  info.pszDisplayName = name;
  info.lpszTitle = "Select Plugin Folder!";
  info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_DONTGOBELOWDOMAIN;
  LPITEMIDLIST list = SHBrowseForFolderA(&info);
  ASSERT_NE(list, nullptr);
  char path[MAX_PATH];
  EXPECT_TRUE(SHGetPathFromIDListA(list, path));
  EXPECT_STREQ(path, "C:\\");
  EXPECT_STREQ(name, "C:\\");
  CoTaskMemFree(list);
}

// A person at the keyboard: the arrows move and open, a letter finds a row,
// a drive with no disk says so, Enter chooses.
TEST_F(FolderBrowser, TheTreeGoesByTheKeyboard) {
  using platform::ui::Key;
  struct User final : platform::ui::InputSource {
    std::vector<std::function<void(platform::ui::Window&)>> steps;
    size_t next = 0;
    void onIdle() override {
      platform::ui::WindowSystem& windows = platform::ui::Windows();
      platform::ui::Window* active = windows.find(windows.active());
      if (next < steps.size()) {
        steps[next++](*active);
      } else {
        platform::shell::FolderBrowserOf(active)->cancel();
      }
    }
  } user;
  auto keys = [this](std::initializer_list<Key> pressed) {
    for (Key key : pressed) platform::ui::PressKey(windows_, key);
  };
  auto selected = [this](platform::ui::Window& browser) {
    const platform::ui::Window& shown = tree(browser);
    return shown.treeItems[size_t(shown.currentSelection)].text;
  };
  user.steps = {
      [&](platform::ui::Window& browser) {
        EXPECT_EQ(selected(browser), "Desktop");    // the tree has the focus
        keys({Key::Down, Key::Right, Key::Right});  // My Computer opened, then its first drive
        EXPECT_EQ(selected(browser), "Removable Disk (A:)");
        keys({Key::Down, Key::Right});  // C: opened
        EXPECT_EQ(rows(browser).size(), 8u);
        keys({Key::Right});
        EXPECT_EQ(selected(browser), "apps");
        platform::ui::TypeCharacter(windows_, 'n');
        keys({Key::Right, Key::Right});
        EXPECT_EQ(selected(browser), "Plugins");
        keys({Key::Left, Key::Left});  // Plugins has no box: to its parent, then closed
        EXPECT_EQ(selected(browser), "Netscape");
        EXPECT_EQ(rows(browser).size(), 8u);
        platform::ui::TypeCharacter(windows_, '-');  // a closed row: to its parent
        EXPECT_EQ(selected(browser), "Local Disk (C:)");
        keys({Key::Left});
        EXPECT_EQ(rows(browser).size(), 5u);
        keys({Key::End});
        EXPECT_EQ(selected(browser), "CD Drive (D:)");
        keys({Key::Up, Key::Up, Key::Right});  // A: has no disk: the shell says so
      },
      [&](platform::ui::Window& box) {
        EXPECT_EQ(windows_.child(box.handle(), platform::ui::kMessageTextId)->text,
                  "A:\\ is not accessible.\n\nThe device is not ready.");
        EXPECT_EQ(box.dialog->icon, platform::ui::MessageBoxIcon::Error);
        keys({Key::Enter});
      },
      [&](platform::ui::Window& browser) {
        EXPECT_EQ(rows(browser).size(), 5u);  // nothing opened under A:
        keys({Key::Enter});                   // OK is not for a drive with no disk
        keys({Key::Down, Key::Enter});
      },
  };
  windows_.setInput(&user);
  EXPECT_EQ(platform::shell::BrowseForFolder(windows_, nullptr, "Select Plugin Folder!"), "C:\\");
}

}  // namespace
