# Writes the text files of the Windows packages into STAGE with Windows line ends:
# README.txt from README.txt.in with the version, LICENSE.txt and THIRD-PARTY.txt as they are.
# Run at build time (cmake -P) with SOURCE_DIR, STAGE, PROJECT_VERSION, and the edition's
# SKIT_LANGUAGE_NAME (Chinese, English) and SKIT_LANGUAGE_SUFFIX (its files' "-en" or nothing).
function(write_crlf source target)
  file(READ ${source} text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${target} "${text}")
endfunction()

file(MAKE_DIRECTORY ${STAGE})
file(READ ${SOURCE_DIR}/packaging/windows/README.txt.in readme)
set(TITLE "Skitterling ${PROJECT_VERSION}, ${SKIT_LANGUAGE_NAME} edition")
string(LENGTH "${TITLE}" title_length)
string(REPEAT "=" ${title_length} TITLE_UNDERLINE)
string(CONFIGURE "${readme}" readme @ONLY)
file(WRITE ${STAGE}/README.txt.lf "${readme}")
write_crlf(${STAGE}/README.txt.lf ${STAGE}/README.txt)
file(REMOVE ${STAGE}/README.txt.lf)
write_crlf(${SOURCE_DIR}/LICENSE ${STAGE}/LICENSE.txt)
write_crlf(${SOURCE_DIR}/THIRD-PARTY ${STAGE}/THIRD-PARTY.txt)
