# The Debian package of the FHS install: `cpack -G DEB` in the build folder
# writes zentavo_<version>_<arch>.deb (scripts/test-pacchetti.sh builds and
# checks it). Dependencies come from dpkg-shlibdeps over every program and
# module in the package.
set(CPACK_PACKAGE_NAME "zentavo")
set(CPACK_PACKAGE_VENDOR "Zentavo")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Zentavo <zentavo@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX "${ZENTAVO_PREFISSO_PACCHETTO}")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "science")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${ZENTAVO_PREFISSO_PACCHETTO}/${ZENTAVO_LIBDIR_INSTALLATA}")
# Leaflet is copied into the package (the online map's page loads it from its
# own folder, and the tree stays relocatable); the fonts are those the charts
# and the PDF report draw with; Qt's own catalogues make its standard dialogs
# (files, printing, colours) speak Italian like the rest of the program.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/zentavo")
# The first line is the synopsis; the rest, indented by CPack, the extended
# description.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "seismic design action of the Italian building code for any site
Zentavo gives structural engineers, for any site in Italy, the seismic design
action of the 2008 Italian building code (D.M. 14/01/2008): the return periods
of the limit states SLO, SLD, SLV, SLC and the parameters ag, Fo, Tc*,
interpolated from the code's 10,751-point reference grid, and the response
spectra built on them.
.
The package holds the command zentavo (one site, batches of sites, spectra,
PDF reports), the map dialog (zentavo-mappa, and Zentavo_App in the menu),
the shared library Zentavo_dll.so with its C headers for host programs, and
the data: the grid, the ISTAT municipalities and boundaries.")
if(ZENTAVO_REGISTRO_DI_SISTEMA)
  set(conffiles "${CMAKE_CURRENT_BINARY_DIR}/conffiles")
  file(WRITE "${conffiles}" "/etc/norvel/registro.reg\n")
  set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${conffiles}")
endif()
include(CPack)
