# The device's folders as platform/README.md lists them, bottom first:
#   TANVORELL_DEVICE_FOLDERS   the folders every build compiles
#   TANVORELL_NATIVE_FOLDERS   the native build's own services and its native device (not the
#                              desktop module or the glyph table maker, which have targets of
#                              their own)
#   TANVORELL_BROWSER_FOLDERS  the page's own
file(READ ${CMAKE_CURRENT_LIST_DIR}/README.md device_readme)
string(REGEX MATCHALL "\n- `[a-z_]+/`( `[a-z]+`)*" device_entries "${device_readme}")
set(TANVORELL_DEVICE_FOLDERS)
set(TANVORELL_NATIVE_FOLDERS)
set(TANVORELL_BROWSER_FOLDERS)
foreach(entry ${device_entries})
  string(REGEX REPLACE "^\n- `([a-z_]+)/`.*" "\\1" folder "${entry}")
  if(entry MATCHES "`browser`")
    list(APPEND TANVORELL_BROWSER_FOLDERS ${folder})
  elseif(entry MATCHES "`native`")
    if(NOT folder STREQUAL "desktop" AND NOT folder STREQUAL "glyph_table")
      list(APPEND TANVORELL_NATIVE_FOLDERS ${folder})
    endif()
  else()
    list(APPEND TANVORELL_DEVICE_FOLDERS ${folder})
  endif()
endforeach()

# The trainer's folders above the device, bottom first (trainer_folders.txt).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../trainer_folders.txt TANVORELL_TRAINER_FOLDERS
     REGEX "^[a-z_]+$")
