# Installs the pinned npm packages of tools/html5-grammar (html-validate for the generator,
# vnu-jar for the validator agreement test) into a folder of the build tree, at test time:
#   cmake -DSOURCE=<tools/html5-grammar> -DDEST=<folder> -DNPM=<npm> -P install_packages.cmake
# Nothing is done when DEST already holds the packages of the same lock file. A failure is
# reported and left to the tests, which say what is missing.
foreach(file package.json package-lock.json)
  file(COPY ${SOURCE}/${file} DESTINATION ${DEST})
endforeach()
set(stamp ${DEST}/node_modules/.quillon-lock)
if(EXISTS ${stamp} AND EXISTS ${DEST}/node_modules/html-validate/package.json)
  file(READ ${stamp} installed)
  file(READ ${SOURCE}/package-lock.json wanted)
  if(installed STREQUAL wanted)
    message(STATUS "npm packages of ${DEST} are up to date")
    return()
  endif()
endif()
execute_process(COMMAND ${NPM} ci --ignore-scripts --no-audit --no-fund
                WORKING_DIRECTORY ${DEST} RESULT_VARIABLE result)
if(result EQUAL 0)
  file(COPY_FILE ${SOURCE}/package-lock.json ${stamp})
else()
  message(WARNING "npm ci in ${DEST} failed (${result}); the html5 grammar tests will say what is missing")
endif()
