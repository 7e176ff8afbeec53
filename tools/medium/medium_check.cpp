#include "tools/medium/medium_check.h"

#include <algorithm>
#include <set>

#include "platform/base/code_page.h"
#include "platform/base/profile_document.h"
#include "platform/base/text.h"
#include "tools/file_text.h"
#include "tools/medium/manifest_layout.h"
#include "tools/medium/medium_files.h"

namespace medium {
namespace {

namespace stdfs = std::filesystem;
using platform::base::FoldedName;

constexpr size_t kValueLength = 259;  // the most a manifest value holds
constexpr int kOfferedLanguages = 88;
constexpr int kMaxFonts = 10;
constexpr int kMaxAdditionalFiles = 20;
constexpr size_t kReadmeBytes = 100000;
constexpr size_t kPathLength = 259;

// The text as the profile functions read it: a UTF-8 file in the code page.
std::string AsRead(std::string text) {
  std::string_view mark = platform::base::kUtf8Mark;
  if (std::string_view(text).substr(0, mark.size()) != mark) return text;
  return platform::base::Utf8ToAnsi(std::string_view(text).substr(mark.size()));
}

std::string Numbered(const char* prefix, int number, const char* suffix = "") {
  return prefix + std::to_string(number) + suffix;
}

// The number of a key "PREFIXnSUFFIX" (n decimal, from 1, without leading
// zeros), or 0 when the key is not of that form.
int NumberOf(const std::string& key, const std::string& prefix, const std::string& suffix) {
  std::string folded = FoldedName(key), head = FoldedName(prefix), tail = FoldedName(suffix);
  if (folded.size() <= head.size() + tail.size() || folded.compare(0, head.size(), head) != 0 ||
      folded.compare(folded.size() - tail.size(), tail.size(), tail) != 0) {
    return 0;
  }
  std::string digits = folded.substr(head.size(), folded.size() - head.size() - tail.size());
  if (digits[0] == '0' || digits.size() > 6) return 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return 0;
  }
  return std::stoi(digits);
}

// One walk over the manifest in the order the program reads it.
class Checker {
 public:
  Checker(const stdfs::path& folder, const stdfs::path& manifest, const std::string& text)
      : folder_(folder),
        manifest_(manifest.string()),
        document_(platform::base::ProfileDocument::parse(text)),
        layout_(ManifestLayout::Scan(AsRead(text))) {}

  MediumReport run();

 private:
  std::string value(const std::string& section, const std::string& key);
  bool present(const std::string& section, const std::string& key, std::string& text) {
    text = value(section, key);
    return !text.empty();
  }
  void fault(const std::string& section, const std::string& key, const std::string& text);
  // A fault `ifLineClear` is left out where the line has one already: what
  // is never read because a list ended is said once, with its cause.
  void faultAt(size_t line, const std::string& where, const std::string& text,
               bool ifLineClear = false);

  void languages();
  void language(int number, const std::string& section);
  void fonts(const std::string& section, const std::string& when);
  void copyPair(const std::string& section, const std::string& destinationKey,
                const std::string& sourceKey, const std::string& folder, const std::string& when);
  void copy(const std::string& section, const std::string& key, const std::string& source,
            const std::string& destination, const std::string& folder, const std::string& when);
  bool onMedium(const std::string& section, const std::string& key, const std::string& name);
  void plugin(const char* sourceKey, const char* destinationKey, const char* browser);
  void additionalFiles();
  void readme();
  void listEnds(const std::string& section, const char* prefix,
                const std::vector<const char*>& suffixes, int first, const std::string& why);
  void unreadNames();
  void unreadKeys(const SectionLines& section);
  bool namedByAFont(const std::string& key) const;

