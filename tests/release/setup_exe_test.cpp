// The release's Setup.EXE as Windows reads it: a version resource with the
// project's version and names, a manifest that asks for an administrator on
// the systems the program runs on and keeps the classic look, and no debug
// information left. Skipped where scripts/build-windows.sh has not run.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <sstream>

#include "tests/release/hidden_dialog.h"
#include "tests/release/pe_image.h"
#include "tests/release/version_info.h"

namespace {

using release::PeImage;

constexpr uint16_t kRtVersion = 16;
constexpr uint16_t kRtManifest = 24;
constexpr uint16_t kProcessManifestId = 1;  // CREATEPROCESS_MANIFEST_RESOURCE_ID

// The project's version as the four numbers of a version resource.
std::array<uint16_t, 4> ProjectVersion() {
  std::array<uint16_t, 4> numbers{};
  std::istringstream text(RELEASE_VERSION);
  std::string part;
  for (size_t index = 0; index < numbers.size() && std::getline(text, part, '.'); ++index) {
    numbers[index] = uint16_t(std::stoi(part));
  }
  return numbers;
}

// The attributes of every element named `element` in the XML text.
std::vector<std::map<std::string, std::string>> Elements(const std::string& xml,
                                                         const std::string& element) {
  std::vector<std::map<std::string, std::string>> found;
  const std::regex tag("<" + element + R"(\b([^>]*)>)");
  const std::regex attribute(R"re(([\w:]+)\s*=\s*"([^"]*)")re");
  for (std::sregex_iterator it(xml.begin(), xml.end(), tag), end; it != end; ++it) {
    std::map<std::string, std::string> attributes;
    const std::string inside = (*it)[1];
    for (std::sregex_iterator at(inside.begin(), inside.end(), attribute); at != end; ++at) {
      attributes[(*at)[1]] = (*at)[2];
    }
    found.push_back(attributes);
  }
  return found;
}

class SetupExe : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::filesystem::exists(RELEASE_SETUP_EXE)) {
      GTEST_SKIP() << RELEASE_SETUP_EXE " is not there: scripts/build-windows.sh makes it";
    }
    std::string error;
    image_ = PeImage::Read(RELEASE_SETUP_EXE, &error);
    ASSERT_TRUE(image_) << RELEASE_SETUP_EXE ": " << error;
  }

  std::string manifest() const {
    std::optional<std::string> text = image_->resource(kRtManifest, kProcessManifestId);
    EXPECT_TRUE(text) << "no manifest resource 1 of type RT_MANIFEST";
    return text.value_or("");
  }

  std::optional<PeImage> image_;
};

TEST_F(SetupExe, VersionResourceHoldsTheProjectVersionAndNames) {
  std::optional<std::string> bytes = image_->resource(kRtVersion, 1);
  ASSERT_TRUE(bytes) << "no version resource 1 of type RT_VERSION";
  std::optional<release::VersionInfo> info = release::ParseVersionInfo(*bytes);
  ASSERT_TRUE(info) << "the version resource cannot be read";
  EXPECT_EQ(info->fileVersion, ProjectVersion());
  EXPECT_EQ(info->productVersion, ProjectVersion());
  EXPECT_EQ(info->stringTable, "040904B0");  // English (United States), Unicode
  const std::map<std::string, std::string> expected = {
      {"ProductName", RELEASE_PRODUCT_NAME}, {"FileDescription", RELEASE_FILE_DESCRIPTION},
      {"ProductVersion", RELEASE_VERSION},   {"FileVersion", RELEASE_VERSION},
      {"LegalCopyright", RELEASE_COPYRIGHT}, {"OriginalFilename", "Setup.EXE"},
      {"CompanyName", RELEASE_COMPANY_NAME}, {"InternalName", "Setup"},
  };
  for (const auto& [key, value] : expected) {
    EXPECT_EQ(info->strings[key], value) << "version string " << key;
  }
}

TEST_F(SetupExe, ManifestAsksForAnAdministratorOnTheSystemsItRunsOn) {
  const std::string xml = manifest();
  std::vector<std::map<std::string, std::string>> levels = Elements(xml, "requestedExecutionLevel");
  ASSERT_EQ(levels.size(), 1u) << xml;
  EXPECT_EQ(levels[0]["level"], "requireAdministrator");
  EXPECT_EQ(levels[0]["uiAccess"], "false");

  const std::map<std::string, std::string> systems = {
      {"{e2011457-1546-43c5-a5fe-008deee3d3f0}", "Windows Vista"},
      {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "Windows 7"},
      {"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "Windows 8"},
      {"{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "Windows 8.1"},
      {"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}", "Windows 10 and 11"},
  };
  std::set<std::string> listed;
  for (auto& supported : Elements(xml, "supportedOS")) listed.insert(supported["Id"]);
  for (const auto& [id, system] : systems) {
    EXPECT_EQ(listed.count(id), 1u) << system << " (" << id << ") is not a supportedOS";
  }
  EXPECT_EQ(listed.size(), systems.size()) << xml;
}

// Common Controls 6 would draw the dialogs with visual styles, and a DPI
// aware program would have to scale them itself.
TEST_F(SetupExe, ManifestKeepsTheClassicLook) {
  const std::string xml = manifest();
  for (const char* absent :
       {"Microsoft.Windows.Common-Controls", "dependentAssembly", "dpiAware", "dpiAwareness"}) {
    EXPECT_EQ(xml.find(absent), std::string::npos) << absent << " in\n" << xml;
  }
}

// A copy with a template hidden, as the tests under wine make one for a
// template that cannot be made: the template is no longer there by its name,
// the others are, and the names stay in the order the loader searches them.
TEST_F(SetupExe, AHiddenDialogIsNoLongerFoundByItsName) {
  constexpr uint16_t kRtDialog = 5;
  std::vector<std::string> names = image_->resourceNames(kRtDialog);
  ASSERT_EQ(std::count(names.begin(), names.end(), "INSTALLFILES"), 1)
      << testing::PrintToString(names);
  std::filesystem::path copy = std::filesystem::path(testing::TempDir()) / "hidden-dialog.exe";
  std::string error;
  ASSERT_TRUE(release::HideDialogs(RELEASE_SETUP_EXE, copy, {"InstallFiles"}, &error)) << error;
  std::optional<PeImage> hidden = PeImage::Read(copy, &error);
  ASSERT_TRUE(hidden) << error;
  std::vector<std::string> expected = names;
  std::replace(expected.begin(), expected.end(), std::string("INSTALLFILES"),
               release::HiddenName("InstallFiles"));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(hidden->resourceNames(kRtDialog), expected);
  EXPECT_FALSE(release::HideDialogs(RELEASE_SETUP_EXE, copy, {"NoSuchDialog"}, &error));
  std::filesystem::remove(copy);
}

TEST_F(SetupExe, NoDebugInformationIsLeft) {
  for (const release::PeSection& section : image_->sections()) {
    EXPECT_NE(section.name.rfind(".debug", 0), 0u) << "section " << section.name;
  }
  EXPECT_EQ(image_->symbolTableOffset(), 0u) << "the symbol table is still there";
}

}  // namespace
