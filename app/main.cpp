// Program entry of CalidrexAnalyzer: the application core's start-up with the program's
// own windows and managers.
#include "app/control/startupwiring.h"
#include "core/startup/startup.h"

int main(int argc, char* argv[])
{
    setStartupParts(programStartupParts());
    return runMain(argc, argv);
}
