# The plug-in: every source under the subsystem folders, compiled once per host generation into a
# object library (hidden symbols, also linked by the tests) and a loadable module exporting only
# PluginMain, assembled into a bundle folder with its resources.
set(KV_PLUGIN_DIRS core geometry ui presets help tools live effects)
set(KV_PLUGIN_SOURCES)
foreach(dir ${KV_PLUGIN_DIRS})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND KV_PLUGIN_SOURCES ${_src})
endforeach()
file(GLOB_RECURSE KV_CS6_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/variants/*.cpp)

file(GLOB_RECURSE KV_RESOURCE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/bundle/*)
set(KV_SETTINGS_SRC ${CMAKE_SOURCE_DIR}/resources/Kelvara2_Default_Settings_US)
set(KV_HELP_SRC ${CMAKE_SOURCE_DIR}/resources/Kelvara2_Help_US)
# The help folder is shipped beside the bundles even while it holds no pages yet.
set(KV_HELP_COPY)
if(EXISTS ${KV_HELP_SRC})
  set(KV_HELP_COPY COMMAND ${CMAKE_COMMAND} -E copy_directory ${KV_HELP_SRC} ${KV_BUNDLE_DIR}/Kelvara2_Help_US)
endif()

foreach(build ${KV_BUILDS})
  kv_gen_definition(${build} gen)
  set(lib kelvara2_plugin_${build})
  set(sources ${KV_PLUGIN_SOURCES})
  if(build STREQUAL "CS6")
    list(APPEND sources ${KV_CS6_SOURCES})
  endif()
  add_library(${lib} OBJECT ${sources})
  target_compile_definitions(${lib} PUBLIC ${gen})
  target_include_directories(${lib} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${lib} PUBLIC kelvara_sdk_${build})
  if(TARGET kelvara_appkit)
    target_link_libraries(${lib} PUBLIC kelvara_appkit)
  endif()
  set_target_properties(${lib} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

  set(name Kelvara2-${build})
  set(bundle ${KV_BUNDLE_DIR}/${name}.bundle)
  add_library(${name} MODULE $<TARGET_OBJECTS:${lib}> $<TARGET_OBJECTS:kelvara_sdk_${build}>)
  if(TARGET kelvara_appkit)
    target_link_libraries(${name} PRIVATE kelvara_appkit)
  endif()
  target_link_options(${name} PRIVATE -Wl,--no-undefined)
  set_target_properties(${name} PROPERTIES
    PREFIX "" SUFFIX ""
    OUTPUT_NAME ${name}
    LIBRARY_OUTPUT_DIRECTORY ${bundle}/Contents/MacOS
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  set(KV_BUNDLE_ID "local.kelvarahost.plugin.${name}")
  set(KV_BUNDLE_NAME ${name})
  configure_file(${CMAKE_SOURCE_DIR}/resources/Info.plist.in ${bundle}/Contents/Info.plist @ONLY)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bundle}/Contents/Resources
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/resources/bundle ${bundle}/Contents/Resources
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${KV_SETTINGS_SRC} ${KV_BUNDLE_DIR}/Kelvara2_Default_Settings_US
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KV_BUNDLE_DIR}/Kelvara2_Help_US
    ${KV_HELP_COPY}
    VERBATIM)
endforeach()
