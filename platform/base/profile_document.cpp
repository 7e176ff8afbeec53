#include "platform/base/profile_document.h"

#include <cstdint>
#include <cstring>

#include "platform/base/code_page.h"
#include "platform/base/text.h"

namespace platform::base {
namespace {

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

}  // namespace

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
  lines.reserve(text.size() / 16);  // room for lines of the usual length at once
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

std::optional<std::string_view> HeaderName(std::string_view line) {
  std::string_view start = TrimLeadingBlanks(line);
  if (start.empty() || start.front() != '[') return std::nullopt;  // most lines: one look
  ProfileLine read = ReadProfileLine(line);
  if (read.kind != ProfileLine::kHeader) return std::nullopt;
  return read.name;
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
  document.addSection("", 0);
  // Only a line whose first character but blanks is '[' can be a header: the
  // text is searched for '[', and a line is read only where one starts it.
  for (size_t from = 0; from < own.size();) {
    const void* found = std::memchr(own.data() + from, '[', own.size() - from);
    if (!found) break;
    size_t bracket = size_t(static_cast<const char*>(found) - own.data());
    size_t lineStart = bracket;
    while (lineStart > 0 && IsBlank(own[lineStart - 1])) --lineStart;
    from = bracket + 1;
    if (lineStart > 0 && own[lineStart - 1] != '\n' && own[lineStart - 1] != '\r') continue;
    TextLine raw;
    size_t next = lineStart;
    NextTextLine(own, next, raw);
    from = next;
    if (auto name = HeaderName(raw.body)) {
      document.endSection(lineStart);
      document.addSection(*name, next);
    }
  }
  document.endSection(own.size());
  return document;
}

void ProfileDocument::addSection(std::string_view name, size_t bodyStart) {
  sectionIndex_.emplace(name, sections_.size());  // the first of a name stays
  sections_.push_back(Section{name, std::string_view(*text_).substr(bodyStart), {}, {}, false});
}

void ProfileDocument::endSection(size_t bodyEnd) {
  Section& last = sections_.back();
  last.body = last.body.substr(0, bodyEnd - size_t(last.body.data() - text_->data()));
}

const std::vector<ProfileDocument::Key>& ProfileDocument::keysOf(const Section& section) const {
  if (!section.read) {
    size_t at = 0;
    for (TextLine raw; NextTextLine(section.body, at, raw);) {
      ProfileLine line = ReadProfileLine(raw.body);
      if (line.kind == ProfileLine::kKey) section.keys.push_back(Key{line.name, line.value});
    }
    section.keyIndex.reserve(section.keys.size());
    for (size_t i = 0; i < section.keys.size(); ++i) {
      section.keyIndex.emplace(section.keys[i].name, i);  // the first of a name stays
    }
    section.read = true;
  }
  return section.keys;
}

const ProfileDocument::Index& ProfileDocument::keyIndexOf(const Section& section) const {
  keysOf(section);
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
  return std::string(found->keys[entry->second].value);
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
    for (const Key& key : keysOf(*found)) AddName(names, key.name);
  }
  return names;
}

}  // namespace platform::base
