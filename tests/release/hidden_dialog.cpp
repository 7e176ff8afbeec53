#include "tests/release/hidden_dialog.h"

#include <cctype>

#include "tests/release/pe_image.h"

namespace release {
namespace {

constexpr uint16_t kRtDialog = 5;

std::string UpperCase(std::string text) {
  for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string HiddenName(const std::string& templateName) {
  std::string name = UpperCase(templateName);
  if (!name.empty()) name[0] = '~';
  return name;
}

bool HideDialogs(const std::filesystem::path& program, const std::filesystem::path& copy,
                 const std::vector<std::string>& templateNames, std::string* error) {
  std::optional<PeImage> image = PeImage::Read(program, error);
  if (!image) return false;
  // Resource compilers store names in capitals; the loader compares so.
  for (const std::string& name : templateNames) {
    if (!image->renameResource(kRtDialog, UpperCase(name), HiddenName(name), error)) return false;
  }
  return image->write(copy, error);
}

}  // namespace release
