# Fails when the program or library FILE needs Qt or GDAL at load time
# (directly or through its dependencies, as ldd lists them): the calculation
# exports and the computing commands must start without them.
# Usage: cmake -DFILE=path -P senza_qt_ne_gdal.cmake
execute_process(COMMAND ldd "${FILE}" OUTPUT_VARIABLE dipendenze RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "ldd ${FILE} non riuscito (${esito})")
endif()
string(REGEX MATCHALL "lib(Qt6[A-Za-z]*|gdal)[^ \t\n]*" pesanti "${dipendenze}")
if(pesanti)
  list(REMOVE_DUPLICATES pesanti)
  message(FATAL_ERROR "${FILE} carica ${pesanti}")
endif()
message(STATUS "${FILE}: nessuna libreria Qt o GDAL")
