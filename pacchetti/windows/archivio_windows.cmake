# Makes the Windows archive Zentavo-<version>-windows.zip with CPack from the
# two Windows builds: x64/ and x86/, each with the DLL, its import library and
# .def, the C headers and GeoDati.dat, plus LEGGIMI.txt and SHA256SUMS.
#   cmake -DSORGENTI=<repository> -DBUILD64=<build/windows-x86_64> -DBUILD32=<build/windows-i686>
#         -DGEODATI=<GeoDati.dat> -DVERSIONE=<x.y.z> -DUSCITA=<folder> -P archivio_windows.cmake
foreach(v IN ITEMS SORGENTI BUILD64 BUILD32 GEODATI VERSIONE USCITA)
  if(NOT DEFINED ${v})
    message(FATAL_ERROR "archivio_windows.cmake: manca -D${v}=...")
  endif()
endforeach()

set(nome "Zentavo-${VERSIONE}-windows")
set(preparazione "${USCITA}/preparazione")
file(REMOVE_RECURSE "${preparazione}")

# The .def each DLL was linked with: the 32-bit one keeps the "@N" of every
# standard-call export, the 64-bit one is written without them by its build.
set(x64_build "${BUILD64}")
set(x64_def "${BUILD64}/libreria/Zentavo_dll.def")
set(x86_build "${BUILD32}")
set(x86_def "${SORGENTI}/libreria/Zentavo_dll.def")
# The headers of the exports the DLLs have (Zentavo_dll.def) and those they
# include; the dialog's and the database's are Linux-only for now.
set(intestazioni)
foreach(h IN ITEMS zentavo_dll.h zentavo_spettri.h abi.h gis_tipi.h stringa_condivisa.h)
  list(APPEND intestazioni "${SORGENTI}/libreria/include/zentavo/${h}")
endforeach()
foreach(arch IN ITEMS x64 x86)
  set(destinazione "${preparazione}/${arch}")
  set(da_copiare "${${arch}_build}/install/Zentavo_dll.dll" "${${arch}_build}/libreria/libZentavo_dll.dll.a"
                 "${${arch}_def}" "${GEODATI}")
  foreach(f IN LISTS da_copiare)
    if(NOT EXISTS "${f}")
      message(FATAL_ERROR "archivio_windows.cmake: ${f} mancante (scripts/test-windows.sh costruisce le DLL)")
    endif()
  endforeach()
  file(COPY ${da_copiare} DESTINATION "${destinazione}")
  file(COPY ${intestazioni} DESTINATION "${destinazione}/include/zentavo")
endforeach()
set(VERSIONE_LEGGIMI "${VERSIONE}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/LEGGIMI.txt" "${preparazione}/LEGGIMI.txt" @ONLY NEWLINE_STYLE CRLF)

# SHA256SUMS in sha256sum's format ("<hash>  <path>"), paths in the archive.
file(GLOB_RECURSE contenuto RELATIVE "${preparazione}" "${preparazione}/*")
list(SORT contenuto)
set(impronte "")
foreach(f IN LISTS contenuto)
  file(SHA256 "${preparazione}/${f}" h)
  string(APPEND impronte "${h}  ${f}\n")
endforeach()
file(WRITE "${preparazione}/SHA256SUMS" "${impronte}")

# CPack packs the prepared folder as it is, under one top-level folder.
set(configurazione "${USCITA}/CPackConfigWindows.cmake")
file(WRITE "${configurazione}" "
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Zentavo)
set(CPACK_PACKAGE_VERSION ${VERSIONE})
set(CPACK_PACKAGE_DESCRIPTION \"Zentavo_dll.dll for Windows hosts, 64- and 32-bit\")
set(CPACK_PACKAGE_FILE_NAME ${nome})
set(CPACK_INSTALLED_DIRECTORIES \"${preparazione};.\")
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_OUTPUT_FILE_PREFIX \"${USCITA}\")
set(CPACK_PACKAGE_DIRECTORY \"${USCITA}/cpack\")
")
execute_process(COMMAND "${CMAKE_CPACK_COMMAND}" --config "${configurazione}" RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "cpack: ${esito}")
endif()
message(STATUS "Archivio Windows: ${USCITA}/${nome}.zip")
