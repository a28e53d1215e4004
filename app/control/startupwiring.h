// The program's own pieces of start-up (main frame, settings manager, library database,
// managers) as the application core runs them.
#pragma once

#include "core/startup/startupparts.h"

StartupParts programStartupParts();
