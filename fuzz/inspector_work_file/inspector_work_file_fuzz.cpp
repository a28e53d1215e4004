// The tool-mode work file of the inspection application: any text gives groups that agree
// with their path lists, or none.
#include "app/model/materialgroup.h"
#include "app/ui/mainframe/inspectorworkfile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace Tarvik;

// The toolkit's JSON reader (Qt 5.15) leaks the first value of a key that an object repeats;
// its frames carry no frame pointers, so the toolkit library as a whole is named. Our own
// objects are allocated here and stay reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt5Core.so\n";
}

namespace {

void require(bool ok)
{
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    StartMaterials materials =
        parseInspectorWorkFile(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)));
    require(materials.groups.size() == materials.paths.size());
    for (std::size_t i = 0; i < materials.groups.size(); ++i) {
        auto* group = dynamic_cast<PictureGroup*>(materials.groups[i].get());
        require(group && group->getWorkKind() == PictureWork_Inspector);
        const InspectorWorkInfo info = group->getGroupData().value<InspectorWorkInfo>();
        require(!materials.paths[i].empty() && info.picturePaths == materials.paths[i]);
        require(group->getName() == info.measureNodeName);
    }
    return 0;
}
