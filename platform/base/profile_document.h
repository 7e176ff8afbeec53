// The text of an initialization file, parsed the way the profile-string
// functions read it: sections and keys without regard to case, white space
// around names and values dropped, matching quotes removed, the first section
// and the first key of a name winning, CR LF, LF and CR line ends alike.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::base {

class ProfileDocument {
 public:
  // The document keeps the text, which it takes over.
  static ProfileDocument parse(std::string text);

  // The value of the key in the first section of that name, or nothing.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  bool hasSection(std::string_view section) const;
  // The names of the sections that came from a header line, and the key names of the first
  // section of a name, in file order, a name that comes again listed again; an empty name is
  // left out (it could not be told from the end of a zero-separated list).
  std::vector<std::string> sectionNames() const;
  std::vector<std::string> keyNames(std::string_view section) const;

 private:
  // Names and values point into the document's own copy of the text.
  struct Key {
    std::string_view name;
    std::string_view value;
  };
  // Names are indexed with their letters folded, each to the first of its name,
  // so that a lookup costs the same in a file of ten thousand sections.
  struct FoldedHash {
    size_t operator()(std::string_view name) const;
  };
  struct FoldedEqual {
    bool operator()(std::string_view a, std::string_view b) const;
  };
  using Index = std::unordered_map<std::string_view, size_t, FoldedHash, FoldedEqual>;
  // A section's lines are read into keys, and indexed, when it is first looked
  // into: a large file of which a few sections are read costs little more than
  // finding its header lines.
  struct Section {
    std::string_view name;
    std::string_view body;  // the lines after its header, up to the next header
    mutable std::vector<Key> keys;
    mutable Index keyIndex;
    mutable bool read = false;
  };
  const Section* findSection(std::string_view name) const;
  const std::vector<Key>& keysOf(const Section& section) const;
  const Index& keyIndexOf(const Section& section) const;
  void addSection(std::string_view name, size_t bodyStart);
  void endSection(size_t bodyEnd);

  // Held apart so that the views into it stay valid when the document moves.
  std::unique_ptr<const std::string> text_;
  std::vector<Section> sections_;  // the lines before any header form a section named ""
  Index sectionIndex_;
};

// One line of text and the line end after it (empty on a last line without one).
struct TextLine {
  std::string_view body;
  std::string_view end;
};
// Splits at CR LF, LF or a lone CR; a final line without an end counts too.
std::vector<TextLine> SplitTextLines(std::string_view text);
// The line that starts at `at`, which moves past it; at the end, false.
bool NextTextLine(std::string_view text, size_t& at, TextLine& line);

// What one line (without its end) is to the reader.
struct ProfileLine {
  enum Kind { kOther, kHeader, kKey };
  Kind kind = kOther;
  std::string_view name;   // the section's or key's name, trimmed
  std::string_view value;  // a key's value, trimmed and unquoted
};
ProfileLine ReadProfileLine(std::string_view line);
// The section's name if the line is a header; most lines are told apart at one look.
std::optional<std::string_view> HeaderName(std::string_view line);

}  // namespace platform::base
