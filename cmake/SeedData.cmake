# Copies every file of SRC into DST that DST does not have yet.
file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*)
file(MAKE_DIRECTORY ${DST})
# DTD sources are build input, not data the program reads.
list(FILTER files EXCLUDE REGEX "^dtd-src/")
foreach(f IN LISTS files)
  if(NOT EXISTS ${DST}/${f})
    get_filename_component(dir ${DST}/${f} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(COPY ${SRC}/${f} DESTINATION ${dir})
  endif()
endforeach()
