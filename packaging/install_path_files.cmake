# Runs at install time, from the install rules in CMakeLists.txt: writes the manual page and the
# launcher for the prefix being installed to, and installs them.

function(installed_path relative_path result)
    cmake_path(ABSOLUTE_PATH relative_path BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
        OUTPUT_VARIABLE path)
    set(${result} "${path}" PARENT_SCOPE)
endfunction()

installed_path("${KESTROM_DATADIR}/kestrom" KESTROM_INSTALLED_DATA_DIR)

# Written in a folder of their own for this destination, so that two installs at once (a staged
# one and CPack's) do not write each other's files.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(written_dir "${KESTROM_INSTALL_TIME_DIR}/${destination}")

installed_path("${KESTROM_MANDIR}/man1" manual_dir)
configure_file("${KESTROM_PACKAGING_DIR}/kestrom-decode.1.in"
    "${written_dir}/kestrom-decode.1" @ONLY)
file(INSTALL "${written_dir}/kestrom-decode.1" DESTINATION "${manual_dir}")

if(KESTROM_WITH_WINDOW)
    installed_path("${KESTROM_BINDIR}/kestrom" KESTROM_INSTALLED_PROGRAM)
    installed_path("${KESTROM_DATADIR}/applications" launcher_dir)
    set(launcher "${written_dir}/${KESTROM_APPLICATION_ID}.desktop")
    configure_file("${KESTROM_PACKAGING_DIR}/kestrom.desktop.in" "${launcher}" @ONLY)
    file(INSTALL "${launcher}" DESTINATION "${launcher_dir}")
endif()

file(REMOVE_RECURSE "${written_dir}")
