// The base of live stream inputs: an IZelStreamIO that a camera feeds on its own thread.
#pragma once

#include "rvplayModule/stream/zelStreamIO/IZelStreamIO.h"

namespace OndraSDK {

class RealTimeIO : public IZelStreamIO
{
public:
    ~RealTimeIO() override;
};

} // namespace OndraSDK
