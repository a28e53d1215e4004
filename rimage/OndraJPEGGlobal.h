// Export macro of the OndraJPEG library. The library is built with hidden visibility;
// only the declarations marked with ONDRAJPEG_EXPORT form its public interface.
#pragma once

#if defined(_WIN32)
#  if defined(ONDRAJPEG_BUILD)
#    define ONDRAJPEG_EXPORT __declspec(dllexport)
#  else
#    define ONDRAJPEG_EXPORT __declspec(dllimport)
#  endif
#else
#  define ONDRAJPEG_EXPORT __attribute__((visibility("default")))
#endif
