#include "app/control/analysis/filters/CellObject.h"

#include <map>
#include <mutex>

// Named by the program's link line so this unit, and the start-up entry below, is always
// linked in.
extern "C" int calidrex_object_registry_anchor;
int calidrex_object_registry_anchor = 0;

namespace Tarvik {

CellObject::~CellObject() = default;

namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, ObjectCreator> creators;
};

// Made on first use, so registrations from static initialisers of any unit find it.
Registry& registry()
{
    static Registry instance;
    return instance;
}

// The start-up entry.
[[maybe_unused]] const int kCellObjectRegistered =
    ObjectRegistry::registerCreator("CellObject", [] { return new CellObject(); });

} // namespace

namespace ObjectRegistry {

int registerCreator(const std::string& name, ObjectCreator creator)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    if (!r.creators.emplace(name, std::move(creator)).second)
        return 0;
    return int(r.creators.size());
}

bool contains(const std::string& name)
{
    Registry& r = registry();
    std::lock_guard<std::mutex> guard(r.mutex);
    return r.creators.count(name) != 0;
}

CellObject* create(const std::string& name)
{
    ObjectCreator creator;
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> guard(r.mutex);
        const auto it = r.creators.find(name);
        if (it == r.creators.end())
            return nullptr;
        creator = it->second;
    }
    return creator ? creator() : nullptr;
}

} // namespace ObjectRegistry
} // namespace Tarvik
