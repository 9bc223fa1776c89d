# Makes the class-data-sharing archive the Java VM maps at start: the JDK's own start-up
# classes, dumped by the VM that will map it. The stand-ins stay out: the VM shares an
# archive's application classes only from jars, and the host reads them from a folder.
# Arguments: JAVA (the java launcher of that VM), OUT.
get_filename_component(bin "${JAVA}" DIRECTORY)
get_filename_component(jdk "${bin}" DIRECTORY)
set(classes "")
if(EXISTS "${jdk}/lib/classlist")
  file(READ "${jdk}/lib/classlist" classes)
endif()
file(WRITE "${OUT}.classlist" "${classes}")
file(REMOVE "${OUT}")
# Dumped with the heap size and collector that JavaVm.cpp starts the VM with: archived objects
# of another heap layout are relocated at every start. Without a class path, the archive
# serves any class path the VM is started with.
execute_process(COMMAND "${CMAKE_COMMAND}" -E env --unset=CLASSPATH "${JAVA}" -Xshare:dump -Xmx64m -XX:+UseG1GC "-XX:SharedClassListFile=${OUT}.classlist"
                        "-XX:SharedArchiveFile=${OUT}"
                RESULT_VARIABLE dumped OUTPUT_QUIET ERROR_QUIET)
if(NOT dumped EQUAL 0 OR NOT EXISTS "${OUT}")
  # The VM starts without it, only slower.
  message(WARNING "no class-data-sharing archive: the Java VM starts without one")
  file(WRITE "${OUT}" "")
endif()
