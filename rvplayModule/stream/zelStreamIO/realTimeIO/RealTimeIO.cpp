/*
 * Supplies the out-of-line destructor of the live-input base class, nothing more.
 */
#include "rvplayModule/stream/zelStreamIO/realTimeIO/RealTimeIO.h"

namespace OndraSDK {

RealTimeIO::~RealTimeIO() = default;

} // namespace OndraSDK
