// Where each section header and key line of a manifest stands, read line by
// line with the same line reader as the profile functions, so that a fault
// can be told with its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace medium {

struct KeyLine {
  std::string name;
  size_t line = 0;  // from 1
};

struct SectionLines {
  std::string name;  // "" for the lines before the first header
  size_t line = 0;   // the header's; 0 for those lines
  std::vector<KeyLine> keys;
};

class ManifestLayout {
 public:
  // `text` as the profile functions read it (a UTF-8 file already in the code page).
  static ManifestLayout Scan(std::string_view text);

  // Every section in file order, one that comes again listed again.
  const std::vector<SectionLines>& sections() const { return sections_; }
  // Lines that are neither a header nor a key, nor blank, nor a ';' comment.
  const std::vector<size_t>& strayLines() const { return strayLines_; }
  // The first section of the name, as the profile functions find it; null when there is none.
  const SectionLines* section(std::string_view name) const;
  // The line of the key in that section, or of the section's header when the
  // key is not there; 0 when the section is not there either.
  size_t lineOf(std::string_view section, std::string_view key = {}) const;

 private:
  std::vector<SectionLines> sections_;
  std::vector<size_t> strayLines_;
};

}  // namespace medium
