# Plain export names for the Windows DLL (Zentavo_dll.def says why).
set(def_sorgente "${CMAKE_CURRENT_SOURCE_DIR}/Zentavo_dll.def")
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(def_collegata "${def_sorgente}")
  target_link_options(Zentavo_dll PRIVATE -Wl,--kill-at)
  # ld's own import library would name the decorated symbols; the one made
  # from the list with -k lets programs that link the DLL find the plain names.
  find_program(ZENTAVO_DLLTOOL NAMES ${ZENTAVO_MINGW_TRIPLET}-dlltool i686-w64-mingw32-dlltool dlltool REQUIRED)
  add_custom_command(TARGET Zentavo_dll POST_BUILD
    COMMAND ${ZENTAVO_DLLTOOL} -k -d "${def_sorgente}" -D Zentavo_dll.dll
            -l "$<TARGET_LINKER_FILE:Zentavo_dll>"
    VERBATIM)
else()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${def_sorgente}")
  file(READ "${def_sorgente}" def_testo)
  string(REGEX REPLACE "@[0-9]+" "" def_testo "${def_testo}")
  set(def_collegata "${CMAKE_CURRENT_BINARY_DIR}/Zentavo_dll.def")
  file(CONFIGURE OUTPUT "${def_collegata}" CONTENT "${def_testo}" @ONLY)
endif()
target_link_options(Zentavo_dll PRIVATE "${def_collegata}")
set_property(TARGET Zentavo_dll APPEND PROPERTY LINK_DEPENDS "${def_collegata}")
