# The release's CD image, as a user burns or mounts it: ISO 9660 with Joliet
# names (and Rock Ridge for Unix systems), the medium and the program in
# \SETUP\, and at the root an AUTORUN.INF that has Windows' AutoPlay offer to
# run the setup, with the demo CD's README.TXT beside it. Made by xorriso
# (Debian's xorriso package); SHA256SUMS beside the image lists the sums of
# the image and of Setup.EXE.
#
# The demo CD holds samples/medium, whose fonts, plug-ins and shortcut are
# stand-ins. A vendor makes a CD of their own medium with the same build:
# SETUP_CD_MEDIUM names the medium's folder, SETUP_CD_VOLUME its label and
# SETUP_CD_README a README.TXT for the disc's root (none by default).
find_program(XORRISO xorriso REQUIRED)

set(DEMO_MEDIUM ${CMAKE_SOURCE_DIR}/samples/medium)
set(SETUP_CD_MEDIUM ${DEMO_MEDIUM} CACHE PATH "The folder of the medium the CD image holds")
set(SETUP_CD_README "" CACHE FILEPATH "A README.TXT for the root of a vendor's CD")
if(SETUP_CD_MEDIUM STREQUAL DEMO_MEDIUM)
  set(CD_README ${CMAKE_SOURCE_DIR}/samples/cd/README.TXT)
  set(CD_LABEL "${SETUP_PRODUCT_NAME} (demo CD)")
else()
  set(CD_README ${SETUP_CD_README})
  set(CD_LABEL "${SETUP_PRODUCT_NAME}")
endif()
if(NOT EXISTS ${SETUP_CD_MEDIUM}/ISCII.INI)
  message(FATAL_ERROR "SETUP_CD_MEDIUM=${SETUP_CD_MEDIUM} holds no ISCII.INI: it is not a medium")
endif()

# The medium's files, each grafted into \SETUP\ by name; a dot file such as
# .gitattributes belongs to the repository, not to the medium.
file(GLOB MEDIUM_FILES CONFIGURE_DEPENDS ${SETUP_CD_MEDIUM}/*)
list(FILTER MEDIUM_FILES EXCLUDE REGEX "/\\.[^/]*$")
set(CD_GRAFTS)
foreach(file IN LISTS MEDIUM_FILES)
  get_filename_component(name ${file} NAME)
  list(APPEND CD_GRAFTS SETUP/${name}=${file})
endforeach()

# AutoPlay offers to open the program, shows its icon and the label.
set(AUTORUN ${CMAKE_BINARY_DIR}/AUTORUN.INF)
file(CONFIGURE OUTPUT ${AUTORUN} NEWLINE_STYLE CRLF CONTENT
"[autorun]
open=SETUP\\Setup.EXE
icon=SETUP\\Setup.EXE
action=Install the @SETUP_PRODUCT_NAME@
label=@CD_LABEL@
" @ONLY)
list(APPEND CD_GRAFTS AUTORUN.INF=${AUTORUN})
if(CD_README)
  list(APPEND CD_GRAFTS README.TXT=${CD_README})
endif()

set(CD_IMAGE ${CMAKE_BINARY_DIR}/${SETUP_CD_IMAGE})
set(CD_SUMS ${CMAKE_BINARY_DIR}/SHA256SUMS)
add_custom_command(
  OUTPUT ${CD_IMAGE} ${CD_SUMS}
  COMMAND ${CMAKE_COMMAND} -E rm -f ${CD_IMAGE}
  COMMAND ${XORRISO} -as mkisofs -quiet -J -r -V ${SETUP_CD_VOLUME} -o ${CD_IMAGE} -graft-points
          ${CD_GRAFTS} SETUP/Setup.EXE=$<TARGET_FILE:setup>
  COMMAND sh -c "sha256sum ${SETUP_CD_IMAGE} $<TARGET_FILE_NAME:setup> > SHA256SUMS"
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS setup ${MEDIUM_FILES} ${AUTORUN} ${CD_README}
  VERBATIM
  COMMENT "Making the CD image ${SETUP_CD_IMAGE} and its SHA256SUMS")
add_custom_target(cd_image ALL DEPENDS ${CD_IMAGE} ${CD_SUMS})
