# `make package`: a Debian package of what `make install` installs, under /usr.  Its
# run-time dependencies are read from the programs by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelor)
set(CPACK_PACKAGE_VENDOR "Que-Lor developers")
set(CPACK_PACKAGE_CONTACT "Que-Lor developers <quelor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "menu-driven text-mode reference of cat symptoms and ailments")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "A knowledge base of feline symptoms and ailments, linked both ways with how often\n\
each sign is seen, in framed windows of an 80 x 25 text screen: browse both lists,\n\
open the ailments of a symptom and the symptoms of an ailment, find entries by their\n\
first letters or by any of their words, compare the ailments of several signs, see\n\
which signs need a veterinarian now, read context help. The tables are dBASE III\n\
files with NTX indexes; several users may share one directory. quelor-kb builds,\n\
reindexes and checks them.\n\
Que-Lor is a reference, not a substitute for a veterinarian.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
# Files land under the package's own directory (not the build tree's _CPack_Packages
# of whoever ran it last).
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
