# Runs at install time, from the install rules in CMakeLists.txt: writes the manual pages and the
# launcher (the menu entry and the script that it starts) for the prefix being installed to, and
# installs them.

function(installed_path relative_path result)
    cmake_path(ABSOLUTE_PATH relative_path BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}" NORMALIZE
        OUTPUT_VARIABLE path)
    set(${result} "${path}" PARENT_SCOPE)
endfunction()

installed_path("${KESTROM_DATADIR}/kestrom" KESTROM_INSTALLED_DATA_DIR)
installed_path("${KESTROM_DOCDIR}" KESTROM_INSTALLED_DOC_DIR)
# The manual pages name the web page where this install has put it (a roff condition, 1 or 0).
if(EXISTS "$ENV{DESTDIR}${KESTROM_INSTALLED_DATA_DIR}/kestrom.html")
    set(KESTROM_WITH_WEB_PAGE 1)
else()
    set(KESTROM_WITH_WEB_PAGE 0)
endif()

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
    installed_path("${KESTROM_LIBEXECDIR}/kestrom" menu_script_dir)
    set(KESTROM_INSTALLED_MENU_SCRIPT "${menu_script_dir}/kestrom-from-menu")
    configure_file("${KESTROM_PACKAGING_DIR}/kestrom-from-menu.in"
        "${written_dir}/kestrom-from-menu" @ONLY)
    file(INSTALL "${written_dir}/kestrom-from-menu" DESTINATION "${menu_script_dir}"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
            WORLD_READ WORLD_EXECUTE)
    installed_path("${KESTROM_DATADIR}/applications" launcher_dir)
    set(launcher "${written_dir}/${KESTROM_APPLICATION_ID}.desktop")
    configure_file("${KESTROM_PACKAGING_DIR}/kestrom.desktop.in" "${launcher}" @ONLY)
    file(INSTALL "${launcher}" DESTINATION "${launcher_dir}")
endif()

file(REMOVE_RECURSE "${written_dir}")
