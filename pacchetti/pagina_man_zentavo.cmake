# Writes the manual page zentavo(1) with help2man from the program's Italian
# help, each command's own help added as a section, so every command and option
# the program knows is in the page and nothing else.
#   cmake -DZENTAVO=<program> -DHELP2MAN=<help2man> -DUSCITA=<zentavo.1> -P pagina_man_zentavo.cmake
execute_process(COMMAND "${ZENTAVO}" --help OUTPUT_VARIABLE aiuto RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "${ZENTAVO} --help: ${esito}")
endif()
# The commands are the indented words under "Comandi:".
string(REGEX MATCH "Comandi:\n.*" elenco "${aiuto}")
string(REGEX MATCHALL "\n  ([a-z-]+)" righe "${elenco}")
set(aggiunta "[COMMANDS]\n")
foreach(riga IN LISTS righe)
  string(STRIP "${riga}" comando)
  execute_process(COMMAND "${ZENTAVO}" ${comando} --help OUTPUT_VARIABLE testo RESULT_VARIABLE esito)
  if(NOT esito EQUAL 0)
    message(FATAL_ERROR "${ZENTAVO} ${comando} --help: ${esito}")
  endif()
  # roff: a leading dot or quote would be a request, backslashes escapes.
  string(REPLACE "\\" "\\\\" testo "${testo}")
  string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" testo "${testo}")
  string(APPEND aggiunta ".SS \"zentavo ${comando}\"\n.nf\n${testo}.fi\n")
endforeach()
string(APPEND aggiunta "
[ENVIRONMENT]
.TP
.B ZENTAVO_DATI
Cartella dei dati (GeoDati.dat, file dei comuni, confini) usata quando
.B \\-\\-cartella
non è indicata.
[FILES]
I dati si cercano accanto al programma (installazione in una sola cartella),
poi in
.I share/zentavo
del suo prefisso (per esempio
.IR /usr/share/zentavo ).
[SEE ALSO]
.BR zentavo\\-mappa (1),
.BR Zentavo_App (1)
")
get_filename_component(cartella "${USCITA}" DIRECTORY)
file(MAKE_DIRECTORY "${cartella}")
file(WRITE "${USCITA}.h2m" "${aggiunta}")
# help2man makes the SYNOPSIS from a line starting "Usage:": a stand-in named
# like the program gives it the Italian help with that one word translated.
set(sostituto "${cartella}/h2m/zentavo")
file(WRITE "${sostituto}" "#!/bin/sh\n\"${ZENTAVO}\" \"$@\" | sed 's/^Uso: /Usage: /'\n")
file(CHMOD "${sostituto}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE)
execute_process(
  COMMAND "${HELP2MAN}" --no-info --section=1 --version-option=--versione --help-option=--help
          "--name=azione sismica di progetto del D.M. 14/01/2008 per un sito italiano"
          "--include=${USCITA}.h2m" --output=${USCITA} "${sostituto}"
  RESULT_VARIABLE esito)
if(NOT esito EQUAL 0)
  message(FATAL_ERROR "help2man: ${esito}")
endif()
file(REMOVE_RECURSE "${USCITA}.h2m" "${cartella}/h2m")