  stdfs::path folder_;
  std::string manifest_;
  platform::base::ProfileDocument document_;
  ManifestLayout layout_;
  MediumReport report_;
  std::set<std::string> read_;        // "section\nkey", folded
  std::set<std::string> lookedInto_;  // sections, folded
  std::set<size_t> linesWithFaults_;
};

std::string Checker::value(const std::string& section, const std::string& key) {
  read_.insert(FoldedName(platform::base::TrimBlanks(section)) + "\n" + FoldedName(key));
  lookedInto_.insert(FoldedName(platform::base::TrimBlanks(section)));
  std::string text = document_.value(section, key).value_or("");
  if (text.size() > kValueLength) {
    fault(section, key,
          "is " + std::to_string(text.size()) + " characters long: the program reads its first " +
              std::to_string(kValueLength));
    text.resize(kValueLength);
  }
  return text;
}

void Checker::fault(const std::string& section, const std::string& key, const std::string& text) {
  faultAt(layout_.lineOf(section, key), "[" + section + "]" + (key.empty() ? "" : " " + key), text);
}

void Checker::faultAt(size_t line, const std::string& where, const std::string& text,
                      bool ifLineClear) {
  if (ifLineClear && linesWithFaults_.count(line)) return;
  for (const Fault& said : report_.faults) {
    if (said.line == line && said.where == where && said.text == text) return;
  }
  linesWithFaults_.insert(line);
  report_.faults.push_back(Fault{manifest_, line, where, text});
}

MediumReport Checker::run() {
  languages();
  plugin("IECOMP", "IE", "Internet Explorer");
  plugin("NPCOMP", "NP", "Netscape Navigator");
  copyPair("TOOLS", "TOOLEXE", "TOOLEXECOMP", kDataDir, "always");
  copyPair("TOOLS", "TOOLLNK", "TOOLLNKCOMP", kGroupDir, "always");
  additionalFiles();
  readme();
  unreadNames();
  std::stable_sort(report_.faults.begin(), report_.faults.end(),
                   [](const Fault& a, const Fault& b) { return a.line < b.line; });
  return report_;
}

// LANGUAGE1, LANGUAGE2, ... up to the first missing or empty one; the page
// offers the first 88.
void Checker::languages() {
  int count = 0;
  std::string section;
  while (present("LANGLIST", Numbered("LANGUAGE", count + 1), section)) {
    if (++count <= kOfferedLanguages) language(count, section);
  }
  if (count == 0) {
    fault("LANGLIST", "LANGUAGE1", "is missing: the language page offers no language");
  }
  listEnds("LANGLIST", "LANGUAGE", {""}, count + 2,
           "is never read: the list ends at " + Numbered("LANGUAGE", count + 1) +
               ", which is missing or empty");
  listEnds("LANGLIST", "LANGUAGE", {""}, kOfferedLanguages + 1,
           "is never offered: the language page offers at most 88 languages");
}

void Checker::language(int number, const std::string& section) {
  std::string key = Numbered("LANGUAGE", number), label;
  if (!document_.hasSection(section)) {
    fault("LANGLIST", key,
          "names [" + section +
              "], which the manifest does not have: its check box has no label, and ticking it "
              "installs nothing");
    report_.languages.push_back("");
    return;
  }
  lookedInto_.insert(FoldedName(platform::base::TrimBlanks(section)));
  if (!present(section, "DISPLAYNAME", label)) {
    fault(section, "", "has no DISPLAYNAME: its check box on the language page has no label");
  }
  report_.languages.push_back(label);
  std::string when = "when " + (label.empty() ? "[" + section + "]" : label) + " is ticked";
  copyPair(section, "MAP", "MAPCOMP", kDataDir, when);
  copyPair(section, "RC", "RCCOMP", kDataDir, when);
  fonts(section, when);
}

// FONT1 ... FONT10 up to the first missing one; each names a pair of FONTS,
// and one FONTS does not have is passed over.
void Checker::fonts(const std::string& section, const std::string& when) {
  int j = 1;
  for (std::string font; j <= kMaxFonts && present(section, Numbered("FONT", j), font); ++j) {
    std::string name;
    if (!present("FONTS", font, name)) {
      fault(section, Numbered("FONT", j),
            "names " + font + ", which [FONTS] does not have: that font is not installed");
      continue;
    }
    copy("FONTS", font, value("FONTS", font + "COMP"), name, kFontsDir, when);
  }
  if (j <= kMaxFonts) {
    listEnds(
        section, "FONT", {""}, j + 1,
        "is never read: the fonts end at " + Numbered("FONT", j) + ", which is missing or empty");
  }
  listEnds(section, "FONT", {""}, kMaxFonts + 1, "is never read: a language has at most 10 fonts");
}

// A copy runs when its destination-name key is present.
void Checker::copyPair(const std::string& section, const std::string& destinationKey,
                       const std::string& sourceKey, const std::string& folder,
                       const std::string& when) {
  std::string name, source;
  if (present(section, destinationKey, name)) {
    copy(section, destinationKey, value(section, sourceKey), name, folder, when);
  } else if (present(section, sourceKey, source)) {
    fault(section, sourceKey,
          "names a file on the medium, but " + destinationKey +
              " is missing or empty: the file is never copied");
  }
}

// The source's key is the destination's with COMP after it.
void Checker::copy(const std::string& section, const std::string& key, const std::string& source,
                   const std::string& destination, const std::string& folder,
                   const std::string& when) {
  std::string sourceKey = key + "COMP";
  std::string nameFault = DestinationNameFault(destination);
  if (!nameFault.empty()) fault(section, key, destination + " " + nameFault);
  if (folder == kDataDir && std::string(kDataDir).size() + 1 + destination.size() > kPathLength) {
    fault(section, key, "makes a destination longer than 259 characters: the copy is not made");
  }
  if (source.empty()) {
    fault(section, key, "has no " + sourceKey + ": the copy finds no file and fails");
  } else {
    onMedium(section, sourceKey, source);
  }
  report_.copies.push_back(Copy{when, source, folder + "\\" + destination});
}

bool Checker::onMedium(const std::string& section, const std::string& key,
                       const std::string& name) {
  std::string why;
  if (!FindOnMedium(folder_, name, why).empty()) return true;
  fault(section, key, "names " + name + ", but " + why + ": the copy fails");
  return false;
}

// The program copies a chosen browser's plug-in without looking at its keys.
void Checker::plugin(const char* sourceKey, const char* destinationKey, const char* browser) {
  std::string source = value("DLLS", sourceKey), name;
  if (!present("DLLS", destinationKey, name)) {
    fault("DLLS", destinationKey,
          std::string("is missing or empty: the ") + browser + " plug-in cannot be installed");
    return;
  }
  copy("DLLS", destinationKey, source, name, kPluginDir,
       std::string("when ") + browser + " is chosen");
}

// FILEn and FILEnCOMP, n = 1 ... 20, up to the first pair with a missing key.
void Checker::additionalFiles() {
  int n = 1;
  for (std::string name, source;
       n <= kMaxAdditionalFiles && present("ADDITIONALFILES", Numbered("FILE", n), name) &&
       present("ADDITIONALFILES", Numbered("FILE", n, "COMP"), source);
       ++n) {
    copy("ADDITIONALFILES", Numbered("FILE", n), source, name, kDataDir, "always");
  }
  std::string name, source;
  bool file = n <= kMaxAdditionalFiles && present("ADDITIONALFILES", Numbered("FILE", n), name);
  bool comp =
      n <= kMaxAdditionalFiles && present("ADDITIONALFILES", Numbered("FILE", n, "COMP"), source);
  if (file != comp) {
    std::string given = Numbered("FILE", n, file ? "" : "COMP");
    fault("ADDITIONALFILES", given,
          "has no " + Numbered("FILE", n, file ? "COMP" : "") +
              ": the additional files end before it, and it is never copied");
  }
  if (n <= kMaxAdditionalFiles) {
    listEnds("ADDITIONALFILES", "FILE", {"", "COMP"}, n + 1,
             "is never read: the additional files end at " + Numbered("FILE", n) + " and " +
                 Numbered("FILE", n, "COMP") + ", a pair with a key missing or empty");
  }
  listEnds("ADDITIONALFILES", "FILE", {"", "COMP"}, kMaxAdditionalFiles + 1,
           "is never read: at most 20 additional files are copied");
}

// The readme is the medium's file named by FILE1, shown from the medium.
void Checker::readme() {
  std::string name, why;
  if (!present("ADDITIONALFILES", "FILE1", name)) {
    fault("ADDITIONALFILES", "FILE1",
          "is missing: the medium has no readme, and the readme page at the end is empty");
    return;
  }
  stdfs::path file = FindOnMedium(folder_, name, why);
  if (file.empty()) {
    fault("ADDITIONALFILES", "FILE1",
          "names the readme " + name + ", but " + why + ": the readme page at the end is empty");
    return;
  }
  std::string text = tools::ReadFileText(file).value_or("");
  if (text.size() > kReadmeBytes) {
    fault("ADDITIONALFILES", "FILE1",
          "names a readme of " + std::to_string(text.size()) +
              " bytes: the readme page shows its first 100000");
  }
  size_t zero = text.find('\0');
  if (zero != std::string::npos) {
    fault("ADDITIONALFILES", "FILE1",
          "names a readme with a zero byte at offset " + std::to_string(zero) +
              ": the readme page shows only the text before it");
  }
  report_.copies.push_back(Copy{"the readme, always (the last page shows it from the medium)", name,
                                std::string(kDataDir) + "\\" + name});
}

// Keys PREFIXnSUFFIX of the section with n from `first` on are never read;
// the first of them in the file is named, with how many more there are.
void Checker::listEnds(const std::string& section, const char* prefix,
                       const std::vector<const char*>& suffixes, int first,
                       const std::string& why) {
  const SectionLines* lines = layout_.section(section);
  if (!lines) return;
  const KeyLine* named = nullptr;
  int more = 0;
  for (const KeyLine& key : lines->keys) {
    for (const char* suffix : suffixes) {
      int number = NumberOf(key.name, prefix, suffix);
      if (number < first || number == 0 || linesWithFaults_.count(key.line)) continue;
      if (named) ++more;
      if (!named) named = &key;
    }
  }
  if (!named) return;
  std::string rest = more ? " (and " + std::to_string(more) + " more after it)" : "";
  faultAt(named->line, "[" + section + "] " + named->name, why + rest);
  for (const KeyLine& key : lines->keys) {
    for (const char* suffix : suffixes) {
      if (NumberOf(key.name, prefix, suffix) >= first) linesWithFaults_.insert(key.line);
    }
  }
}

void Checker::unreadNames() {
  for (size_t line : layout_.strayLines()) {
    faultAt(line, "", "is neither [SECTION] nor KEY=VALUE: the program never reads it", true);
  }
  std::set<std::string> seen;
  for (const SectionLines& section : layout_.sections()) {
    std::string folded = FoldedName(section.name);
    if (section.line == 0) {
      for (const KeyLine& key : section.keys) {
        faultAt(key.line, key.name, "comes before any section: the program never reads it", true);
      }
    } else if (!seen.insert(folded).second) {
      faultAt(section.line, "[" + section.name + "]",
              "comes again: the program reads only the first, at line " +
                  std::to_string(layout_.lineOf(section.name)),
              true);
    } else if (!lookedInto_.count(folded)) {
      faultAt(section.line, "[" + section.name + "]",
              folded == "installedlangs"
                  ? "is never read: the installation writes its record into the Windows "
                    "directory's copy of the manifest"
                  : "is never read: no LANGUAGEn of [LANGLIST] names it, and it is not a "
                    "section the program reads",
              true);
    } else {
      unreadKeys(section);
    }
  }
}

void Checker::unreadKeys(const SectionLines& section) {
  std::set<std::string> seen;
  std::string folded = FoldedName(section.name);
  for (const KeyLine& key : section.keys) {
    std::string name = FoldedName(key.name);
    std::string where = "[" + section.name + "] " + key.name;
    if (!seen.insert(name).second) {
      faultAt(key.line, where,
              "comes again: the program reads only the first, at line " +
                  std::to_string(layout_.lineOf(section.name, key.name)),
              true);
    } else if (!read_.count(folded + "\n" + name) &&
               !(folded == "fonts" && namedByAFont(key.name))) {
      faultAt(key.line, where, "is never read", true);
    }
  }
}

// A pair of FONTS that a FONTn of some language names is left out when
// unread: the fault that keeps that FONTn from being read says why.
bool Checker::namedByAFont(const std::string& key) const {
  for (const SectionLines& section : layout_.sections()) {
    for (const KeyLine& line : section.keys) {
      if (NumberOf(line.name, "FONT", "") == 0) continue;
      std::string font = document_.value(section.name, line.name).value_or("");
      if (!font.empty() && (platform::base::NamesEqual(key, font) ||
                            platform::base::NamesEqual(key, font + "COMP"))) {
        return true;
      }
    }
  }
  return false;
}

}  // namespace

MediumReport CheckMedium(const stdfs::path& folder) {
  std::string why;
  stdfs::path manifest = FindOnMedium(folder, "ISCII.INI", why);
  if (manifest.empty()) {
    MediumReport report;
    report.faults.push_back(Fault{(folder / "ISCII.INI").string(), 0, "",
                                  "the manifest ISCII.INI: " + why +
                                      "; the program finds no manifest and offers no language"});
    return report;
  }
  return Checker(folder, manifest, tools::ReadFileText(manifest).value_or("")).run();
}

}  // namespace medium
