// The program's command line: options, result codes and the record they fill.
#pragma once

#include "core/app/commandlineoptions.h"

#include <QStringList>

// Fills options from the argument list (program name first) and answers the result code:
// -1 parse error (also stored, with "application arguments is empty!", for an empty list,
// for which 0 is answered), 0 nothing to do, 1 files (-F), 2 a directory (-D), 3 plain
// arguments, 4 a batch file (--jsonFile), 5 version, 6 help.
int parseCommandLine(CommandLineOptions& options, const QStringList& arguments);
