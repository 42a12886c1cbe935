# Writes the texts of the zip for Windows users so that every Notepad shows them rightly: CR LF
# line ends, and a byte-order mark before UTF-8 that is not plain ASCII.

# windows_text(SOURCE OUTPUT): SOURCE, a UTF-8 text with LF line ends (a byte-order mark or not),
# as OUTPUT.
function(windows_text source output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} text)
    windows_text_write("${text}" ${output})
endfunction()

# markdown_as_windows_text(SOURCE OUTPUT): a Markdown list of changes as plain text: headings
# underlined instead of marked with #, code without its backticks.
function(markdown_as_windows_text source output)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
    file(READ ${source} markdown)
    # One list element a line: the characters that a CMake list gives a meaning are held apart.
    string(ASCII 1 semicolon)
    string(ASCII 2 open_bracket)
    string(ASCII 3 close_bracket)
    string(REPLACE ";" "${semicolon}" markdown "${markdown}")
    string(REPLACE "[" "${open_bracket}" markdown "${markdown}")
    string(REPLACE "]" "${close_bracket}" markdown "${markdown}")
    string(REGEX REPLACE "\n$" "" markdown "${markdown}")
    string(REPLACE "\n" ";" lines "${markdown}")
    set(text "")
    foreach(line IN LISTS lines)
        string(REPLACE "`" "" line "${line}")
        if(line MATCHES "^(#+) (.*)$")
            set(heading "${CMAKE_MATCH_2}")
            set(underline_character "-")
            if(CMAKE_MATCH_1 STREQUAL "#")
                set(underline_character "=")
            endif()
            # The underline as long as the heading in characters: its UTF-8 bytes but those that
            # continue a character (10xxxxxx).
            string(HEX "${heading}" hex)
            string(REGEX MATCHALL "[0-9a-f][0-9a-f]" bytes "${hex}")
            list(FILTER bytes EXCLUDE REGEX "^[89ab]")
            list(LENGTH bytes length)
            string(REPEAT "${underline_character}" ${length} underline)
            string(APPEND text "${heading}\n${underline}\n")
        else()
            string(APPEND text "${line}\n")
        endif()
    endforeach()
    string(REPLACE "${semicolon}" ";" text "${text}")
    string(REPLACE "${open_bracket}" "[" text "${text}")
    string(REPLACE "${close_bracket}" "]" text "${text}")
    windows_text_write("${text}" ${output})
endfunction()

# windows_text_write(TEXT OUTPUT): TEXT with CR LF line ends, and the byte-order mark when it is
# not plain ASCII, into OUTPUT, which is written only when that changes it.
function(windows_text_write text output)
    string(ASCII 239 187 191 byte_order_mark)
    string(REGEX REPLACE "^${byte_order_mark}" "" text "${text}")
    string(REPLACE "\r\n" "\n" text "${text}")
    string(REPLACE "\n" "\r\n" text "${text}")
    string(REGEX MATCH "[^\t\r\n -~]" not_ascii "${text}")
    if(not_ascii)
        string(PREPEND text "${byte_order_mark}")
    endif()
    if(EXISTS ${output})
        file(READ ${output} written)
        if(written STREQUAL text)
            return()
        endif()
    endif()
    file(WRITE ${output} "${text}")
endfunction()
