#include "platform/profile/profile_document.h"

#include <cstdint>
#include <cstring>

#include "platform/profile/code_page.h"

namespace platform::profile {
namespace {

char FoldCase(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

// A value enclosed in a matching pair of double or single quotes loses them.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// Adds each name once, skipping the empty one.
void AddName(std::vector<std::string>& names, std::string_view name) {
  if (!name.empty()) names.emplace_back(name);
}

// How many LFs the text holds.
size_t LineFeeds(std::string_view text) {
  size_t count = 0;
  for (const char *at = text.data(), *end = text.data() + text.size();
       (at = static_cast<const char*>(std::memchr(at, '\n', size_t(end - at)))); ++at) {
    ++count;
  }
  return count;
}

}  // namespace

std::string FoldedName(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) c = FoldCase(c);
  return folded;
}

bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  }
  return true;
}

std::string_view TrimLeadingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  return text;
}

std::string_view TrimTrailingBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::string_view TrimBlanks(std::string_view text) {
  return TrimTrailingBlanks(TrimLeadingBlanks(text));
}

bool NextTextLine(std::string_view text, size_t& at, TextLine& line) {
  if (at >= text.size()) return false;
  // The line ends at its first LF or CR, whichever comes first.
  const char* start = text.data() + at;
  size_t left = text.size() - at;
  const void* lineFeed = std::memchr(start, '\n', left);
  size_t length = lineFeed ? size_t(static_cast<const char*>(lineFeed) - start) : left;
  if (const void* carriage = std::memchr(start, '\r', length)) {
    length = size_t(static_cast<const char*>(carriage) - start);
  }
  if (length == left) {
    line = TextLine{text.substr(at), {}};
    at = text.size();
    return true;
  }
  size_t end = at + length;
  size_t endSize = (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
  line = TextLine{text.substr(at, length), text.substr(end, endSize)};
  at = end + endSize;
  return true;
}

std::vector<TextLine> SplitTextLines(std::string_view text) {
  std::vector<TextLine> lines;
  size_t at = 0;
  for (TextLine line; NextTextLine(text, at, line);) lines.push_back(line);
  return lines;
}

ProfileLine ReadProfileLine(std::string_view raw) {
  std::string_view line = TrimBlanks(raw);
  if (!line.empty() && line.front() == '[') {
    size_t close = line.find(']');
    if (close == std::string_view::npos) return {};  // not a header without its bracket
    return ProfileLine{ProfileLine::kHeader, TrimBlanks(line.substr(1, close - 1)), {}};
  }
  size_t equals = line.find('=');
  if (equals == std::string_view::npos) return {};
  return ProfileLine{ProfileLine::kKey, TrimBlanks(line.substr(0, equals)),
                     Unquote(TrimBlanks(line.substr(equals + 1)))};
}

size_t ProfileDocument::FoldedHash::operator()(std::string_view name) const {
  uint64_t hash = 14695981039346656037u;  // FNV-1a over the folded bytes
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(FoldCase(c))) * 1099511628211u;
  return size_t(hash);
}

bool ProfileDocument::FoldedEqual::operator()(std::string_view a, std::string_view b) const {
  return NamesEqual(a, b);
}

ProfileDocument ProfileDocument::parse(std::string text) {
  ProfileDocument document;
  // A file marked as UTF-8 is read in the program's code page.
  if (std::string_view(text).substr(0, kUtf8Mark.size()) == kUtf8Mark) {
    text = Utf8ToAnsi(std::string_view(text).substr(kUtf8Mark.size()));
  }
  document.text_ = std::make_unique<const std::string>(std::move(text));
  std::string_view own = *document.text_;
  // A key to a line at most: room for all of them at once.
  document.keys_.reserve(LineFeeds(own) + 1);
  document.addSection("");
  size_t at = 0;
  for (TextLine raw; NextTextLine(own, at, raw);) {
    ProfileLine line = ReadProfileLine(raw.body);
    if (line.kind == ProfileLine::kHeader) {
      document.addSection(line.name);
    } else if (line.kind == ProfileLine::kKey) {
      document.addKey(line.name, line.value);
    }
  }
  return document;
}

void ProfileDocument::addSection(std::string_view name) {
  sectionIndex_.emplace(name, sections_.size());  // the first of a name stays
  sections_.push_back(Section{name, keys_.size(), 0, {}, false});
}

void ProfileDocument::addKey(std::string_view name, std::string_view value) {
  keys_.push_back(Key{name, value});
  ++sections_.back().keyCount;
}

const ProfileDocument::Index& ProfileDocument::keyIndexOf(const Section& section) const {
  if (!section.indexed) {
    section.keyIndex.reserve(section.keyCount);
    const Key* keys = keysOf(section);
    for (size_t i = 0; i < section.keyCount; ++i) {
      section.keyIndex.emplace(keys[i].name, i);  // the first of a name stays
    }
    section.indexed = true;
  }
  return section.keyIndex;
}

const ProfileDocument::Section* ProfileDocument::findSection(std::string_view name) const {
  auto found = sectionIndex_.find(TrimBlanks(name));
  return found == sectionIndex_.end() ? nullptr : &sections_[found->second];
}

std::optional<std::string> ProfileDocument::value(std::string_view section,
                                                  std::string_view key) const {
  const Section* found = findSection(section);
  if (!found) return std::nullopt;
  const Index& keys = keyIndexOf(*found);
  auto entry = keys.find(TrimBlanks(key));
  if (entry == keys.end()) return std::nullopt;
  return std::string(keysOf(*found)[entry->second].value);
}

bool ProfileDocument::hasSection(std::string_view section) const {
  return findSection(section) != nullptr;
}

std::vector<std::string> ProfileDocument::sectionNames() const {
  std::vector<std::string> names;
  for (size_t i = 1; i < sections_.size(); ++i) AddName(names, sections_[i].name);
  return names;
}

std::vector<std::string> ProfileDocument::keyNames(std::string_view section) const {
  std::vector<std::string> names;
  if (const Section* found = findSection(section)) {
    const Key* keys = keysOf(*found);
    for (size_t i = 0; i < found->keyCount; ++i) AddName(names, keys[i].name);
  }
  return names;
}

}  // namespace platform::profile
