# cmake -DOBJDUMP=... -DEXE=program.exe -P check_system_imports.cmake
# Fails unless every library the program's import table names is one that
# Windows takes from the system folder whatever lies beside the program: the
# known DLLs, and the common controls, which the manifest binds to the
# system's side-by-side copy. Any other (winmm.dll, companion.dll) the
# program must load itself, from where it belongs.
cmake_policy(SET CMP0057 NEW)
set(system_libraries advapi32 comdlg32 gdi32 kernel32 msvcrt ole32 oleaut32 shell32 shlwapi
  user32 comctl32)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE exe RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "objdump failed on ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" lines "${exe}")
if(lines STREQUAL "")
  message(FATAL_ERROR "${EXE} names no library at all: not a program objdump could read")
endif()
set(named "")
foreach(line ${lines})
  string(REGEX REPLACE "DLL Name: ([^.]+)\\.dll" "\\1" name "${line}")
  string(TOLOWER "${name}" name)
  list(APPEND named ${name})
  if(NOT name IN_LIST system_libraries)
    message(FATAL_ERROR "${EXE} imports ${name}.dll, which Windows looks for beside the "
      "program first: load it from its own folder instead")
  endif()
endforeach()
message(STATUS "${EXE} imports only libraries of the system: ${named}")
