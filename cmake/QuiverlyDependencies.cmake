# Imported and interface targets for the libraries the program calls.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

# FFmpeg 5.1 (Debian's libav*-dev).
pkg_check_modules(FFMPEG REQUIRED IMPORTED_TARGET libavformat libavcodec libavutil libswscale)
add_library(quiverly::ffmpeg ALIAS PkgConfig::FFMPEG)

# OpenCV 4.6.
find_package(OpenCV 4 REQUIRED COMPONENTS core imgproc imgcodecs calib3d dnn photo video)
add_library(quiverly_opencv INTERFACE)
target_include_directories(quiverly_opencv SYSTEM INTERFACE ${OpenCV_INCLUDE_DIRS})
target_link_libraries(quiverly_opencv INTERFACE ${OpenCV_LIBS})
add_library(quiverly::opencv ALIAS quiverly_opencv)

# wxWidgets 3.2: FindwxWidgets of CMake 3.25 gives variables only.
find_package(wxWidgets 3.2 REQUIRED COMPONENTS aui html xrc xml adv core base)
add_library(quiverly_wx INTERFACE)
target_include_directories(quiverly_wx SYSTEM INTERFACE ${wxWidgets_INCLUDE_DIRS})
target_compile_definitions(quiverly_wx INTERFACE ${wxWidgets_DEFINITIONS})
target_compile_options(quiverly_wx INTERFACE ${wxWidgets_CXX_FLAGS})
target_link_libraries(quiverly_wx INTERFACE ${wxWidgets_LIBRARIES})
add_library(quiverly::wx ALIAS quiverly_wx)

# GTK and X11, for the few calls the toolkit does not wrap.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0 x11)
add_library(quiverly::gtk ALIAS PkgConfig::GTK3)

find_package(CURL REQUIRED)

# ONNX Runtime: headers of API 21 with the 1.30 library; the program asks for API 15.
set(ORT_ROOT "${QUIVERLY_DEPS}/onnxruntime")
if(NOT EXISTS "${ORT_ROOT}/include/onnxruntime_c_api.h" OR NOT EXISTS "${ORT_ROOT}/lib/libonnxruntime.so.1")
  message(FATAL_ERROR "ONNX Runtime not found in ${ORT_ROOT}: run scripts/setup.sh first")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
configure_file("${ORT_ROOT}/lib/libonnxruntime.so.1" "${CMAKE_BINARY_DIR}/lib/libonnxruntime.so.1" COPYONLY)
add_library(quiverly::onnxruntime SHARED IMPORTED GLOBAL)
set_target_properties(quiverly::onnxruntime PROPERTIES
  IMPORTED_LOCATION "${CMAKE_BINARY_DIR}/lib/libonnxruntime.so.1"
  IMPORTED_SONAME "libonnxruntime.so.1"
  INTERFACE_INCLUDE_DIRECTORIES "${ORT_ROOT}/include")

# The face model, copied into data/ of the program folder.
set(QUIVERLY_MODEL "${QUIVERLY_DEPS}/model/data6l.dat")
if(NOT EXISTS "${QUIVERLY_MODEL}")
  message(FATAL_ERROR "Face model not found at ${QUIVERLY_MODEL}: run scripts/setup.sh first")
endif()
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/bin/data)
configure_file("${QUIVERLY_MODEL}" "${CMAKE_BINARY_DIR}/bin/data/data6l.dat" COPYONLY)
set(QUIVERLY_SMALL_MODEL "${QUIVERLY_DEPS}/model/yolov8-lite-t-face.onnx")
