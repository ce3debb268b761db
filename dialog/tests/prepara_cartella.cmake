# Makes the demonstration install folder and puts a copy of the library and
# of its dialog module in it, so that both find their data beside themselves.
file(REMOVE_RECURSE "${CARTELLA}")
execute_process(COMMAND "${ZENTAVO}" importa --dimostrativi --cartella "${CARTELLA}" RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "zentavo importa non riuscito (${esito})")
endif()
file(COPY "${LIBRERIA}" "${MODULO}" DESTINATION "${CARTELLA}")
