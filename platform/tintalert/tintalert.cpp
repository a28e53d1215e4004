#include "platform/tintalert/tintalert.h"

#include "platform/ispora/stand_in_control.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

constexpr uint32_t kMagic = 0x54494E54; // "TINT"

struct State {
    uint32_t magic;
    int32_t width;
    int32_t height;
    int32_t alarmType;
    int32_t twoLevelFlag;
};

State* stateOf(void* handle)
{
    auto* s = static_cast<State*>(handle);
    return s != nullptr && s->magic == kMagic ? s : nullptr;
}

bool validSize(const CE_SIZE* size)
{
    return size != nullptr && size->width > 0 && size->height > 0 && size->width <= Tintalert::kMaxSide &&
           size->height <= Tintalert::kMaxSide;
}

StandIn::Control<Tintalert::TestControl::Call>& control()
{
    static StandIn::Control<Tintalert::TestControl::Call> instance;
    return instance;
}

int record(const char* function, int result, int kind = 0, int32_t key = 0, int32_t value = 0, uint64_t size = 0)
{
    Tintalert::TestControl::Call call;
    call.function = function;
    call.kind = kind;
    call.key = key;
    call.value = value;
    call.size = size;
    call.result = result;
    return control().record(call);
}

// The class (0, 1 or 2) of value v for an alarm type and its two levels.
uint8_t classify(int type, int v, int l1, int l2)
{
    bool first = false, second = false;
    switch (type) {
    case 1: first = v > l1; break;
    case 2: first = v < l1; break;
    case 3: first = v >= std::min(l1, l2) && v <= std::max(l1, l2); break;
    case 4: first = v < l1; second = v > l2; break;
    case 5: first = v > l1; second = v > l2; break;
    case 6: first = v < l1; second = v < l2; break;
    case 7: first = v < l1; second = v > l2; break;
    case 8: first = v <= l1; break;
    default: break;
    }
    return second ? 2 : (first ? 1 : 0);
}

} // namespace

namespace Tintalert {
namespace TestControl {

void reset() { control().reset(); }
std::vector<Call> calls() { return control().calls(); }
void failCall(const std::string& function, int n) { control().failCall(function, n); }

} // namespace TestControl
} // namespace Tintalert

extern "C" {

int CE_GetMemSize(const CE_SIZE* size, CE_MEM_TAB* tab)
{
    if (control().plannedFailure("CE_GetMemSize") || !validSize(size) || tab == nullptr)
        return record("CE_GetMemSize", Tintalert::kFailure);
    tab[0] = CE_MEM_TAB{sizeof(State), 16, 0, nullptr};
    tab[1] = CE_MEM_TAB{1024, 16, 0, nullptr}; // room for the colouring work that follows
    return record("CE_GetMemSize", 0);
}

int CE_AllocMemTab(CE_MEM_TAB* tab, int count)
{
    if (control().plannedFailure("CE_AllocMemTab") || tab == nullptr || count <= 0)
        return record("CE_AllocMemTab", Tintalert::kFailure);
    if (!StandIn::allocateTable(tab, count))
        return record("CE_AllocMemTab", Tintalert::kFailure);
    return record("CE_AllocMemTab", 0);
}

int CE_Create(const CE_SIZE* size, CE_MEM_TAB* tab, void** handle)
{
    if (control().plannedFailure("CE_Create") || !validSize(size) || tab == nullptr || handle == nullptr ||
        tab[0].base == nullptr || tab[0].size < sizeof(State))
        return record("CE_Create", Tintalert::kFailure);
    State* s = new (tab[0].base) State();
    s->magic = kMagic;
    s->width = size->width;
    s->height = size->height;
    *handle = s;
    return record("CE_Create", 0);
}

int CE_SetConfig(void* handle, int kind, const void* data, uint32_t size)
{
    State* s = stateOf(handle);
    const bool failed = control().plannedFailure("CE_SetConfig") || s == nullptr;
    if (kind == 3) {
        const bool ok = !failed && data == nullptr && size == 0;
        if (ok) {
            s->alarmType = 0;
            s->twoLevelFlag = 0;
        }
        return record("CE_SetConfig", ok ? 0 : Tintalert::kFailure, kind, -1, 0, size);
    }
    CE_CONFIG_PAIR pair{0, 0};
    if (kind == 1 && data != nullptr && size >= sizeof pair)
        std::memcpy(&pair, data, sizeof pair);
    bool ok = !failed && kind == 1 && data != nullptr && size >= sizeof pair;
    if (ok && pair.key == 16 && pair.value >= 0 && pair.value <= 8)
        s->alarmType = pair.value;
    else if (ok && pair.key == 17)
        s->twoLevelFlag = pair.value;
    else
        ok = false;
    return record("CE_SetConfig", ok ? 0 : Tintalert::kFailure, kind, pair.key, pair.value, size);
}

int CE_ColorBarCalc_Process(void* handle, _CE_PARAMS* params, _CE_ALG_COLORBARCALC_DATA* data)
{
    State* s = stateOf(handle);
    if (control().plannedFailure("CE_ColorBarCalc_Process") || s == nullptr || params == nullptr || data == nullptr ||
        data->classMap == nullptr || data->raw == nullptr || data->levelTable == nullptr ||
        params->width != s->width || params->height != s->height)
        return record("CE_ColorBarCalc_Process", Tintalert::kFailure);
    const size_t n = size_t(s->width) * size_t(s->height);
    data->firstLevel = 0;
    data->lastLevel = 0;
    data->anyPixel = 0;
    data->alarmType = static_cast<uint8_t>(s->alarmType);
    const bool alarm = params->colorType == 1 && s->alarmType != 0;
    if (!alarm) {
        std::memset(data->classMap, 0, n);
        std::fill(data->levelTable, data->levelTable + 256, 0u);
        return record("CE_ColorBarCalc_Process", 0, 0, 0, s->alarmType, n);
    }
    uint8_t any = 0;
    for (size_t i = 0; i < n; ++i) {
        data->classMap[i] = classify(s->alarmType, data->raw[i], params->alarmLevel1, params->alarmLevel2);
        any |= data->classMap[i];
    }
    bool found = false;
    for (int v = 0; v < 256; ++v) {
        data->levelTable[v] = classify(s->alarmType, v, params->level1Grey, params->level2Grey);
        if (data->levelTable[v] != 0) {
            if (!found)
                data->firstLevel = static_cast<uint8_t>(v);
            data->lastLevel = static_cast<uint8_t>(v);
            found = true;
        }
    }
    data->anyPixel = any != 0 ? 1 : 0;
    return record("CE_ColorBarCalc_Process", 0, 0, 0, s->alarmType, n);
}

int CE_FreeMemTab(CE_MEM_TAB* tab, int count)
{
    if (tab == nullptr)
        return Tintalert::kFailure;
    StandIn::freeTable(tab, count);
    record("CE_FreeMemTab", 0);
    return 0;
}

} // extern "C"
