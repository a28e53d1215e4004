// Allocations that the toolkit's platform plug-ins and system libraries keep for the whole
// process. Included by exactly one file of a GUI program (its main), so the list applies also
// when the program runs outside ctest.
#pragma once

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libqoffscreen.so\n"
           "leak:QWindowSystemInterface::handleScreenAdded\n"
           "leak:QPlatformScreen::QPlatformScreen\n"
           "leak:libfontconfig.so\n"
           "leak:libdbus-1.so\n"
           "leak:libglib-2.0.so\n";
}
