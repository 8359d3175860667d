# The browser build's libraries, under the names the desktop's Debian packages give them, so that
# src/ links the same way on both. Emscripten brings GLFW 3, WebGL 2 and OpenAL (on Web Audio);
# Bullet, Assimp (its OBJ importer), inih and Dear ImGui are built here from third_party/ (see its
# README); GLM and stb are header-only and come from Debian's own headers. Only the browser build reads
# this file: the desktop keeps Debian's packages.

set(VEXA_THIRD_PARTY ${CMAKE_SOURCE_DIR}/third_party)

# Exceptions are caught as on the desktop (Assimp reports a broken model by throwing, the shader loader
# a missing file). Debian's emscripten ships its C++ library for JavaScript-assisted exceptions only.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Debian's header-only GLM and stb, without the rest of /usr/include (the host's C library headers must
# not reach the WebAssembly compiler).
set(VEXA_WEB_SYSTEM_HEADERS ${CMAKE_BINARY_DIR}/system-headers)
file(MAKE_DIRECTORY ${VEXA_WEB_SYSTEM_HEADERS})
foreach(name glm stb)
    if(NOT EXISTS /usr/include/${name})
        message(FATAL_ERROR "/usr/include/${name} is missing: install libglm-dev and libstb-dev (scripts/setup.sh)")
    endif()
    file(CREATE_LINK /usr/include/${name} ${VEXA_WEB_SYSTEM_HEADERS}/${name} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${VEXA_WEB_SYSTEM_HEADERS})
# Debian's libstb holds stb_image's code on the desktop; here it is compiled from the same header.
add_library(vexa_stb_image STATIC ${CMAKE_SOURCE_DIR}/web/StbImage.c)
target_compile_options(vexa_stb_image PRIVATE -w)
target_include_directories(vexa_stb_image SYSTEM PUBLIC ${VEXA_WEB_SYSTEM_HEADERS}/stb)
add_library(PkgConfig::STB ALIAS vexa_stb_image)

# WebGL 2 through emscripten; <GL/glew.h> is the browser's stand-in in web/include.
add_library(OpenGL::GL INTERFACE IMPORTED)
target_include_directories(OpenGL::GL INTERFACE ${CMAKE_SOURCE_DIR}/web/include)
target_link_options(OpenGL::GL INTERFACE -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
add_library(GLEW::GLEW INTERFACE IMPORTED)
target_link_libraries(GLEW::GLEW INTERFACE OpenGL::GL)
add_library(glfw INTERFACE IMPORTED)
target_include_directories(glfw INTERFACE ${CMAKE_SOURCE_DIR}/web/include)
# <GLFW/glfw3.h> brings OpenGL ES 3's header, the one the stand-in for GLEW includes.
target_compile_definitions(glfw INTERFACE GLFW_INCLUDE_ES3)
target_link_options(glfw INTERFACE -sUSE_GLFW=3)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED)
target_link_libraries(PkgConfig::OPENAL INTERFACE openal)

# The platform's answers (framework/Platform.h) are the browser's.
set(VEXA_PLATFORM_SOURCE ${CMAKE_SOURCE_DIR}/web/Platform.cpp)
# The sound files are decoded by web/SoundDecoder.cpp (stb_vorbis and its own WAV reader) in place of
# the desktop's libsndfile one.
set(VEXA_SOUND_DECODER_SOURCE ${CMAKE_SOURCE_DIR}/web/SoundDecoder.cpp)
set(VEXA_SOUND_DECODER_LIBS vexa_stb_vorbis)

# Third-party code builds as it is, without our warnings.
function(vexa_third_party_library name)
    add_library(${name} STATIC ${ARGN})
    target_compile_options(${name} PRIVATE -w)
endfunction()

