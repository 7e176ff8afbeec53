# The program's own sources, the same for every platform.
set(PROGRAM_SOURCES
  common/setup_state.cpp
  common/prompts.cpp
  common/file_steps.cpp
  wizard/wizard.cpp
  wizard/browser_page.cpp
  manifest/setup_medium.cpp
  manifest/manifest.cpp
  manifest/language_page.cpp
  search/disk_search.cpp
  search/folder_chooser.cpp
  install/folder_levels.cpp
  install/install_plan.cpp
  install/finishing.cpp)
