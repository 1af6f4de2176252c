# What `make install` and the Debian package put in place, under the usual directories:
#   bin/quelor, bin/quelor-kb
#   share/quelor/           the knowledge base (tables, indexes, title pictures)
#   share/man/man1/         quelor.1.gz, quelor-kb.1.gz
#   share/doc/quelor/       README.md, copyright (in Debian's machine-readable form)
# The program finds the knowledge base from its own place, so the relative way from the
# programs' directory to it is compiled in.
include(GNUInstallDirs)

set(QUELOR_INSTALL_DATADIR ${CMAKE_INSTALL_DATADIR}/quelor)
file(RELATIVE_PATH QUELOR_DATA_FROM_BIN
  ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
  ${CMAKE_INSTALL_PREFIX}/${QUELOR_INSTALL_DATADIR})
set_source_files_properties(${CMAKE_SOURCE_DIR}/platform/build_info.cpp PROPERTIES
  COMPILE_DEFINITIONS "QUELOR_VERSION=\"${PROJECT_VERSION}\";QUELOR_DATA_FROM_BIN=\"${QUELOR_DATA_FROM_BIN}\"")

# The knowledge base as shipped: built afresh from data/ into a directory of its own, so
# neither a developer's settings (build/kb/CONFIG.DBF after `make run`) nor a colour
# cache comes along.
set(QUELOR_SHIPPED_KB ${CMAKE_BINARY_DIR}/shipped-kb)
file(GLOB_RECURSE QUELOR_KB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
add_custom_command(
  OUTPUT ${QUELOR_SHIPPED_KB}/.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUELOR_SHIPPED_KB}
  COMMAND quelor-kb build ${CMAKE_SOURCE_DIR}/data ${QUELOR_SHIPPED_KB}
  COMMAND ${CMAKE_COMMAND} -E touch ${QUELOR_SHIPPED_KB}/.stamp
  DEPENDS quelor-kb ${QUELOR_KB_SOURCES}
  COMMENT "Building the knowledge base to install"
  VERBATIM)
add_custom_target(shipped_kb ALL DEPENDS ${QUELOR_SHIPPED_KB}/.stamp)

# Man pages go compressed, as Debian keeps them.
set(QUELOR_MAN_PAGES)
foreach(page quelor.1 quelor-kb.1)
  set(gz ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(
    OUTPUT ${gz}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND sh -c "gzip -9n -c \"$0\" >\"$1\"" ${CMAKE_SOURCE_DIR}/man/${page} ${gz}
    DEPENDS ${CMAKE_SOURCE_DIR}/man/${page}
    VERBATIM)
  list(APPEND QUELOR_MAN_PAGES ${gz})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${QUELOR_MAN_PAGES})

install(TARGETS quelor quelor-kb RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${QUELOR_SHIPPED_KB}/ DESTINATION ${QUELOR_INSTALL_DATADIR}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
  PATTERN ".stamp" EXCLUDE
  PATTERN "CONFIG.DBF" EXCLUDE)
# The settings are installed only where there are none yet, as `quelor-kb build
# --keep-config` does: installing again (PREFIX=~/.local puts the knowledge base where the
# user's own copy would be, and it is used in place then) keeps the user's colours and sound.
install(CODE "
  set(quelor_config \"\${CMAKE_INSTALL_PREFIX}/${QUELOR_INSTALL_DATADIR}/CONFIG.DBF\")
  if(EXISTS \"\$ENV{DESTDIR}\${quelor_config}\")
    message(STATUS \"Kept: \$ENV{DESTDIR}\${quelor_config} (the settings)\")
  else()
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${QUELOR_INSTALL_DATADIR}\" TYPE FILE
      PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
      FILES \"${QUELOR_SHIPPED_KB}/CONFIG.DBF\")
  endif()")
install(FILES ${QUELOR_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/packaging/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
