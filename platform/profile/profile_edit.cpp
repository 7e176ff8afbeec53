#include "platform/profile/profile_edit.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/code_page.h"
#include "platform/base/profile_document.h"
#include "platform/base/text.h"

namespace platform::profile {
namespace {

using base::AnsiToUtf8;
using base::HeaderName;
using base::kUtf8Mark;
using base::NamesEqual;
using base::ProfileLine;
using base::ReadProfileLine;
using base::SplitTextLines;
using base::TextLine;
using base::TrimBlanks;
using base::TrimLeadingBlanks;
using base::Utf8ToAnsi;

// The lines [begin, end) of one section, its header first; the keys before any header form
// a section named "" with no header line.
struct SectionLines {
  std::string_view name;
  size_t begin;
  size_t end;
};

// The text cut into lines and sections, as the reader sees it.
class LaidOutText {
 public:
  explicit LaidOutText(std::string_view text) : text_(text) {
    std::string_view body = text;
    utf8_ = body.substr(0, kUtf8Mark.size()) == kUtf8Mark;
    if (utf8_) body.remove_prefix(kUtf8Mark.size());
    bodyStart_ = text.size() - body.size();
    lines_ = SplitTextLines(body);
    sections_.push_back(SectionLines{"", 0, 0});
    for (size_t i = 0; i < lines_.size(); ++i) {
      if (auto name = HeaderName(lines_[i].body)) sections_.push_back(SectionLines{*name, i, i});
      sections_.back().end = i + 1;
    }
  }

  const std::vector<TextLine>& lines() const { return lines_; }
  const std::vector<SectionLines>& sections() const { return sections_; }

  // A name of the file as the reader sees it, in the code page.
  std::string read(std::string_view name) const {
    return utf8_ ? Utf8ToAnsi(name) : std::string(name);
  }
  // Text of the program's as the file keeps it.
  std::string written(std::string_view text) const {
    return utf8_ ? AnsiToUtf8(text) : std::string(text);
  }

  const SectionLines* findSection(std::string_view name) const {
    name = TrimBlanks(name);
    for (const SectionLines& section : sections_) {
      if (isNamed(section.name, name)) return &section;
    }
    return nullptr;
  }

  std::optional<size_t> findKey(const SectionLines& section, std::string_view key) const {
    key = TrimBlanks(key);
    for (size_t i = section.begin; i < section.end; ++i) {
      ProfileLine line = ReadProfileLine(lines_[i].body);
      if (line.kind == ProfileLine::kKey && isNamed(line.name, key)) return i;
    }
    return std::nullopt;
  }

  // Whether a name of the file reads as `name`.
  bool isNamed(std::string_view inFile, std::string_view name) const {
    return utf8_ ? NamesEqual(Utf8ToAnsi(inFile), name) : NamesEqual(inFile, name);
  }

  // Where line i starts, where its body ends and where its line end ends, in the whole text;
  // the line after the last starts at the end of the text.
  size_t start(size_t i) const {
    return i < lines_.size() ? size_t(lines_[i].body.data() - text_.data()) : text_.size();
  }
  size_t bodyEnd(size_t i) const { return start(i) + lines_[i].body.size(); }
  size_t finish(size_t i) const { return bodyEnd(i) + lines_[i].end.size(); }
  size_t bodyStart() const { return bodyStart_; }

  // The first line end in the text, CR LF when there is none.
  std::string_view lineEnd() const {
    for (const TextLine& line : lines_) {
      if (!line.end.empty()) return line.end;
    }
    return "\r\n";
  }

