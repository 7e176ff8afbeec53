# What the release says of itself: the texts of the program's version
# resource and the name and volume of its CD image. The version numbers are
# the project's own (project() in CMakeLists.txt).
set(SETUP_COMPANY_NAME "The ISCII setup developers")
set(SETUP_PRODUCT_NAME "ISCII Browser Plugin")
set(SETUP_FILE_DESCRIPTION "Setup for the ISCII Browser Plugin")
set(SETUP_COMMENTS "Installs a browser plugin for Indian-script text encoded in ISCII, with the map, resource and font files of the chosen languages")
set(SETUP_COPYRIGHT "Copyright (C) 2026 the ISCII setup developers")
set(SETUP_CD_IMAGE ISCII-setup.iso)
# The demo CD's label; a vendor's CD of their own medium gives its own
# (scripts/build-windows.sh --label).
set(SETUP_DEMO_CD_VOLUME ISCII_SETUP_DEMO)
set(SETUP_CD_VOLUME ${SETUP_DEMO_CD_VOLUME} CACHE STRING "The CD image's volume label")
