# px_add_library(name SOURCES ... LIBS ...): one static library per folder.
function(px_add_library name)
    cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} STATIC ${A_SOURCES})
    target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${A_LIBS})
    target_compile_options(${name} PRIVATE -Wall -Wextra)
endfunction()

# px_add_qtest(name SOURCES ... LIBS ... [TIMEOUT s] [LABELS ...] [XSERVERS wm...]): one Qt
# Test program, run offscreen so it needs no display. With XSERVERS it runs instead on an X
# server of its own, once for each window manager named ("none" for none), as name_wm.
function(px_add_qtest name)
    cmake_parse_arguments(A "" "TIMEOUT" "SOURCES;LIBS;LABELS;XSERVERS" ${ARGN})
    if(NOT A_TIMEOUT)
        set(A_TIMEOUT 300)
    endif()
    add_executable(${name} ${A_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${A_LIBS})
    set(run $<TARGET_FILE:${name}>)
    if(PX_SANITIZE)
        set(run bash ${PROJECT_SOURCE_DIR}/tools/sanitizedtest.sh ${run})
    endif()
    if(NOT A_XSERVERS)
        add_test(NAME ${name} COMMAND ${run})
        set_tests_properties(${name} PROPERTIES
            TIMEOUT ${A_TIMEOUT}
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_LOGGING_RULES=qt.qpa.*=false"
            LABELS "${A_LABELS}")
        return()
    endif()
    foreach(wm ${A_XSERVERS})
        add_test(NAME ${name}_${wm}
            COMMAND bash ${PROJECT_SOURCE_DIR}/tests/common/xserver.sh ${wm} ${run})
        set_tests_properties(${name}_${wm} PROPERTIES
            TIMEOUT ${A_TIMEOUT}
            ENVIRONMENT "QT_QPA_PLATFORM=xcb;QT_LOGGING_RULES=qt.qpa.*=false"
            LABELS "${A_LABELS}")
    endforeach()
endfunction()

# Adds every sub-folder that has its own CMakeLists.txt, in name order.
function(px_add_subfolders)
    file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
    list(SORT children)
    foreach(child ${children})
        if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child}
           AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
            add_subdirectory(${child})
        endif()
    endforeach()
endfunction()

# Fails the configure step when target links, through any of its libraries, one of the
# toolkit's GUI modules: the link layer and the model stay data and protocol only.
function(px_require_guifree target)
    set(pending ${target})
    set(seen "")
    while(pending)
        list(POP_FRONT pending t)
        if(t IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${t})
        if(t MATCHES "^Qt6::(Gui|Widgets|OpenGL|OpenGLWidgets)$")
            message(FATAL_ERROR "${target} links ${t}; keep widgets out of it")
        endif()
        if(TARGET ${t} AND NOT t MATCHES "^Qt6::")
            get_target_property(libs ${t} LINK_LIBRARIES)
            if(libs)
                list(APPEND pending ${libs})
            endif()
        endif()
    endwhile()
endfunction()
