# scrivane_embed_files(OUTPUT HEADER TYPE FUNCTION FOLDER NAME...): writes
# OUTPUT, a C++ source that holds the named files of FOLDER as byte arrays
# and defines `std::span<const TYPE> FUNCTION()`, the table of them ordered
# by file name, each entry {name, bytes, size}; HEADER (which declares TYPE
# and FUNCTION) is included. A missing file stops the configure step; a
# changed one runs it again.
function(scrivane_embed_files output header type function folder)
  set(files "")
  foreach(name IN LISTS ARGN)
    set(file ${folder}/${name})
    if(NOT EXISTS ${file})
      message(FATAL_ERROR "${file} is missing")
    endif()
    list(APPEND files ${file})
  endforeach()
  list(SORT files)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
  set(arrays "")
  set(entries "")
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    string(MAKE_C_IDENTIFIER "k_${name}" symbol)
    file(READ ${file} hex HEX)
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    # CMake's expressions have no counted repeat: sixteen bytes a line.
    string(REPEAT "0x[0-9a-f][0-9a-f]," 16 row)
    string(REGEX REPLACE "(${row})" "\\1\n    " bytes "${bytes}")
    string(APPEND arrays "const unsigned char ${symbol}[] = {\n    ${bytes}};\n")
    string(APPEND entries "    {\"${name}\", ${symbol}, sizeof ${symbol}},\n")
  endforeach()
  file(RELATIVE_PATH from ${CMAKE_SOURCE_DIR} ${folder})
  set(text "// Generated from ${from} by cmake/embed_files.cmake; do not edit.\n")
  string(APPEND text "#include \"${header}\"\n\nnamespace scrivane {\n\nnamespace {\n\n")
  string(APPEND text "${arrays}\nconst ${type} kFiles[] = {\n${entries}};\n\n}  // namespace\n\n")
  string(APPEND text "std::span<const ${type}> ${function}() {\n  return kFiles;\n}\n\n")
  string(APPEND text "}  // namespace scrivane\n")
  # Written through a copy so that an unchanged table is not compiled again.
  file(WRITE ${output}.tmp "${text}")
  configure_file(${output}.tmp ${output} COPYONLY)
endfunction()
