// The working set's entry of an opened material.
#pragma once

#include <utility>

namespace Tarvik {
class TakedMaterial;
}

// {kind, material} from the work collection of the CollectionManager child of the
// application object; {0, null} without one.
std::pair<int, Tarvik::TakedMaterial*> workingSetEntry(int id);
