// The layer's areas include only the areas their libraries link, as the
// build's own link graph gives them; the program's folders include nothing of
// the layer but platform/win32.h, and each other only downward. Includes are
// resolved as the compiler resolves them: "platform/..." or a program folder's
// name from the root, any other quoted name from the including file's folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/layering/program_folders.h"

namespace {

namespace fsys = std::filesystem;

using layering::kProgramFolders;

// Each area and the areas its libraries link, directly.
using LinkGraph = std::map<std::string, std::set<std::string>>;

// The build's graph: a line per library, "AREA: AREA ...".
LinkGraph ReadLinkGraph(std::istream& in) {
  LinkGraph graph;
  for (std::string line; std::getline(in, line);) {
    size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    std::set<std::string>& links = graph[line.substr(0, colon)];
    std::istringstream words(line.substr(colon + 1));
    for (std::string area; words >> area;) links.insert(area);
  }
  return graph;
}

// The areas whose headers a file of `area` may include: its own, and those
// its libraries reach.
std::set<std::string> Reachable(const LinkGraph& graph, const std::string& area) {
  std::set<std::string> reached = {area};
  std::vector<std::string> todo = {area};
  while (!todo.empty()) {
    std::string next = todo.back();
    todo.pop_back();
    auto links = graph.find(next);
    if (links == graph.end()) continue;
    for (const std::string& linked : links->second) {
      if (reached.insert(linked).second) todo.push_back(linked);
    }
  }
  return reached;
}

struct Include {
  std::string file;  // the including file, relative to the root
  int line;
  std::string header;  // as written
  std::string target;  // resolved, relative to the root
};

// Whether the compiler finds the header from the root: the layer's and the
// program's folders, and the tests'.
bool FromTheRoot(const std::string& header) {
  std::string top = header.substr(0, header.find('/'));
  return top == "platform" || top == "tests" ||
         std::find(kProgramFolders.begin(), kProgramFolders.end(), top) != kProgramFolders.end();
}

// Every quoted include of the C++ files under root/folder, resolved.
std::vector<Include> IncludesUnder(const fsys::path& root, const std::string& folder) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<Include> found;
  if (!fsys::exists(root / folder)) return found;
  for (const auto& entry : fsys::recursive_directory_iterator(root / folder)) {
    std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::smatch match;
    int number = 1;
    for (std::string text; std::getline(in, text); ++number) {
      if (!std::regex_search(text, match, include)) continue;
      std::string header = match[1];
      fsys::path target = FromTheRoot(header)
                              ? fsys::path(header)
                              : fsys::relative(entry.path().parent_path(), root) / header;
      found.push_back({fsys::relative(entry.path(), root).generic_string(), number, header,
                       target.lexically_normal().generic_string()});
    }
  }
  return found;
}

// "platform/ui/window.h" is in area "ui"; a file at the layer's top, such as
// platform/win32.h, or outside the layer is in none ("").
std::string AreaOf(const std::string& path) {
  if (path.rfind("platform/", 0) != 0) return "";
  size_t second = path.find('/', 9);
  return second == std::string::npos ? "" : path.substr(9, second - 9);
}

std::string Describe(const Include& include) {
  return include.file + ":" + std::to_string(include.line) + " includes " + include.header;
}

// Includes of an area its area's libraries do not reach; platform/win32.h,
// the one header of the layer's top, may include no area at all.
std::vector<std::string> IncludesBeyondTheLinks(const fsys::path& root, const LinkGraph& graph) {
  std::vector<std::string> wrong;
  for (const Include& include : IncludesUnder(root, "platform")) {
    std::string to = AreaOf(include.target);
    if (to.empty()) continue;
    std::string from = AreaOf(include.file);
    if (from.empty() || !Reachable(graph, from).count(to)) wrong.push_back(Describe(include));
  }
  std::sort(wrong.begin(), wrong.end());
  return wrong;
}

// The program's folders, each with the folders below it that it calls: the
// wizard the pages, the installation the manifest, and every page the record,
// the prompts, the exit codes and the file steps in common/.
const LinkGraph kProgramCalls = {
    {"wizard", {"manifest", "search", "install", "common", "resources"}},
    {"install", {"manifest", "common", "resources"}},
    {"manifest", {"common", "resources"}},
    {"search", {"common", "resources"}},
    {"common", {}},
    {"resources", {}},
};

std::string TopFolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

// Includes of a program folder that its folder does not call.
std::vector<std::string> ProgramIncludesUpward(const fsys::path& root, const LinkGraph& calls) {
  std::vector<std::string> wrong;
  for (const std::string& folder : kProgramFolders) {
    for (const Include& include : IncludesUnder(root, folder)) {
      std::string to = TopFolderOf(include.target);
      if (!calls.count(to)) continue;
      if (!Reachable(calls, folder).count(to)) wrong.push_back(Describe(include));
    }
  }
  std::sort(wrong.begin(), wrong.end());
  return wrong;
}

