// The process-wide name-to-creator registry and its one entry, "CellObject".
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace Tarvik {

class CellObject {
public:
    CellObject() = default;
    virtual ~CellObject();

    int32_t value = -1;
};

using ObjectCreator = std::function<CellObject*()>;

namespace ObjectRegistry {

// Adds name with its creator and reports the number of entries; a name already present
// changes nothing and reports 0. Names are compared by their characters. Thread-safe.
int registerCreator(const std::string& name, ObjectCreator creator);
bool contains(const std::string& name);
// A new object (owned by the caller) from the named creator, or null for an unknown name.
CellObject* create(const std::string& name);

} // namespace ObjectRegistry
} // namespace Tarvik