# Bullet 3.24 in single precision, as Debian builds it.
file(GLOB_RECURSE VEXA_BULLET_SOURCES
     ${VEXA_THIRD_PARTY}/bullet/src/LinearMath/*.cpp
     ${VEXA_THIRD_PARTY}/bullet/src/BulletCollision/*.cpp
     ${VEXA_THIRD_PARTY}/bullet/src/BulletDynamics/*.cpp)
vexa_third_party_library(vexa_bullet ${VEXA_BULLET_SOURCES})
target_include_directories(vexa_bullet SYSTEM PUBLIC ${VEXA_THIRD_PARTY}/bullet/src)
add_library(PkgConfig::BULLET ALIAS vexa_bullet)

# inih with its C++ INIReader.
vexa_third_party_library(vexa_inih ${VEXA_THIRD_PARTY}/inih/ini.c ${VEXA_THIRD_PARTY}/inih/cpp/INIReader.cpp)
target_include_directories(vexa_inih SYSTEM PUBLIC ${VEXA_THIRD_PARTY}/inih ${VEXA_THIRD_PARTY}/inih/cpp)
add_library(PkgConfig::INIREADER ALIAS vexa_inih)

# Dear ImGui 1.86 with its OpenGL 3 renderer on OpenGL ES 3 (WebGL 2).
vexa_third_party_library(vexa_imgui
    ${VEXA_THIRD_PARTY}/imgui/imgui.cpp ${VEXA_THIRD_PARTY}/imgui/imgui_draw.cpp
    ${VEXA_THIRD_PARTY}/imgui/imgui_tables.cpp ${VEXA_THIRD_PARTY}/imgui/imgui_widgets.cpp
    ${VEXA_THIRD_PARTY}/imgui/backends/imgui_impl_opengl3.cpp)
target_include_directories(vexa_imgui SYSTEM PUBLIC ${VEXA_THIRD_PARTY}/imgui)
target_compile_definitions(vexa_imgui PUBLIC IMGUI_IMPL_OPENGL_ES3 IMGUI_DISABLE_DEMO_WINDOWS)
add_library(PkgConfig::IMGUI ALIAS vexa_imgui)

# Assimp 5.2.5 with the OBJ importer alone and no exporters.
set(VEXA_ASSIMP ${VEXA_THIRD_PARTY}/assimp)
file(GLOB VEXA_ASSIMP_SOURCES
     ${VEXA_ASSIMP}/code/Common/*.cpp ${VEXA_ASSIMP}/code/AssetLib/Obj/*.cpp
     ${VEXA_ASSIMP}/code/PostProcessing/*.cpp ${VEXA_ASSIMP}/code/Material/*.cpp
     ${VEXA_ASSIMP}/code/CApi/*.cpp)
set(VEXA_ASSIMP_GENERATED ${CMAKE_BINARY_DIR}/assimp-generated)
configure_file(${VEXA_ASSIMP}/include/assimp/config.h.in ${VEXA_ASSIMP_GENERATED}/assimp/config.h)
file(WRITE ${VEXA_ASSIMP_GENERATED}/revision.h
     "#pragma once\n#define GitVersion 0x0\n#define GitBranch \"v5.2.5\"\n#define VER_MAJOR 5\n#define VER_MINOR 2\n#define VER_PATCH 5\n#define VER_BUILD 0\n")
vexa_third_party_library(vexa_assimp ${VEXA_ASSIMP_SOURCES})
target_include_directories(vexa_assimp SYSTEM PUBLIC ${VEXA_ASSIMP}/include ${VEXA_ASSIMP_GENERATED})
target_include_directories(vexa_assimp PRIVATE ${VEXA_ASSIMP} ${VEXA_ASSIMP}/code ${VEXA_ASSIMP}/contrib/utf8cpp/source)
set(VEXA_ASSIMP_IMPORTERS
    3DS 3D 3MF AC AMF ASE ASSBIN B3D BLEND BVH C4D COB COLLADA CSM DXF FBX GLTF1 GLTF2 HMP IFC IQM IRRMESH
    IRR LWO LWS M3D MD2 MD3 MD5 MDC MDL MMD MS3D NDO NFF OFF OGRE OPENGEX PLY Q3BSP Q3D RAW SIB SMD STEP STL
    TERRAGEN X3D XGL X)
list(TRANSFORM VEXA_ASSIMP_IMPORTERS REPLACE "(.+)" "ASSIMP_BUILD_NO_\\1_IMPORTER")
target_compile_definitions(vexa_assimp PRIVATE ${VEXA_ASSIMP_IMPORTERS} ASSIMP_BUILD_NO_EXPORT
                           ASSIMP_BUILD_NO_OWN_ZLIB ASSIMP_BUILD_NO_C4D_IMPORTER)
add_library(assimp::assimp ALIAS vexa_assimp)