std::vector<std::string> ProgramIncludesOfTheLayer(const fsys::path& root) {
  std::vector<std::string> wrong;
  for (const std::string& folder : kProgramFolders) {
    for (const Include& include : IncludesUnder(root, folder)) {
      if (include.target.rfind("platform/", 0) == 0 && include.target != "platform/win32.h") {
        wrong.push_back(Describe(include));
      }
    }
  }
  std::sort(wrong.begin(), wrong.end());
  return wrong;
}

LinkGraph TheBuildsLinkGraph() {
  std::ifstream in(LAYER_LINKS_FILE);
  return ReadLinkGraph(in);
}

void WriteFile(const fsys::path& path, const std::string& text) {
  fsys::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

TEST(IncludeDirection, FindsIncludesBeyondTheLinksHoweverTheyAreSpelt) {
  fsys::path root = fsys::temp_directory_path() / ("layering_" + std::to_string(::getpid()));
  std::istringstream links("base:\nfs: base\nui: base\nautomation: ui\n");
  LinkGraph graph = ReadLinkGraph(links);
  WriteFile(root / "platform/fs/ok.cpp",
            "#include \"platform/base/text.h\"\n#include \"names.h\"\n");
  WriteFile(root / "platform/fs/up.cpp", "// a file\n  #include \"../automation/screen.h\"\n");
  WriteFile(root / "platform/ui/aside.cpp", "#include \"platform/fs/machine.h\"\n");
  WriteFile(root / "platform/automation/far.cpp", "#include \"platform/base/text.h\"\n");
  WriteFile(root / "platform/win32.h", "#include \"platform/base/text.h\"\n");
  WriteFile(root / "wizard/ok.cpp", "#include \"platform/win32.h\"\n#include \"prompts.h\"\n");
  WriteFile(root / "install/deep.cpp", "#include \"platform/fs/machine.h\"\n");
  WriteFile(root / "search/near.cpp", "#include \"../platform/ui/window.h\"\n");
  EXPECT_EQ(IncludesBeyondTheLinks(root, graph),
            (std::vector<std::string>{"platform/fs/up.cpp:2 includes ../automation/screen.h",
                                      "platform/ui/aside.cpp:1 includes platform/fs/machine.h",
                                      "platform/win32.h:1 includes platform/base/text.h"}));
  EXPECT_EQ(ProgramIncludesOfTheLayer(root),
            (std::vector<std::string>{"install/deep.cpp:1 includes platform/fs/machine.h",
                                      "search/near.cpp:1 includes ../platform/ui/window.h"}));
  fsys::remove_all(root);
}

TEST(IncludeDirection, FindsAProgramFolderIncludingAFolderAboveIt) {
  fsys::path root = fsys::temp_directory_path() / ("program_" + std::to_string(::getpid()));
  WriteFile(root / "wizard/wizard.cpp", "#include \"install/install_plan.h\"\n");
  WriteFile(root / "install/plan.cpp", "#include \"manifest/manifest.h\"\n#include \"plan.h\"\n");
  WriteFile(root / "manifest/page.cpp", "#include \"wizard/setup_state.h\"\n");
  WriteFile(root / "search/chooser.cpp", "#include \"../install/finishing.h\"\n");
  WriteFile(root / "common/prompts.cpp", "#include \"common/prompts.h\"\n");
  EXPECT_EQ(ProgramIncludesUpward(root, kProgramCalls),
            (std::vector<std::string>{"manifest/page.cpp:1 includes wizard/setup_state.h",
                                      "search/chooser.cpp:1 includes ../install/finishing.h"}));
  fsys::remove_all(root);
}

TEST(IncludeDirection, TheProgramsFoldersIncludeOnlyDownward) {
  std::vector<std::string> wrong = ProgramIncludesUpward(SETUP_SOURCE_DIR, kProgramCalls);
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(IncludeDirection, TheLayerIncludesOnlyWhatItsAreasLink) {
  LinkGraph graph = TheBuildsLinkGraph();
  ASSERT_FALSE(graph.empty()) << "no link graph in " LAYER_LINKS_FILE;
  std::vector<std::string> wrong = IncludesBeyondTheLinks(SETUP_SOURCE_DIR, graph);
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

TEST(IncludeDirection, TheProgramIncludesOnlyWin32H) {
  std::vector<std::string> wrong = ProgramIncludesOfTheLayer(SETUP_SOURCE_DIR);
  EXPECT_TRUE(wrong.empty()) << ::testing::PrintToString(wrong);
}

// Every folder of the layer is an area with a library in the link graph.
TEST(IncludeDirection, EveryFolderOfTheLayerIsAnArea) {
  LinkGraph graph = TheBuildsLinkGraph();
  for (const auto& entry : fsys::directory_iterator(fsys::path(SETUP_SOURCE_DIR) / "platform")) {
    if (entry.is_directory()) {
      EXPECT_EQ(graph.count(entry.path().filename().string()), 1u) << entry.path();
    }
  }
}

}  // namespace
