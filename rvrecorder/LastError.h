// The recorder's last error of the calling thread (codes in RecordError).
#pragma once

#include <cstdint>

namespace OndraRVR {

void setLastError(int32_t code);
int32_t lastError();

} // namespace OndraRVR
