/*
 * Answers version and error queries with constants, so neither call depends on earlier calls.
 */
#include "rimage/OndraJPEG.h"

namespace OndraSDK {

mVersion OndraJPEG::version()
{
    mVersion v;
    v.major = 1;
    v.minor = 0;
    v.revision = 0;
    v.year = 24;
    v.month = 9;
    v.day = 26;
    return v;
}

int32_t OndraJPEG::lastError()
{
    return 0;
}

} // namespace OndraSDK
