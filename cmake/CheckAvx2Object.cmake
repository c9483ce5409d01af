# Checks the AVX2 kernel's object as a MinGW compiler makes it (cmake -P):
#   cmake -DOBJDUMP=... -DNM=... -DOBJECTS=kernel.obj -DPROBE=probe.obj
#         -DEXPORTS=prefix;... -P CheckAvx2Object.cmake
# 1. No aligned 256-bit move to or from memory. Windows keeps the stack aligned
#    to 16 bytes only, so an aligned spill of a 256-bit register faults now and
#    then on real Windows (never under Wine, which does not check alignment).
# 2. No global symbol but the kernel's own entry (names starting with one of
#    EXPORTS). An inline or template function compiled here is a COMDAT copy
#    that the linker may keep for every caller, the SSE2 path included, where
#    its AVX instructions are illegal on a processor without AVX.
# PROBE, built with the kernel's options, holds an aligned 256-bit stack store
# written out as an instruction: unless the options turn it into an unaligned
# one, rule 1 fails on it.

set(failures "")

function(check_moves object)
  execute_process(COMMAND "${OBJDUMP}" -d --no-show-raw-insn "${object}"
                  OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    set(failures "${failures}\n${object}: objdump failed" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCHALL "[^\n]*vmov(dqa|aps|apd)[ \t][^\n]*%ymm[^\n]*\\([^\n]*" bad "${listing}")
  string(REGEX MATCHALL "[^\n]*vmov(dqa|aps|apd)[ \t][^\n]*\\([^\n]*%ymm[^\n]*" bad2 "${listing}")
  list(APPEND bad ${bad2})
  list(REMOVE_DUPLICATES bad)
  foreach(line IN LISTS bad)
    string(STRIP "${line}" line)
    set(failures "${failures}\n${object}: aligned 256-bit move: ${line}")
  endforeach()
  set(failures "${failures}" PARENT_SCOPE)
  set(listing "${listing}" PARENT_SCOPE)
endfunction()

foreach(object IN LISTS OBJECTS)
  check_moves("${object}")
  execute_process(COMMAND "${NM}" -g --defined-only "${object}"
                  OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    set(failures "${failures}\n${object}: nm failed")
    continue()
  endif()
  string(REPLACE "\n" ";" symbols "${symbols}")
  set(entries 0)
  foreach(line IN LISTS symbols)
    if(line MATCHES "^[0-9a-fA-F]+ [A-Za-z] (.+)$")
      set(name "${CMAKE_MATCH_1}")
      set(allowed FALSE)
      foreach(prefix IN LISTS EXPORTS)
        string(FIND "${name}" "${prefix}" at)
        if(at EQUAL 0)
          set(allowed TRUE)
          math(EXPR entries "${entries} + 1")
        endif()
      endforeach()
      if(NOT allowed)
        set(failures "${failures}\n${object}: exports ${name}")
      endif()
    endif()
  endforeach()
  if(entries EQUAL 0)
    set(failures "${failures}\n${object}: the kernel's entry is missing")
  endif()
endforeach()

check_moves("${PROBE}")
if(NOT listing MATCHES "vmovdqu[ \t]+%ymm0,-0x20\\(%rsp\\)")
  set(failures "${failures}\n${PROBE}: the probe's 256-bit stack store is missing")
endif()

if(failures)
  message(FATAL_ERROR "AVX2 object check failed:${failures}")
endif()
message(STATUS "AVX2 object: no aligned 256-bit moves, only its own entry exported")
