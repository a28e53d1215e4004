// The super-resolution model of the player: the real-time Upscalix model file from the folder
// of the running executable, read once per process, and the filters made with it.
#pragma once

#include "rimage/ImageTypes.h"

#include <string>

#pragma GCC visibility push(hidden)

namespace OndraSDK {

class AISuperImageFilter;

// A copy of the process-wide model bytes. While they are empty (first call, or the file could
// not be read) this reads the whole real-time model file from the model folder; a file that
// cannot be opened or read leaves them empty and gives an empty block. Serialised by one
// process-wide mutex.
SharedBlock loadSuperResolutionModel();
// A new filter (owned by the caller) for frames of resolution, with a copy of the model bytes;
// without a model it passes pictures through.
AISuperImageFilter* createSuperResolutionFilter(const mResolution& resolution);

// The folder the model file is read from: the running executable's folder unless a test
// pointed it elsewhere.
std::string superResolutionModelFolder();
// Test hook: reads the model from folder from now on (an empty folder name restores the
// executable's folder); forgets the bytes read so far and zeroes the open counter.
void setModelFolderForTests(const std::string& folder);
// How many times the model file was opened (or tried) since start or the last override.
int superResolutionModelOpens();

} // namespace OndraSDK

#pragma GCC visibility pop
