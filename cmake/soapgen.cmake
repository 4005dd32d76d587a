# The contract generator: each declaration file (*.soap) becomes C++ at build
# time (tools/soapgen/README.md describes the format).
add_executable(soapgen
    ${CMAKE_SOURCE_DIR}/tools/soapgen/soapgen.cpp
    ${CMAKE_SOURCE_DIR}/platform/soap/DataContractName.cpp
    ${CMAKE_SOURCE_DIR}/platform/soap/NamespaceRoles.cpp
    ${CMAKE_SOURCE_DIR}/platform/soap/Registrations.cpp)
target_include_directories(soapgen PRIVATE ${CMAKE_SOURCE_DIR}/platform)
target_link_libraries(soapgen PRIVATE Qt6::Core)
set_target_properties(soapgen PROPERTIES AUTOMOC OFF)

# Generates the unit files below <root> and builds them into <target>; a unit
# in <root>/a/b/U.soap is included as "a/b/U.h". The shared declaration files
# (*.soapdecl) a unit takes are listed in its dependency file, so a change to
# one of them regenerates every unit that takes it.
function(soapgen_add target root)
    file(GLOB_RECURSE declarations CONFIGURE_DEPENDS ${root}/*.soap)
    if(NOT declarations)
        return()
    endif()
    set(genroot ${CMAKE_BINARY_DIR}/generated/soapgen/${target})
    set(outputs)
    foreach(declaration IN LISTS declarations)
        get_filename_component(unit ${declaration} NAME_WE)
        file(RELATIVE_PATH relative ${root} ${declaration})
        get_filename_component(folder ${relative} DIRECTORY)
        set(outdir ${genroot}/${folder})
        # A unit that says `split` gets one more source per step.
        set(stepsources)
        file(STRINGS ${declaration} lines REGEX "^(split|step)( |$)")
        if("split" IN_LIST lines)
            set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${declaration})
            foreach(line IN LISTS lines)
                if(line MATCHES "^step +([A-Za-z_][A-Za-z0-9_]*)")
                    list(APPEND stepsources ${outdir}/${unit}_${CMAKE_MATCH_1}.cpp)
                endif()
            endforeach()
        endif()
        add_custom_command(OUTPUT ${outdir}/${unit}.h ${outdir}/${unit}.cpp ${stepsources}
            COMMAND soapgen ${declaration} ${outdir}
            DEPENDS soapgen ${declaration}
            DEPFILE ${outdir}/${unit}.d
            COMMENT "soapgen ${relative}")
        list(APPEND outputs ${outdir}/${unit}.h ${outdir}/${unit}.cpp ${stepsources})
    endforeach()
    set_source_files_properties(${outputs} PROPERTIES GENERATED ON SKIP_AUTOMOC ON)
    # The target lives in another folder: a target here carries the rules.
    add_custom_target(soapgen_${target} DEPENDS ${outputs})
    add_dependencies(${target} soapgen_${target})
    target_sources(${target} PRIVATE ${outputs})
    target_include_directories(${target} PUBLIC ${genroot})
endfunction()

if(TARGET cobranca_objs)
    soapgen_add(cobranca_objs ${CMAKE_SOURCE_DIR}/src)
endif()
if(TARGET test_soap)
    soapgen_add(test_soap ${CMAKE_SOURCE_DIR}/tests/soap)
endif()
if(TARGET test_wscontracts)
    soapgen_add(test_wscontracts ${CMAKE_SOURCE_DIR}/tests/wscontracts)
endif()
