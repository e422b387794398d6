# The installed package: libraries with their public headers, the programs, a CMake config
# package (find_package(jt65chain)) and a pkg-config file.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(JT65_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/jt65chain)

# jt65_package_library(jt65_x): C++20 for users, the alias jt65::x, and installation of the
# library with SUBSYSTEM/include/ (headers under include/jt65/x/).
function(jt65_package_library target)
  string(REGEX REPLACE "^jt65_" "" short ${target})
  add_library(jt65::${short} ALIAS ${target})
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${short})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_compile_features(${target} INTERFACE cxx_std_20)
  else()
    target_compile_features(${target} PUBLIC cxx_std_20)
  endif()
  install(TARGETS ${target} EXPORT jt65chainTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()

# Called once all subsystems are added.
function(jt65_install_package)
  install(TARGETS jt65_warnings EXPORT jt65chainTargets)
  install(TARGETS jt65demo jt65lab RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(EXPORT jt65chainTargets NAMESPACE jt65:: DESTINATION ${JT65_CONFIG_DIR})

  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/jt65chainConfig.cmake.in
    ${PROJECT_BINARY_DIR}/jt65chainConfig.cmake INSTALL_DESTINATION ${JT65_CONFIG_DIR})
  write_basic_package_version_file(${PROJECT_BINARY_DIR}/jt65chainConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${PROJECT_BINARY_DIR}/jt65chainConfig.cmake
                ${PROJECT_BINARY_DIR}/jt65chainConfigVersion.cmake
          DESTINATION ${JT65_CONFIG_DIR})

  # The prefix is found from where the file lies, so that --install --prefix anywhere works.
  file(RELATIVE_PATH JT65_PC_TO_PREFIX /p/${CMAKE_INSTALL_LIBDIR}/pkgconfig /p)
  string(REGEX REPLACE "/$" "" JT65_PC_TO_PREFIX "${JT65_PC_TO_PREFIX}")
  configure_file(${PROJECT_SOURCE_DIR}/cmake/jt65chain.pc.in ${PROJECT_BINARY_DIR}/jt65chain.pc
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/jt65chain.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
endfunction()
