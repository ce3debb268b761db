# Installs the online map's page: our own files as they are, and Leaflet's
# script, style and marker pictures from the Debian package into "leaflet/".
set(ZENTAVO_LEAFLET_DIR "/usr/share/javascript/leaflet" CACHE PATH
    "Leaflet as Debian's libjs-leaflet installs it")
if(NOT EXISTS "${ZENTAVO_LEAFLET_DIR}/leaflet.js")
  message(FATAL_ERROR "Leaflet non trovato in ${ZENTAVO_LEAFLET_DIR}: installare libjs-leaflet "
                      "(scripts/setup-debian.sh)")
endif()
set(file_pagina_web "")
foreach(nome IN ITEMS Norvel.htm norvel.js norvel.css norvel_servizi.js)
  list(APPEND file_pagina_web "${CMAKE_CURRENT_SOURCE_DIR}/web/${nome}|${ZENTAVO_INSTALL_DIR}/${nome}")
endforeach()
foreach(nome IN ITEMS leaflet.js leaflet.css images/layers.png images/layers-2x.png images/marker-icon.png
                      images/marker-icon-2x.png images/marker-shadow.png)
  list(APPEND file_pagina_web "${ZENTAVO_LEAFLET_DIR}/${nome}|${ZENTAVO_INSTALL_DIR}/leaflet/${nome}")
endforeach()
set(pagina_web_installata "")
foreach(coppia IN LISTS file_pagina_web)
  string(REPLACE "|" ";" coppia "${coppia}")
  list(GET coppia 0 origine)
  list(GET coppia 1 destinazione)
  add_custom_command(OUTPUT "${destinazione}"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${origine}" "${destinazione}"
    DEPENDS "${origine}")
  list(APPEND pagina_web_installata "${destinazione}")
endforeach()
add_custom_target(zentavo_pagina_web ALL DEPENDS ${pagina_web_installata})
