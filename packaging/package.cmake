# Installing and packaging: the program in bin/, its own libraries in a private folder it finds
# through its run path, the desktop entry, icons, software-centre data, manual page and documents.
# `scripts/package` turns this into a Debian package with CPack.

set(DOMORA_HOMEPAGE "https://www.domora.co.kr/")
# The private folder carries the machine's multiarch name where the compiler has one (Debian,
# Ubuntu): lib/x86_64-linux-gnu/domora.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(DOMORA_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/domora)
else()
  set(DOMORA_LIBDIR lib/domora)
endif()
# Directories the package makes are 0755 whatever the umask of the build.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)

# Run paths relative to the files themselves: the installed program finds its libraries, a copy
# unpacked anywhere finds its own (never the build folder's), and nothing else is searched.
get_property(domora_libraries GLOBAL PROPERTY DOMORA_SHARED_LIBRARIES)
set_target_properties(domora PROPERTIES INSTALL_RPATH "$ORIGIN/../${DOMORA_LIBDIR}")
set_target_properties(${domora_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS domora RUNTIME DESTINATION bin)
install(TARGETS ${domora_libraries} LIBRARY DESTINATION ${DOMORA_LIBDIR}
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

set(pkg ${CMAKE_SOURCE_DIR}/packaging)
set(icons ${CMAKE_SOURCE_DIR}/src/app/res/icon)
install(FILES ${pkg}/${DOMORA_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${pkg}/${DOMORA_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${icons}/domora.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${DOMORA_APP_ID}.svg)
foreach(size 48 128 256)
  install(FILES ${icons}/domora-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${DOMORA_APP_ID}.png)
endforeach()
install(FILES ${pkg}/copyright DESTINATION share/doc/domora)
# Debian keeps changelogs and manual pages compressed, without a time stamp in the gzip header so
# the same sources give the same package.
find_program(GZIP gzip REQUIRED)
foreach(doc changelog domora.1 domora.ko.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
                     COMMAND ${GZIP} -9nc ${pkg}/${doc} > ${CMAKE_BINARY_DIR}/packaging/${doc}.gz
                     DEPENDS ${pkg}/${doc} VERBATIM)
  list(APPEND domora_docs ${CMAKE_BINARY_DIR}/packaging/${doc}.gz)
endforeach()
add_custom_target(domora_docs ALL DEPENDS ${domora_docs})
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION share/doc/domora)
install(FILES ${CMAKE_BINARY_DIR}/packaging/domora.1.gz DESTINATION share/man/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/domora.ko.1.gz DESTINATION share/man/ko/man1 RENAME domora.1.gz)

# The package. Its version is the project's; a Debian-native version (no revision), so the
# program's own changelog is the package's.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME domora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Domora Soft <help@domora.co.kr>")
set(CPACK_PACKAGE_VENDOR "Domora Soft")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${DOMORA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "listings, customers and contracts of a real-estate brokerage office
DOMORA keeps the listings of a Korean real-estate brokerage office for sale
and lease in seventeen kinds, their owners and tenants, customers and their
requests, contract dates, listings on hold and a month schedule, and prints
the office's listing sheets. The data lives in a folder of the user's own
(SQLite) or, for an office with several desks, on a PostgreSQL server.
.
Every window and message of the program is in Korean.")
# The libraries the program links are found by dpkg-shlibdeps; what it loads by name at run time
# is listed here: Qt's database drivers, picture formats and Korean texts, the GStreamer plugins
# videos play through, and the Korean fonts the windows and sheets are set in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, libqt6sql6-psql, qt6-image-formats-plugins, qt6-translations-l10n, \
gstreamer1.0-plugins-good, gstreamer1.0-libav, fonts-nanum")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "postgresql")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_SOURCE_DIR}/dist)
include(CPack)
