# The release's CD image, as a user burns or mounts it: ISO 9660 with Joliet
# names (and Rock Ridge for Unix systems), the demo medium of samples/medium
# and the program in \SETUP\. Made by xorriso (Debian's xorriso package).
find_program(XORRISO xorriso REQUIRED)

# The medium's files, each grafted into \SETUP\ by name; a dot file such as
# .gitattributes belongs to the repository, not to the medium.
file(GLOB MEDIUM_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/samples/medium/*)
list(FILTER MEDIUM_FILES EXCLUDE REGEX "/\\.[^/]*$")
set(MEDIUM_GRAFTS)
foreach(file IN LISTS MEDIUM_FILES)
  get_filename_component(name ${file} NAME)
  list(APPEND MEDIUM_GRAFTS SETUP/${name}=${file})
endforeach()

set(CD_IMAGE ${CMAKE_BINARY_DIR}/${SETUP_CD_IMAGE})
add_custom_command(
  OUTPUT ${CD_IMAGE}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${CD_IMAGE}
  COMMAND ${XORRISO} -as mkisofs -quiet -J -r -V ${SETUP_CD_VOLUME} -o ${CD_IMAGE} -graft-points
          ${MEDIUM_GRAFTS} SETUP/Setup.EXE=$<TARGET_FILE:setup>
  DEPENDS setup ${MEDIUM_FILES}
  COMMENT "Making the CD image ${SETUP_CD_IMAGE}")
add_custom_target(cd_image ALL DEPENDS ${CD_IMAGE})
