# Run by CPack once the files are staged, before it packs them: every folder
# of the package is made rwxr-xr-x. CMake makes the folders it installs into
# with the umask of whoever builds, and a package built under umask 077 would
# bring private folders (/usr/share/man/man1 among them) to every machine it is
# installed on.
file(GLOB_RECURSE entrees LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
set(dossiers ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
foreach(entree IN LISTS entrees)
  if(IS_DIRECTORY "${entree}" AND NOT IS_SYMLINK "${entree}")
    list(APPEND dossiers "${entree}")
  endif()
endforeach()
file(CHMOD ${dossiers} PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
