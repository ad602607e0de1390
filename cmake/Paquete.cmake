# The Debian package velmora_<version>_amd64.deb (./scripts/paquete): what `cmake --install` puts
# under /usr. The libraries the binaries link are found by dpkg-shlibdeps; what Qt and the program
# load at run time without linking it is named here.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Velmora <soporte@velmora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Velmora: vehicle-type maintenance (Ta_Quendal) and its database tools")
set(CPACK_PACKAGE_DESCRIPTION "Ta_Quendal maintains the vehicle-type table of the Velmora suite's database. The package also carries velmora-db, velmora-json and a SQLite extension with the suite's collation and functions.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The platform plugins (xcb, wayland, offscreen) are loaded by Qt, never linked.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The ODBC drivers of the server connections, a font for the windows, and xdg-open for the links
# the program opens.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "odbc-postgresql, tdsodbc, fonts-dejavu-core, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
