# Turns the source that wxrc wrote into the one the library compiles: wxrc takes each file's
# MIME type from the build machine's MIME database, so the types are set here by extension to
# give the same registrations on every machine.
# COUNT is the number of files the document registers, itself included.
#   cmake -DINPUT=<wxrc output> -DOUTPUT=<source to write> -DCOUNT=<n> -P finish_xrc_source.cmake
file(READ "${INPUT}" source)
set(call "(\\$[^\"]*\\.EXT\"\\), xml_res_file_[0-9]+, xml_res_size_[0-9]+, wxT\\(\")[^\"]*\"")
foreach(pair "png;image/png" "ico;image/x-icon" "xml;text/xml")
  list(GET pair 0 extension)
  list(GET pair 1 mime)
  string(REPLACE "EXT" "${extension}" pattern "${call}")
  string(REGEX REPLACE "${pattern}" "\\1${mime}\"" source "${source}")
endforeach()
string(REGEX MATCHALL "XRC_ADD_FILE\\(wxT" added "${source}")
list(LENGTH added count)
if(NOT count EQUAL "${COUNT}")
  message(FATAL_ERROR "wxrc registered ${count} files, ${COUNT} expected")
endif()
file(WRITE "${OUTPUT}" "${source}")
