# Makes the class-data-sharing archive the Java VM maps at start: the JDK's own start-up
# classes and every class of the stand-in jar, dumped by the VM that will map it.
# Arguments: JAVA (the java launcher of that VM), JAR_TOOL, JAR, OUT.
get_filename_component(bin "${JAVA}" DIRECTORY)
get_filename_component(jdk "${bin}" DIRECTORY)
execute_process(COMMAND "${JAR_TOOL}" tf "${JAR}" OUTPUT_VARIABLE entries RESULT_VARIABLE listed)
set(classes "")
if(EXISTS "${jdk}/lib/classlist")
  file(READ "${jdk}/lib/classlist" classes)
endif()
string(REPLACE "\n" ";" entries "${entries}")
foreach(e IN LISTS entries)
  if(e MATCHES "^(.+)\\.class$")
    string(APPEND classes "${CMAKE_MATCH_1}\n")
  endif()
endforeach()
file(WRITE "${OUT}.classlist" "${classes}")
file(REMOVE "${OUT}")
# Dumped with the heap size and collector that JavaVm.cpp starts the VM with: archived objects
# of another heap layout are relocated at every start.
execute_process(COMMAND "${JAVA}" -Xshare:dump -Xmx64m -XX:+UseG1GC "-XX:SharedClassListFile=${OUT}.classlist"
                        "-XX:SharedArchiveFile=${OUT}" -cp "${JAR}"
                RESULT_VARIABLE dumped OUTPUT_QUIET ERROR_QUIET)
if(NOT listed EQUAL 0 OR NOT dumped EQUAL 0 OR NOT EXISTS "${OUT}")
  # The VM starts without it, only slower.
  message(WARNING "no class-data-sharing archive for ${JAR}: the Java VM starts without one")
  file(WRITE "${OUT}" "")
endif()
