#include "tools/medium/manifest_layout.h"

#include "platform/base/profile_document.h"
#include "platform/base/text.h"

namespace medium {

using platform::base::NamesEqual;

ManifestLayout ManifestLayout::Scan(std::string_view text) {
  ManifestLayout layout;
  layout.sections_.push_back(SectionLines{});
  size_t at = 0, number = 0;
  for (platform::base::TextLine raw; platform::base::NextTextLine(text, at, raw);) {
    ++number;
    platform::base::ProfileLine line = platform::base::ReadProfileLine(raw.body);
    std::string_view trimmed = platform::base::TrimBlanks(raw.body);
    if (line.kind == platform::base::ProfileLine::kHeader) {
      layout.sections_.push_back(SectionLines{std::string(line.name), number, {}});
    } else if (line.kind == platform::base::ProfileLine::kKey && trimmed.front() != ';') {
      layout.sections_.back().keys.push_back(KeyLine{std::string(line.name), number});
    } else if (!trimmed.empty() && trimmed.front() != ';') {
      layout.strayLines_.push_back(number);
    }
  }
  return layout;
}

const SectionLines* ManifestLayout::section(std::string_view name) const {
  for (size_t i = 1; i < sections_.size(); ++i) {
    if (NamesEqual(sections_[i].name, platform::base::TrimBlanks(name))) return &sections_[i];
  }
  return nullptr;
}

size_t ManifestLayout::lineOf(std::string_view sectionName, std::string_view key) const {
  const SectionLines* found = section(sectionName);
  if (!found) return 0;
  for (const KeyLine& line : found->keys) {
    if (!key.empty() && NamesEqual(line.name, key)) return line.line;
  }
  return found->line;
}

}  // namespace medium