 private:
  std::string_view text_;
  bool utf8_ = false;
  size_t bodyStart_ = 0;
  std::vector<TextLine> lines_;
  std::vector<SectionLines> sections_;
};

std::string Splice(std::string_view text, size_t from, size_t to, std::string_view with) {
  std::string result(text.substr(0, from));
  result.append(with).append(text.substr(to));
  return result;
}

std::string KeyLine(std::string_view key, std::string_view value) {
  std::string line(TrimLeadingBlanks(key));
  line.append("=").append(TrimLeadingBlanks(value));
  return line;
}

// Rewrites line i as the key's name as the file has it, '=' and the value, unless the line
// already reads as that value.
std::string ReplaceKey(const std::string& text, const LaidOutText& laid, size_t i,
                       std::string_view value) {
  ProfileLine old = ReadProfileLine(laid.lines()[i].body);
  std::string line = KeyLine(old.name, laid.written(value));
  if (ReadProfileLine(line).value == old.value) return text;
  return Splice(text, laid.start(i), laid.bodyEnd(i), line);
}

// Adds the key's line after the section's last non-blank line.
std::string InsertKey(const std::string& text, const LaidOutText& laid, const SectionLines& section,
                      std::string_view key, std::string_view value) {
  std::string line = KeyLine(laid.written(key), laid.written(value));
  line.append(laid.lineEnd());
  for (size_t i = section.end; i-- > section.begin;) {
    if (TrimBlanks(laid.lines()[i].body).empty()) continue;
    if (laid.lines()[i].end.empty()) line.insert(0, laid.lineEnd());
    return Splice(text, laid.finish(i), laid.finish(i), line);
  }
  // Only the section of the keys before any header can have no non-blank line.
  return Splice(text, laid.start(section.begin), laid.start(section.begin), line);
}

std::string AppendSection(const std::string& text, const LaidOutText& laid,
                          std::string_view section, std::string_view key, std::string_view value) {
  std::string_view lineEnd = laid.lineEnd();
  std::string result = text;
  if (result.size() > laid.bodyStart() && result.back() != '\r' && result.back() != '\n') {
    result.append(lineEnd);
  }
  result.append("[").append(laid.written(TrimLeadingBlanks(section))).append("]").append(lineEnd);
  result.append(KeyLine(laid.written(key), laid.written(value))).append(lineEnd);
  return result;
}

// An unmarked file that a change would leave starting with the mark's bytes
// would be read as UTF-8 from then on: a line end before them keeps it as it
// was read.
std::string KeepReadingAsBefore(const std::string& before, std::string after,
                                const LaidOutText& laid) {
  auto marked = [](const std::string& text) {
    return text.compare(0, kUtf8Mark.size(), kUtf8Mark) == 0;
  };
  if (!marked(before) && marked(after)) after.insert(0, laid.lineEnd());
  return after;
}

}  // namespace

std::string WriteKey(const std::string& text, const std::string& section, const std::string& key,
                     const std::string& value) {
  LaidOutText laid(text);
  const SectionLines* found = laid.findSection(section);
  if (!found) return AppendSection(text, laid, section, key, value);
  if (auto line = laid.findKey(*found, key)) return ReplaceKey(text, laid, *line, value);
  return InsertKey(text, laid, *found, key, value);
}

std::string DeleteKey(const std::string& text, const std::string& section, const std::string& key) {
  LaidOutText laid(text);
  const SectionLines* found = laid.findSection(section);
  if (!found) return text;
  auto line = laid.findKey(*found, key);
  if (!line) return text;
  return KeepReadingAsBefore(text, Splice(text, laid.start(*line), laid.finish(*line), ""), laid);
}

std::string DeleteSection(const std::string& text, const std::string& section) {
  LaidOutText laid(text);
  std::string_view name = TrimBlanks(section);
  std::string result;
  size_t kept = 0;  // the text before this has been copied or dropped
  for (const SectionLines& lines : laid.sections()) {
    if (lines.begin == lines.end || !NamesEqual(laid.read(lines.name), name)) continue;
    result.append(text, kept, laid.start(lines.begin) - kept);
    kept = laid.finish(lines.end - 1);
  }
  result.append(text, kept, std::string::npos);
  return KeepReadingAsBefore(text, result, laid);
}

}  // namespace platform::profile
