# Fails when a file of a lower layer includes a header of a higher one.
# The include roots already stop "ui/..." there; this also catches a path
# that climbs out of its folder ("../ui/...") and any upward name.
#   cmake -DSOURCE_DIR=<src> -P LayeringCheck.cmake
set(rules
    "model|ui/|commands/|wordfile/|rules/|formats/|app/|\\.\\./"
    "rules|ui/|commands/|wordfile/|formats/|app/|\\.\\./"
    "wordfile|ui/|commands/|rules/|formats/|app/|\\.\\./"
    "formats|ui/|commands/|app/|\\.\\./"
    "commands|ui/|app/|\\.\\./"
    # The mode folders stand side by side on ui/main and ui/toolkit: what two
    # of them need moves down a floor.
    "ui/editing|ui/files/|ui/training/|ui/wordlist/|app/|\\.\\./"
    "ui/files|ui/editing/|ui/training/|ui/wordlist/|app/|\\.\\./"
    "ui/training|ui/editing/|ui/files/|ui/wordlist/|app/|\\.\\./"
    "ui/wordlist|ui/editing/|ui/files/|ui/training/|ui/main/|app/|\\.\\./"
    "ui/main|ui/editing/|ui/files/|ui/training/|ui/wordlist/|app/|\\.\\./"
    "ui/toolkit|ui/main/|ui/editing/|ui/files/|ui/training/|ui/wordlist/|app/|\\.\\./")
set(failures "")
foreach(rule IN LISTS rules)
    string(REPLACE "|" ";" parts "${rule}")
    list(POP_FRONT parts layer)
    file(GLOB_RECURSE files "${SOURCE_DIR}/${layer}/*.h" "${SOURCE_DIR}/${layer}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
        foreach(line IN LISTS includes)
            foreach(forbidden IN LISTS parts)
                if(line MATCHES "[\"</]${forbidden}")
                    string(APPEND failures "${file}: ${line}\n")
                endif()
            endforeach()
        endforeach()
    endforeach()
endforeach()
if(failures)
    message(FATAL_ERROR "Includes that point up the layers:\n${failures}")
endif()
message(STATUS "Every include points down the layers")
