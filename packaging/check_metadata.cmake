# The package's own texts: the desktop entry and the software-centre data pass their validators and
# name the program's one desktop id (the one it gives the desktop at run time), and the newest entry
# of the changelog and of the software-centre releases is the project's version (a new version needs
# its notes). Run by CTest: cmake -DVERSION=x.y.z -DID=<desktop id> -DSOURCE=<repo> -P this file.
set(pkg ${SOURCE}/packaging)
set(id ${ID})
set(failed "")

file(STRINGS ${pkg}/changelog first LIMIT_COUNT 1)
if(NOT first MATCHES "^domora \\(${VERSION}\\) ")
  string(APPEND failed "packaging/changelog: the newest entry is not ${VERSION}: ${first}\n")
endif()
file(READ ${pkg}/${id}.metainfo.xml metainfo)
file(READ ${pkg}/${id}.desktop desktop)
foreach(expected "<id>${id}</id>" "<launchable type=\"desktop-id\">${id}.desktop</launchable>")
  string(FIND "${metainfo}" "${expected}" at)
  if(at LESS 0)
    string(APPEND failed "packaging/${id}.metainfo.xml lacks ${expected}\n")
  endif()
endforeach()
if(NOT desktop MATCHES "\nIcon=${id}\n")
  string(APPEND failed "packaging/${id}.desktop: its icon is not ${id}\n")
endif()
string(REGEX MATCH "<release version=\"([^\"]*)\"" release "${metainfo}")
if(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  string(APPEND failed "packaging/${id}.metainfo.xml: the newest release is not ${VERSION}: ${CMAKE_MATCH_1}\n")
endif()

foreach(check "desktop-file-validate;${pkg}/${id}.desktop" "appstreamcli;validate;--no-net;${pkg}/${id}.metainfo.xml")
  execute_process(COMMAND ${check} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${out}")
  if(NOT rc EQUAL 0)
    string(APPEND failed "${check} failed (${rc})\n")
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "${failed}")
endif()
