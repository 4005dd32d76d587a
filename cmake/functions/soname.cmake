include_guard(GLOBAL)
# cobranca_soname(<library file> <variable>): the name the loader looks for
# when the library is opened at run time (its SONAME), read from the file
# the build found.
function(cobranca_soname library variable)
    get_filename_component(real "${library}" REALPATH)
    find_program(COBRANCA_OBJDUMP NAMES objdump ${CMAKE_OBJDUMP} REQUIRED)
    execute_process(COMMAND ${COBRANCA_OBJDUMP} -p "${real}" OUTPUT_VARIABLE dump
        RESULT_VARIABLE failed ERROR_QUIET)
    string(REGEX MATCH "SONAME[ \t]+([^ \t\r\n]+)" found "${dump}")
    if(failed OR NOT found)
        message(FATAL_ERROR "no SONAME in ${real}")
    endif()
    set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
