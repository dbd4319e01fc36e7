# The licence texts, read by the licence dialogs from the program folder (bin/ of the build and
# of the installation).
foreach(text license.txt license_3rd_party.txt)
  configure_file(${CMAKE_SOURCE_DIR}/${text} ${CMAKE_BINARY_DIR}/bin/${text} COPYONLY)
  install(FILES ${CMAKE_SOURCE_DIR}/${text} DESTINATION bin)
endforeach()
