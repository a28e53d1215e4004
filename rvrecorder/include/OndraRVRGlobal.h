// Export macro of the OndraRVR library. The library is built with hidden visibility; only
// the declarations marked with ONDRARVR_EXPORT form its public interface.
#pragma once

#if defined(_WIN32)
#  if defined(ONDRARVR_BUILD)
#    define ONDRARVR_EXPORT __declspec(dllexport)
#  else
#    define ONDRARVR_EXPORT __declspec(dllimport)
#  endif
#else
#  define ONDRARVR_EXPORT __attribute__((visibility("default")))
#endif
