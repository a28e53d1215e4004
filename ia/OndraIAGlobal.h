// Export macro of the OndraIA library: the declarations marked with ONDRAIA_EXPORT form its
// public interface; everything else is internal to the library.
#pragma once

#if defined(_WIN32)
#  if defined(ONDRAIA_BUILD)
#    define ONDRAIA_EXPORT __declspec(dllexport)
#  else
#    define ONDRAIA_EXPORT __declspec(dllimport)
#  endif
#else
#  define ONDRAIA_EXPORT __attribute__((visibility("default")))
#endif
