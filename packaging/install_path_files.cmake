# Runs at install time, from the install rules in CMakeLists.txt: writes the manual pages and the
# launcher for the prefix being installed to, and installs them.

function(installed_path relative_path result)
    cmake_path(ABSOLUTE_PATH relative_path BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
        OUTPUT_VARIABLE path)
    set(${result} "${path}" PARENT_SCOPE)
endfunction()

installed_path("${KESTROM_DATADIR}/kestrom" KESTROM_INSTALLED_DATA_DIR)
installed_path("${KESTROM_DOCDIR}" KESTROM_INSTALLED_DOC_DIR)

# Written in a folder of their own for this destination, so that two installs at once (a staged
# one and CPack's) do not write each other's files.
string(MD5 destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(written_dir "${KESTROM_INSTALL_TIME_DIR}/${destination}")

# Manual pages are installed compressed, as man reads them and Debian wants them; gzip -n keeps
# the file's name and time out, so that the same page gives the same bytes.
function(install_manual_page name)
    installed_path("${KESTROM_MANDIR}/man1" manual_dir)
    configure_file("${KESTROM_PACKAGING_DIR}/${name}.1.in" "${written_dir}/${name}.1" @ONLY)
    execute_process(COMMAND gzip -9nf "${written_dir}/${name}.1" COMMAND_ERROR_IS_FATAL ANY)
    file(INSTALL "${written_dir}/${name}.1.gz" DESTINATION "${manual_dir}")
endfunction()

install_manual_page(kestrom-decode)

if(KESTROM_WITH_WINDOW)
    install_manual_page(kestrom)
    installed_path("${KESTROM_BINDIR}/kestrom" KESTROM_INSTALLED_PROGRAM)
    installed_path("${KESTROM_DATADIR}/applications" launcher_dir)
    set(launcher "${written_dir}/${KESTROM_APPLICATION_ID}.desktop")
    configure_file("${KESTROM_PACKAGING_DIR}/kestrom.desktop.in" "${launcher}" @ONLY)
    file(INSTALL "${launcher}" DESTINATION "${launcher_dir}")
endif()

file(REMOVE_RECURSE "${written_dir}")
