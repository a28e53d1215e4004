// The one translation unit that compiles the logging library and holds its storage.
#include <easylogging++.h>
#include <easylogging++.cc>

INITIALIZE_EASYLOGGINGPP
