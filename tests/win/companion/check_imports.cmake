# cmake -DOBJDUMP=... -DDLL=companion.dll -DEXE=program.exe -P check_imports.cmake
# Fails unless the DLL exports each function under its plain name and the
# program's import table takes each one from companion.dll by that name.
set(names HelpFile Forum RequestAFeature BugReport CompanionSetStatusLine CompanionSetSeen
  CompanionSetOpenObserver)

execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dll RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${DLL}")
endif()
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table[^\n]*\n(([^\n]+\n)*)" exports "${dll}")
foreach(name ${names})
  if(NOT exports MATCHES "\\] ${name}\n")
    message(FATAL_ERROR "${DLL} does not export ${name} by name:\n${exports}")
  endif()
endforeach()

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE exe RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}")
endif()
# The import block of companion.dll: from its "DLL Name" line to the next blank line.
string(REGEX MATCH "DLL Name: companion\\.dll\n(([^\n]+\n)*)" imports "${exe}")
if(imports STREQUAL "")
  message(FATAL_ERROR "${EXE} does not import companion.dll")
endif()
foreach(name ${names})
  # A by-name entry shows its hint and name; an ordinal import would show <none>.
  if(NOT imports MATCHES "[0-9a-f]+[ \t]+[0-9]+[ \t]+${name}\n")
    message(FATAL_ERROR "${EXE} does not import ${name} by name:\n${imports}")
  endif()
endforeach()
message(STATUS "companion.dll exports and ${EXE} imports by name: ${names}")
