/*
 * Anchors the stream interface's virtual destructor in one translation unit.
 */
#include "rvplayModule/stream/zelStreamIO/IZelStreamIO.h"

namespace OndraSDK {

IZelStreamIO::~IZelStreamIO() = default;

} // namespace OndraSDK
