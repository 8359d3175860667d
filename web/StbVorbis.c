/* Debian ships stb_vorbis as one header of declarations and code (stb_vorbis.h): this compiles its code once
   for the browser's sound decoder (web/SoundDecoder.cpp), which reads from memory only. */
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb_vorbis.h>
