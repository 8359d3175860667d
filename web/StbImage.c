/* stb_image's code from Debian's header, for the browser build (the desktop links Debian's libstb). */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
