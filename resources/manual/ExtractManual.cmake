# Writes the user manual the program shows (Help -> User manual): the README
# from its start up to, not including, the first section for developers, so
# that the manual and the README never say different things.
#   cmake -DREADME=README.md -DOUTPUT=manual.md -P ExtractManual.cmake
file(READ "${README}" text)
string(FIND "${text}" "\n## Testing\n" end)
if(end EQUAL -1)
  message(FATAL_ERROR "${README}: no \"## Testing\" section, where the user manual ends")
endif()
string(SUBSTRING "${text}" 0 ${end} manual)
file(WRITE "${OUTPUT}.tmp" "${manual}\n")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
