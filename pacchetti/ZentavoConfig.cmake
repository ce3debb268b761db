# find_package(Zentavo): the imported target Zentavo::Zentavo_dll, the library
# with its C headers (#include <zentavo/zentavo_dll.h>), found relative to this
# file so the install tree can live under any prefix.
get_filename_component(_zentavo_prefisso "${CMAKE_CURRENT_LIST_DIR}/../../.." ABSOLUTE)
if(NOT TARGET Zentavo::Zentavo_dll)
  add_library(Zentavo::Zentavo_dll SHARED IMPORTED)
  set_target_properties(Zentavo::Zentavo_dll PROPERTIES
    IMPORTED_LOCATION "${_zentavo_prefisso}/lib/zentavo/Zentavo_dll.so"
    IMPORTED_SONAME "Zentavo_dll.so"
    INTERFACE_INCLUDE_DIRECTORIES "${_zentavo_prefisso}/include")
endif()
set(Zentavo_DATA_DIR "${_zentavo_prefisso}/share/zentavo")
unset(_zentavo_prefisso)
