# Checks the portable zip: it unpacks to one folder named as the zip, holding exactly the shipped
# files, each the same as built, the texts with Windows line ends, the README naming the version,
# the edition and its own files, the notices in place. Run with ZIP, STAGE (the built files),
# VERSION, LANGUAGE_NAME (Chinese, English), SUFFIX ("-en" or nothing) and WORK (an empty
# folder to unpack into).
set(folder Skitterling-${VERSION}${SUFFIX})
set(shipped LICENSE.txt README.txt Skitterling.exe THIRD-PARTY.txt)
set(expected ${folder})
foreach(name IN LISTS shipped)
  list(APPEND expected ${folder}/${name})
endforeach()
set(failures "")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} -E tar xf ${ZIP} WORKING_DIRECTORY ${WORK} RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "cannot unpack ${ZIP}")
endif()

file(GLOB_RECURSE found RELATIVE ${WORK} LIST_DIRECTORIES true ${WORK}/*)
list(SORT found)
if(NOT found STREQUAL expected)
  list(APPEND failures "the zip holds [${found}], expected [${expected}]")
endif()

foreach(name IN LISTS shipped)
  if(EXISTS ${WORK}/${folder}/${name})
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${folder}/${name} ${STAGE}/${name} RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
      list(APPEND failures "${name} differs from the built file")
    endif()
  endif()
endforeach()

# The texts: Windows line ends only, and what each must say.
set(must_say
  "README.txt|Skitterling ${VERSION}, ${LANGUAGE_NAME} edition"
  "README.txt|its texts are in ${LANGUAGE_NAME}."
  "README.txt|Skitterling-${VERSION}${SUFFIX}-win64.zip"
  "README.txt|Skitterling-${VERSION}${SUFFIX}-setup.exe /S"
  "README.txt|\"Skitterling (${LANGUAGE_NAME})\""
  "LICENSE.txt|MIT License"
  "LICENSE.txt|Copyright (c) 2026 The Skitterling developers"
  "THIRD-PARTY.txt|zlib"
  "THIRD-PARTY.txt|Jean-loup Gailly and Mark Adler")
foreach(entry IN LISTS must_say)
  string(REPLACE "|" ";" entry "${entry}")
  list(GET entry 0 name)
  list(GET entry 1 phrase)
  if(EXISTS ${WORK}/${folder}/${name})
    file(READ ${WORK}/${folder}/${name} text)
    string(FIND "${text}" "${phrase}" at)
    if(at EQUAL -1)
      list(APPEND failures "${name} does not say \"${phrase}\"")
    endif()
    # Byte by byte (file(READ) as text drops carriage returns): no line feed alone.
    file(READ ${WORK}/${folder}/${name} bytes HEX)
    string(REGEX REPLACE "(..)" " \\1" bytes "${bytes}")
    string(REPLACE " 0d 0a" "" bytes "${bytes}")
    string(FIND "${bytes}" " 0a" bare_lf)
    if(NOT bare_lf EQUAL -1)
      list(APPEND failures "${name} has a line end without carriage return")
    endif()
  endif()
endforeach()

if(failures)
  list(JOIN failures "\n  " report)
  message(FATAL_ERROR "The portable zip ${ZIP}:\n  ${report}")
endif()
message(STATUS "${ZIP}: ${expected}")
