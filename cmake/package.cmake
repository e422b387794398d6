# The installed package: libraries with their public headers, the programs with their man pages
# and completion, a CMake config package (find_package(jt65chain)), a pkg-config file and the
# licence.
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
    # The Python module links them into a shared object.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ${JT65_BUILD_PYTHON})
  endif()
  install(TARGETS ${target} EXPORT jt65chainTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
    INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  set_property(GLOBAL APPEND PROPERTY JT65_PACKAGED_LIBRARIES ${target})
endfunction()

# Called once all subsystems are added.
function(jt65_install_package)
  get_property(libraries GLOBAL PROPERTY JT65_PACKAGED_LIBRARIES)

  # A static library's PRIVATE dependencies stay on its exported link interface, but these two
  # bring nothing to a link line: jt65_warnings holds this build's compiler flags and
  # nlohmann_json is headers only. Dropped there, neither is needed by a user of the package.
  foreach(library IN LISTS libraries)
    get_target_property(interface ${library} INTERFACE_LINK_LIBRARIES)
    if(interface)
      list(REMOVE_ITEM interface "$<LINK_ONLY:jt65_warnings>"
                                 "$<LINK_ONLY:nlohmann_json::nlohmann_json>")
      set_target_properties(${library} PROPERTIES INTERFACE_LINK_LIBRARIES "${interface}")
    endif()
  endforeach()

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
  # Subsystems are added after the ones they use, so the reverse order links statically.
  set(JT65_PC_LIBS "")
  foreach(library IN LISTS libraries)
    get_target_property(type ${library} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
      string(PREPEND JT65_PC_LIBS " -l${library}")
    endif()
  endforeach()
  configure_file(${PROJECT_SOURCE_DIR}/cmake/jt65chain.pc.in ${PROJECT_BINARY_DIR}/jt65chain.pc
    @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/jt65chain.pc
          DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

  install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR})
endfunction()
