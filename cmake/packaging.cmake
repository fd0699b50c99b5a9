# What `cmake --install` puts where, and the packages CPack makes of it:
#   Linux:   a Debian package        cpack -G DEB   (in the build folder)
#   Windows: a zip of one folder     cpack -G ZIP   (in the mingw-w64 build folder)
# The package version is the one the program prints, which differs between the two builds.

include(GNUInstallDirs)

if(WIN32)
  set(KELTRO_PLATFORM_SOURCE ${CMAKE_SOURCE_DIR}/src/host/platform_win32.cpp)
else()
  set(KELTRO_PLATFORM_SOURCE ${CMAKE_SOURCE_DIR}/src/host/platform_posix.cpp)
endif()
file(STRINGS ${KELTRO_PLATFORM_SOURCE} KELTRO_VERSION_LINE REGEX "version\\(\\) { return \"")
string(REGEX REPLACE ".*return \"([0-9.]+)\".*" "\\1" KELTRO_VERSION "${KELTRO_VERSION_LINE}")

set(CPACK_PACKAGE_NAME keltro)
set(CPACK_PACKAGE_VENDOR "The KELTRO authors")
set(CPACK_PACKAGE_VERSION ${KELTRO_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "two-pass Z80 assembler that writes ZX Spectrum tape images")
set(CPACK_STRIP_FILES ON)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(KELTRO_EXAMPLES ${CMAKE_SOURCE_DIR}/examples)

if(WIN32)
  # One folder: keltro.exe, the manual and its pictures, the copyright and the examples with the
  # starter library in examples\LIB, so that `cd examples` and `keltro libdemo` work at once. The
  # text files get CR LF line ends, which is what Windows editors expect and, for the sources,
  # what KELTRO reads.
  function(keltro_crlf_copy source destination)
    file(READ ${source} text)
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    file(WRITE ${destination} "${text}")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  endfunction()
  set(crlf ${CMAKE_BINARY_DIR}/crlf)
  keltro_crlf_copy(${CMAKE_SOURCE_DIR}/docs/manual.md ${crlf}/manual.md)
  keltro_crlf_copy(${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${crlf}/copyright.txt)
  file(GLOB KELTRO_EXAMPLE_SOURCES CONFIGURE_DEPENDS ${KELTRO_EXAMPLES}/*.asm)
  foreach(source ${KELTRO_EXAMPLE_SOURCES})
    get_filename_component(name ${source} NAME)
    keltro_crlf_copy(${source} ${crlf}/examples/${name})
  endforeach()
  # An example in several files keeps its own folder: its included sources and binary files.
  file(GLOB KELTRO_EXAMPLE_PARTS CONFIGURE_DEPENDS ${KELTRO_EXAMPLES}/pattern/*.asm)
  foreach(source ${KELTRO_EXAMPLE_PARTS})
    get_filename_component(name ${source} NAME)
    keltro_crlf_copy(${source} ${crlf}/examples/pattern/${name})
  endforeach()
  file(GLOB KELTRO_LIBRARY_SOURCES CONFIGURE_DEPENDS ${KELTRO_EXAMPLES}/LIB/*.ASM)
  foreach(source ${KELTRO_LIBRARY_SOURCES})
    get_filename_component(name ${source} NAME)
    keltro_crlf_copy(${source} ${crlf}/examples/LIB/${name})
  endforeach()

  install(TARGETS keltro RUNTIME DESTINATION .)
  install(FILES ${crlf}/manual.md ${crlf}/copyright.txt DESTINATION .)
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/images DESTINATION .)
  install(DIRECTORY ${crlf}/examples DESTINATION .)
  # An example's own loader (NAME.BAS) is tape bytes, copied as they are.
  file(GLOB KELTRO_EXAMPLE_LOADERS CONFIGURE_DEPENDS ${KELTRO_EXAMPLES}/*.BAS)
  install(FILES ${KELTRO_EXAMPLE_LOADERS} DESTINATION examples)
  file(GLOB KELTRO_EXAMPLE_BINARIES CONFIGURE_DEPENDS ${KELTRO_EXAMPLES}/pattern/*.bin)
  install(FILES ${KELTRO_EXAMPLE_BINARIES} DESTINATION examples/pattern)

  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME keltro-${KELTRO_VERSION}-win64)
else()
  set(KELTRO_PACKAGE_MAINTAINER "KELTRO maintainers <maintainers@keltro.example>"
      CACHE STRING "The Maintainer field of the Debian package")

  # The man page and the changelog are installed compressed, as Debian wants them.
  find_program(GZIP_PROGRAM gzip REQUIRED)
  set(packed ${CMAKE_BINARY_DIR}/packed)
  string(TIMESTAMP KELTRO_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/debian/changelog.in ${CMAKE_BINARY_DIR}/changelog @ONLY)
  add_custom_command(
    OUTPUT ${packed}/keltro.1.gz ${packed}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packed}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/man/keltro.1 ${CMAKE_BINARY_DIR}/changelog
            ${packed}
    COMMAND ${GZIP_PROGRAM} -9nf ${packed}/keltro.1 ${packed}/changelog
    DEPENDS ${CMAKE_SOURCE_DIR}/man/keltro.1 ${CMAKE_BINARY_DIR}/changelog
    VERBATIM)
  add_custom_target(keltro_packed_docs ALL DEPENDS ${packed}/keltro.1.gz ${packed}/changelog.gz)

  install(TARGETS keltro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${packed}/keltro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(DIRECTORY ${KELTRO_EXAMPLES}/LIB DESTINATION ${CMAKE_INSTALL_DATADIR}/keltro)
  install(FILES ${CMAKE_SOURCE_DIR}/docs/manual.md ${CMAKE_SOURCE_DIR}/cmake/debian/copyright
                ${packed}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/docs/images DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(DIRECTORY ${KELTRO_EXAMPLES}/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples
          PATTERN LIB EXCLUDE PATTERN *.TAP EXCLUDE)

  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${KELTRO_PACKAGE_MAINTAINER})
  set(CPACK_DEBIAN_PACKAGE_SECTION devel)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # The summary is the first line of the Description field; this is the text below it.
  set(CPACK_PACKAGE_DESCRIPTION
      "KELTRO assembles one Z80 source file and writes a tape image beside it that
holds a BASIC loader and the machine code, so that a ZX Spectrum emulator
loads the image and starts the code at once. Names that a source uses but
does not define are taken from library sources in a LIB folder; a starter
library is installed in /usr/share/keltro/LIB.")
endif()

include(CPack)
