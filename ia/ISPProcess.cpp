/*
 * Turns a raw thermal frame into an 8-bit grey picture, an optional detail picture and the data
 * the colouring filters need, then hands the record to a chain of filters it owns. IsporaProcess
 * does this with two library instances, Ispora for gain, detail and noise reduction and the CE
 * library for the colour-bar step, and a frame passes only if both exist. The setters write the
 * same instances and private state that a running frame reads and take no lock themselves, so
 * calls have to be serialised by the caller, through lock() or through AsynISPProcessWrapper,
 * which posts each call to one task group.
 */
#include "ia/ISPProcess.h"

#include "ia/DebugRecorder.h"
#include "ia/DontRepeat.h"
#include "ia/MemoryZipArchive.h"
#include "ia/PoolTasks.h"
#include "ia/UninitialisedBlock.h"
#include "platform/ispora/ispora.h"
#include "platform/tintalert/tintalert.h"

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace OndraSDK {

namespace {

constexpr uint64_t kIspBlockSize = 16384;
// Inclusive upper limit for the manual range and the alarm levels, so 16384 itself is accepted.
constexpr uint16_t kGreyTop = 16384;

// Range bound in 1/8192 degree to Ispora's 1/16 degree: x 1/512 in single precision,
// truncated toward zero.
int32_t toSixteenths(int32_t value) { return static_cast<int32_t>(static_cast<float>(value) * (1.0f / 512.0f)); }

// Types from 128 up count as alarm palettes except 258, 260 and 264; 257 is one. The answer sets
// colorType and decides whether the colour-bar step gets the unclamped counts.
bool isAlarmPalette(uint32_t type) { return type >= 128 && type != 258 && type != 260 && type != 264; }

} // namespace

struct ISPProcess::Private {
    // Owned: deleted when replaced and in the destructor.
    IProcessFilter* next = nullptr;
    // Owned as well: a filter parked by setNextProcessFilterAsyn until process() takes it over
    // between two frames. Atomic, so it can be parked from another thread.
    std::atomic<IProcessFilter*> pending{nullptr};
    LockerFactory lockSource;
    SharedBlock archive;
    int32_t sceneMode = 0;
    TempRange tempRange;
    mResolution resolution;
    void* ispHandle = nullptr;
    IFR_MEM_TAB ispTab[2] = {};
    // Tells the destructor to free the tables. It is separate from the handle because creation can
    // fail after the memory was allocated.
    bool ispTabAllocated = false;
    void* colourHandle = nullptr;
    CE_MEM_TAB colourTab[2] = {};
    bool colourTabAllocated = false;
    // The grey range the library chose for the last successful frame; autoAGCRange reads it.
    uint16_t autoLow = 0;
    uint16_t autoHigh = 0;
    uint16_t alarmFirst = 0;
    uint16_t alarmSecond = 0;
    uint16_t manualLow = 0;
    uint16_t manualHigh = 0;
    AGCParameters agc;
    DNRParameters dnr;
    EnhancementParameters enhancement;
    ImagePaletteParameters palette;
    // Frame-sized working buffers kept from frame to frame while pre-memory is on.
    bool preMemory = false;
    std::vector<uint8_t> work8;
    std::vector<uint16_t> rawCopy;
    IsporaDontRepeat guard;
    // Null until setDebugEnabled, hence the null tests around every dump and timing.
    std::unique_ptr<DebugRecorder> debug;
    // Accessed through atomic_load and atomic_store, so a callback can be replaced while a frame
    // is using the old one.
    std::shared_ptr<const std::function<void(IRImage&)>> postCallBack;

    size_t pixels() const { return size_t(resolution.width) * size_t(resolution.height); }
    bool ispReady() const { return ispHandle != nullptr && ispTabAllocated; }
};

ISPProcess::ISPProcess(const mResolution& resolution, const TempRange& range, const ImageISPInitParameters& init)
    : d(new Private)
{
    // Leaves the stage without an instance; ispReady() is then false and frames and settings are
    // refused.
    if (resolution.width <= 0 || resolution.height <= 0)
        return;
    d->archive = init.archive;
    d->sceneMode = init.sceneMode;
    d->tempRange = range;
    d->resolution = resolution;

    IFR_ISP_CREATE_PARAM create{resolution.width, resolution.height, 0, 0};
    if (IFR_ISP_GetMemSize(&create, d->ispTab) != 0 || IFR_ISP_AllocMemTab(d->ispTab, 2) != 0)
        return;
    // Set before IFR_ISP_Create, so the destructor frees the memory even when the creation fails.
    d->ispTabAllocated = true;
    if (IFR_ISP_Create(&create, d->ispTab, &d->ispHandle) != 0) {
        d->ispHandle = nullptr;
        return;
    }
    // The guard sends through this handle and refuses without one, so it must have it before the
    // first guarded setting.
    d->guard.setHandle(d->ispHandle);

    // Parameter sets: exactly three files, handed over in archive order.
    const MemoryZipArchive archive(d->archive.bytes(), d->archive.data ? d->archive.length : 0);
    if (archive.entries().size() == 3) {
        for (const ArchiveEntry& entry : archive.entries()) {
            // If one file is refused, the null set is sent instead and the remaining files are
            // skipped. Any other number of files also leads to the null set.
            if (IFR_ISP_SetConfig(d->ispHandle, 3, entry.data.get(), static_cast<uint32_t>(entry.size)) != 0) {
                IFR_ISP_SetConfig(d->ispHandle, 3, nullptr, 0);
                break;
            }
        }
    } else {
        IFR_ISP_SetConfig(d->ispHandle, 3, nullptr, 0);
    }

    // The range bounds go out in sixteenths: 20 degrees is 163840 in 1/8192 and is sent as 320. If
    // any of these is refused the palette is not set up, colourHandle stays null and no frame
    // passes.
    if (!sendIspora(1321, range.rangeFlag) || !sendIspora(534, toSixteenths(range.low)) ||
        !sendIspora(535, toSixteenths(range.high)) || !sendIspora(164, 1))
        return;
    initPalette();
    initDontRepeat();
}

ISPProcess::~ISPProcess()
{
    if (d->colourTabAllocated)
        CE_FreeMemTab(d->colourTab, 2);
    if (d->ispTabAllocated)
        IFR_ISP_FreeMemTab(d->ispTab, 2);
    delete d->next;
    // A parked filter that no frame has taken over yet belongs to the stage too.
    delete d->pending.exchange(nullptr);
    delete d;
}

Locker ISPProcess::lock() const { return d->lockSource.lock(); }

bool ISPProcess::sendIspora(int32_t key, int32_t value)
{
    // Sends on each call, past the repeat guard. The keys used this way are different from the
    // guarded ones; sending a guarded key here would leave the guard remembering an outdated
    // value.
    if (!d->ispReady())
        return false;
    IFR_ISP_CONFIG_PAIR pair{key, value};
    return IFR_ISP_SetConfig(d->ispHandle, 1, &pair, sizeof pair) == 0;
}

bool ISPProcess::sendColour(int32_t key, int32_t value)
{
    if (d->colourHandle == nullptr)
        return false;
    CE_CONFIG_PAIR pair{key, value};
    return CE_SetConfig(d->colourHandle, 1, &pair, sizeof pair) == 0;
}

bool ISPProcess::initPalette()
{
    CE_SIZE size{d->resolution.width, d->resolution.height};
    // Allocates through the same two-entry table scheme as the ISP instance, but for the CE
    // library.
    if (CE_GetMemSize(&size, d->colourTab) != 0 || CE_AllocMemTab(d->colourTab, 2) != 0)
        return false;
    d->colourTabAllocated = true;
    void* handle = nullptr;
    if (CE_Create(&size, d->colourTab, &handle) != 0)
        return false;
    if (CE_SetConfig(handle, 3, nullptr, 0) != 0)
        return false;
    // Stored last, so a non-null colourHandle means that creation and first configuration both
    // succeeded. After a failure the tables stay marked as allocated and are freed later.
    d->colourHandle = handle;
    return true;
}

void ISPProcess::uninitPalette()
{
    if (d->colourTabAllocated)
        CE_FreeMemTab(d->colourTab, 2);
    // Cleared so that the destructor does not free the tables a second time.
    d->colourTabAllocated = false;
    d->colourHandle = nullptr;
}

void ISPProcess::initDontRepeat()
{
    const IDontRepeat::Flags none;
    IDontRepeat::Flags refreshable;
    refreshable.refreshable = true;
    IDontRepeat::Flags triggers;
    triggers.triggersRefresh = true;
    for (const char* name : {"brightness", "contrast", "sharpening", "AGCMode"})
        d->guard.setFlags(name, none);
    d->guard.setFlags("12BitProtectEn", refreshable);
    d->guard.setFlags("ISPSceneMode", refreshable);
    // In scene mode 1 a changed AGCMode or AGCAlgoType makes the two refreshable settings pending,
    // so the next frame sends them again though their values are the same. This replaces the empty
    // flags given to AGCMode above.
    if (d->sceneMode == 1) {
        d->guard.setFlags("AGCMode", triggers);
        d->guard.setFlags("AGCAlgoType", triggers);
    }
}

// ---------------------------------------------------------------------------------------
// The frame sequence

bool ISPProcess::IsporaProcess(IRImage& out, const RawDataInfo& raw)
{
    // Each step builds on the buffers of the one before, and any failure ends the frame. The
    // detail picture may already be in out by then, so callers must drop out when the answer is
    // false.
    const int32_t w = d->resolution.width, h = d->resolution.height;
    const size_t n = d->pixels();
    // Size and block checked before anything is read: a short block is refused.
    if (!d->ispReady() || raw.width != w || raw.height != h || raw.width <= 0 || raw.height <= 0 || !raw.data.data ||
        raw.data.length < uint64_t(n) * 2)
        return false;
    DebugRecorder* debug = d->debug.get();
    if (debug != nullptr)
        debug->dump(raw.data.bytes(), uint64_t(n) * 2, "Raw.bin");

    const SharedBlock picture = uninitialisedBlock(n); // AGC_RUN writes every pixel
    SharedBlock ispBlock;
    ispBlock.allocate(kIspBlockSize);
    // The scratch buffers never leave this function and may be reused. Picture, ISP block and
    // class map are handed on and shared with later filters, so they are new for every frame.
    std::vector<uint8_t> freshWork;
    std::vector<uint16_t> freshRaw;
    std::vector<uint8_t>& work8 = d->preMemory ? d->work8 : freshWork;
    std::vector<uint16_t>& rawCopy = d->preMemory ? d->rawCopy : freshRaw;
    work8.resize(n);
    rawCopy.resize(n);
    // The library works on this copy; the caller's samples stay unchanged and are needed again for
    // alarm colouring.
    std::memcpy(rawCopy.data(), raw.data.bytes(), n * 2);

    const int32_t protect = d->sceneMode == 1 ? 1 : 0;
    // Asked for every frame, but the guard sends only a changed value or one marked pending. This
    // is where a refresh caused by setAGCConfig takes effect.
    if (!d->guard.set(536, "12BitProtectEn", protect) || !d->guard.set(2048, "ISPSceneMode", protect))
        return false;

    IFR_ISP_OUTPUT output;
    std::memset(&output, 0, sizeof output);
    output.work = work8.data();
    output.picture = picture.bytes();
    output.ispBlock = ispBlock.bytes();
    IFR_ISP_INPUT input{w, h, rawCopy.data()};
    if (debug != nullptr)
        debug->startTiming();
    if (IFR_ISP_Process(d->ispHandle, &input, 0, &output) != 0)
        return false;
    if (debug != nullptr)
        debug->logTime("funcTime.txt", "IFR_ISP_Process");

    // Without enhancement out.detail stays empty, which the detailWork test below relies on.
    if (paletteEnhancement(d->palette)) {
        out.detail.format = 1;
        out.detail.width = w;
        out.detail.height = h;
        out.detail.bitsPerPixel = 8;
        out.detail.data.allocate(n);
    }

    // The gain step and the detail extraction only read the clamped copy. When there is a
    // detail to extract (a detail picture asked for, or sharpening on) the gain step runs on
    // the pool meanwhile; otherwise posting it would only add the hand-over to the frame.
    void* handle = d->ispHandle;
    IFR_ISP_INPUT agcInput{w, h, rawCopy.data()};
    IFR_ISP_OUTPUT* outputRecord = &output;
    const bool detailWork = out.detail.data.data != nullptr || d->enhancement.sharpening != 0;
    if (!detailWork) {
        if (AGC_RUN(handle, &agcInput, 0, outputRecord) != 0)
            return false;
        DDE_V3_GetRawDetail(handle, rawCopy.data(), out.detail.data.bytes());
    } else {
        // The task writes through a pointer to the local output record and into this frame's
        // buffers, so the function must not return before gain.get has waited for it.
        PoolFuture<int> gain = postWaitableTask(Xerolin::HighPriority, [handle, agcInput, outputRecord]() mutable {
            return AGC_RUN(handle, &agcInput, 0, outputRecord);
        });
        DDE_V3_GetRawDetail(handle, rawCopy.data(), out.detail.data.bytes());
        // Starts as a failure, so only a result delivered by the task can let the frame go on.
        int gainResult = -1;
        // An exception out of the waiting call is turned into a refused frame.
        try {
            gain.get(gainResult);
        } catch (...) {
            return false;
        }
        if (gainResult != 0)
            return false;
    }

    if (debug != nullptr)
        debug->startTiming();
    // Adds the extracted detail to the grey picture, so both the gain step and the extraction must
    // be finished. The noise filter follows and works on the same picture in place.
    if (DDE_V3_AddHfDetail(handle, rawCopy.data(), picture.bytes()) != 0)
        return false;
    if (debug != nullptr) {
        debug->logTime("funcTime.txt", "DDE_V3_AddHfDetail");
        debug->startTiming();
    }
    // Height comes before width in this call.
    if (NR_V2_1_Filter8bit(handle, static_cast<uint16_t>(h), static_cast<uint16_t>(w), picture.bytes()) != 0)
        return false;
    if (debug != nullptr)
        debug->logTime("funcTime.txt", "NR_V2_1_Filter8bit");

    // Colour-bar step.
    if (d->colourHandle == nullptr)
        return false;
    // The value starts at 0 and the call's answer is not tested, so a read that writes nothing
    // yields 0.
    auto readBack = [handle](int32_t key) {
        IFR_ISP_CONFIG_PAIR pair{key, 0};
        IFR_ISP_GetConfig(handle, 1, &pair, sizeof pair);
        return pair.value;
    };
    _CE_PARAMS params;
    std::memset(&params, 0, sizeof params);
    params.colorType = isAlarmPalette(d->palette.paletteType) ? 1 : 0;
    // The same 2 or 1 that setAGCConfig sends under key 522.
    params.agcAlgorithm = d->agc.algoType != 0 ? 2 : 1;
    params.barValue8 = paletteBarValue8(d->palette);
    params.barValue16 = paletteBarValue16(d->palette);
    params.levelInside1 = static_cast<uint8_t>(readBack(530));
    params.levelInside2 = static_cast<uint8_t>(readBack(531));
    // In the results array 0 is the frame's minimum, 1 its maximum, 2 the upper and 3 the lower
    // end of the window.
    params.windowHigh = output.results[2];
    params.windowLow = output.results[3];
    params.frameMinimum = output.results[0];
    params.frameMaximum = output.results[1];
    params.width = static_cast<uint16_t>(w);
    params.height = static_cast<uint16_t>(h);
    params.level2Grey = static_cast<uint8_t>(readBack(529));
    params.level1Grey = static_cast<uint8_t>(readBack(528));
    params.alarmLevel2 = d->alarmSecond;
    params.alarmLevel1 = d->alarmFirst;

    // A new entity per frame, because copies of a record share it by pointer and an earlier frame
    // may still be held further down the chain.
    auto entity = std::make_shared<IRImageEntity>();
    entity->width = w;
    entity->height = h;
    entity->classMap = uninitialisedBlock(n); // the colour-bar step writes every pixel
    // The step reads the unclamped counts only for alarm colouring; the clamped copy is
    // handed over untouched otherwise.
    uint16_t* samples = rawCopy.data();
    // The clamped samples may be overwritten only from here on, after the gain, detail and noise
    // steps are through with them.
    if (params.colorType == 1)
        std::memcpy(samples, raw.data.bytes(), n * 2);
    _CE_ALG_COLORBARCALC_DATA data;
    std::memset(&data, 0, sizeof data);
    data.ispBlock = ispBlock.bytes();
    data.grey = picture.bytes();
    data.classMap = entity->classMap.bytes();
    data.raw = samples;
    data.levelTable = entity->levelTable.data();
    if (debug != nullptr)
        debug->startTiming();
    if (CE_ColorBarCalc_Process(d->colourHandle, &params, &data) != 0)
        return false;
    if (debug != nullptr)
        debug->logTime("funcTime.txt", "ColorBarCalc_Process");

    entity->barValues = {data.firstLevel, data.lastLevel, data.alarmType, data.anyPixel};
    if (entity->barValues[0] == 0 && entity->barValues[1] == 0)
        entity->barValues[1] = 1;
    if (debug != nullptr)
        debug->dump(picture.bytes(), n, "8bit.bin");

    out.image.format = 1;
    out.image.width = w;
    out.image.height = h;
    out.image.bitsPerPixel = 8;
    out.image.data = picture;
    out.ispData = ispBlock;
    out.entity = entity;
    // Updated only by a frame that passed all steps; a failed one leaves the earlier range
    // readable.
    d->autoLow = output.results[3];
    d->autoHigh = output.results[2];
    return true;
}

IRImage ISPProcess::process(const RawDataInfo& raw)
{
    IRImage out;
    // A refused frame ends here with an empty record: the chain is not run and a parked filter
    // stays parked.
    if (!IsporaProcess(out, raw))
        return IRImage();
    // Taking the filter over here means the old one is never deleted in the middle of this call's
    // chain. The comparison keeps the stage from deleting the very filter it is about to install.
    if (IProcessFilter* parked = d->pending.exchange(nullptr)) {
        if (parked != d->next)
            delete d->next;
        d->next = parked;
    }
    return d->next != nullptr ? d->next->process(out) : out;
}

bool ISPProcess::asynProcess(const RawDataInfo& raw)
{
    // raw is captured by value, and this can be captured as a bare pointer because the call waits
    // for the task below. The lock is taken inside the task, so a caller should not hold it across
    // this call.
    PoolFuture<void> task = postWaitableTask(Xerolin::NormalPriority, [this, raw] {
        Locker locker = lock();
        IRImage out;
        const bool ok = IsporaProcess(out, raw);
        // The callback gets its own record, an empty one for a failed frame. Changing its fields
        // does not affect out, but the pixel buffers are shared, so writing into them does.
        IRImage reported = ok ? out : IRImage();
        // Takes a reference of its own, so the function stays alive even if setPostCallBack
        // replaces it during the call.
        const auto callBack = std::atomic_load(&d->postCallBack);
        if (callBack && *callBack)
            (*callBack)(reported);
        // Released before the chain goes on, so settings can be changed while later filters work.
        // The callback above still runs under the lock.
        locker.unlock();
        if (ok && d->next != nullptr)
            d->next->asynProcess(out);
    });
    try {
        task.get();
    } catch (...) {
        // a failing filter behind the stage does not make the stage fail
    }
    // True whatever became of the frame; a failure shows only as the empty record passed to the
    // callback.
    return true;
}

// ---------------------------------------------------------------------------------------
// Settings

bool ISPProcess::setEnhancementConfig(const EnhancementParameters& params)
{
    if (!d->ispReady())
        return false;
    // Stops at the first refusal, so earlier values may already have been sent. The parameters are
    // stored only when all three were accepted; a sharpening other than 0 also makes frames run
    // the gain step on the pool.
    if (!d->guard.set(770, "sharpening", params.sharpening) || !d->guard.set(768, "brightness", params.brightness) ||
        !d->guard.set(769, "contrast", params.contrast))
        return false;
    d->enhancement = params;
    return true;
}

bool ISPProcess::setAGCConfig(const AGCParameters& params)
{
    if (!d->ispReady())
        return false;
    // Modes 2, 3 and 4 are sent as 1 and all others as 0; any selector other than 0 is sent as
    // algorithm 2.
    if (!d->guard.set(522, "AGCAlgoType", params.algoType != 0 ? 2 : 1) ||
        !d->guard.set(523, "AGCMode", params.mode >= 2 && params.mode <= 4 ? 1 : 0))
        return false;
    d->agc = params;
    return true;
}

bool ISPProcess::set3DNRConfig(const DNRParameters& params)
{
    if (!d->ispReady())
        return false;
    d->dnr = params;
    return sendIspora(774, params.strength[0]) && sendIspora(775, params.strength[1]) &&
           sendIspora(776, params.strength[2]);
}

bool ISPProcess::set3DNRTnfEnable(bool enable) { return sendIspora(1793, enable ? 1 : 0); }

bool ISPProcess::set3DNRSnfEnable(bool enable) { return sendIspora(1856, enable ? 1 : 0); }

bool ISPProcess::setManualAGCConfig(uint16_t low, uint16_t high)
{
    // low must be strictly below high: 0 to 16384 is accepted, 500 to 500 is refused and nothing
    // is stored.
    if (!d->ispReady() || !(low < high && high <= kGreyTop))
        return false;
    d->manualLow = low;
    d->manualHigh = high;
    return sendIspora(525, low) && sendIspora(524, high);
}

bool ISPProcess::setAlarmColoingConfig(uint16_t first, uint16_t second)
{
    if (!d->ispReady() || first > kGreyTop || second > kGreyTop)
        return false;
    // Kept besides being sent, because each frame passes both levels to the colour-bar step. No
    // order between the two is demanded.
    d->alarmFirst = first;
    d->alarmSecond = second;
    return sendIspora(526, first) && sendIspora(527, second);
}

bool ISPProcess::setPaletteConfig(const ImagePaletteParameters& params)
{
    // Stored before sending, since IsporaProcess reads the palette directly for the bar values,
    // the colour type and the detail picture.
    d->palette = params;
    const uint32_t type = params.paletteType;
    // Type 134, for example, sends 5 under key 16 and 1 under key 17; type 131 sends 3 and 0.
    const bool twoLevel = (type >= 133 && type <= 135) || type == 257;
    return sendColour(16, convertToAlamType(type)) && sendColour(17, twoLevel ? 1 : 0) &&
           sendIspora(538, paletteEnhancement(params) ? 1 : 0);
}

bool ISPProcess::setTempRangeConfig(const TempRange& range)
{
    d->tempRange = range;
    return sendIspora(1321, range.rangeFlag) && sendIspora(534, toSixteenths(range.low)) &&
           sendIspora(535, toSixteenths(range.high));
}

void ISPProcess::setPreMemEnabled(bool enable)
{
    // Must not run during a frame, which holds references to these vectors and pointers into them.
    d->preMemory = enable;
    if (enable) {
        const size_t n = d->pixels();
        // Sized ahead, so the resize in the next frame finds the right size and allocates nothing.
        d->work8.resize(n);
        d->rawCopy.resize(n);
    } else {
        // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
        std::vector<uint8_t>().swap(d->work8);
        std::vector<uint16_t>().swap(d->rawCopy);
    }
}

void ISPProcess::setDebugEnabled() { DebugRecorder::enable(d->debug); }

bool ISPProcess::autoAGCRange(uint16_t& low, uint16_t& high) const
{
    if (!d->ispReady())
        return false;
    // Both are 0 until a first frame has succeeded.
    low = d->autoLow;
    high = d->autoHigh;
    return true;
}

bool ISPProcess::setNextProcessFilter(IProcessFilter* next)
{
    // On false the caller keeps ownership of next; on true the stage has it. The wrapper's
    // setNextProcessFilter relies on this difference.
    if (next == nullptr || next == d->next)
        return false;
    // Deletes the old filter at once, so this must not run while a frame is in the chain;
    // setNextProcessFilterAsyn leaves the change to process().
    delete d->next;
    d->next = next;
    return true;
}

bool ISPProcess::setNextProcessFilterAsyn(IProcessFilter* next)
{
    if (next == nullptr || next == d->next)
        return false;
    // Parking the same filter twice changes nothing and must not delete it.
    if (d->pending.load() == next)
        return true;
    // The exchange hands the earlier parked filter to exactly one side, either this call or
    // process(), so it is not both deleted and installed.
    IProcessFilter* earlier = d->pending.exchange(next);
    if (earlier != next)
        delete earlier;
    return true;
}

IProcessFilter* ISPProcess::nextProcessFilter() const { return d->next; }

IProcessFilter* ISPProcess::nextAsynProcessFilter() const { return d->pending.load(); }

bool ISPProcess::setPostCallBack(std::function<void(IRImage&)> callBack)
{
    // An empty function is stored as a null pointer, which removes the callback.
    std::shared_ptr<const std::function<void(IRImage&)>> stored;
    if (callBack)
        stored = std::make_shared<const std::function<void(IRImage&)>>(std::move(callBack));
    std::atomic_store(&d->postCallBack, std::move(stored));
    return true;
}

int ISPProcess::convertToAlamType(uint32_t paletteType)
{
    // Not in numeric order: 129 gives 2 and 130 gives 1, 133 gives 6 and 134 gives 5. Types not
    // listed give 0.
    switch (paletteType) {
    case 129: return 2;
    case 130: return 1;
    case 131: return 3;
    case 132: return 4;
    case 133: return 6;
    case 134: return 5;
    case 135: return 7;
    case 257: return 8;
    default: return 0;
    }
}

int ISPProcess::convertToAgcMode(int mode) { return mode >= 2 && mode <= 4 ? 1 : 0; }

int ISPProcess::convertToAgcAlgoType(int selector) { return selector != 0 ? 2 : 1; }

int ISPProcess::convetToSceneMode(int mode) { return mode == 1 ? 1 : 0; }

// ---------------------------------------------------------------------------------------
// AsynISPProcessWrapper

struct AsynISPProcessWrapper::Private {
    // Every call of the wrapper becomes a task of this group, which passes the current stage to
    // it. The tasks allow for a null stage.
    SerialTaskGroup<ISPProcess> group;
};

AsynISPProcessWrapper::AsynISPProcessWrapper() : d(new Private) {}

AsynISPProcessWrapper::~AsynISPProcessWrapper() { delete d; }

void AsynISPProcessWrapper::setISPProcess(ISPProcess* process) { d->group.replaceTarget(process); }

void AsynISPProcessWrapper::asynProcess(const RawDataInfo& raw)
{
    // raw is captured by value because the task may run after the caller has returned. The
    // returned picture is dropped, so results have to leave through the filters of the chain.
    d->group.post([raw](ISPProcess* p) {
        if (p != nullptr)
            p->process(raw);
    });
}

void AsynISPProcessWrapper::setPostCallBack(std::function<void(IRImage&)> callBack)
{
    d->group.post([callBack](ISPProcess* p) {
        if (p != nullptr)
            p->setPostCallBack(callBack);
    });
}

void AsynISPProcessWrapper::setNextProcessFilter(IProcessFilter* next)
{
    d->group.post([next](ISPProcess* p) {
        if (p != nullptr && p->setNextProcessFilter(next))
            return;
        // The task owns next if the stage did not take it: it is deleted when there is no stage or
        // the stage refused it, but not when it already is the stage's current filter, which the
        // stage still owns.
        if (p == nullptr || p->nextProcessFilter() != next)
            delete next;
    });
}

void AsynISPProcessWrapper::setAlarmColoingConfig(uint16_t first, uint16_t second)
{
    // The stage's answer is dropped in this and the following setters, so the caller does not
    // learn of a refused value, such as a level of 20000.
    d->group.post([first, second](ISPProcess* p) {
        if (p != nullptr)
            p->setAlarmColoingConfig(first, second);
    });
}

void AsynISPProcessWrapper::setManualAGCConfig(uint16_t low, uint16_t high)
{
    d->group.post([low, high](ISPProcess* p) {
        if (p != nullptr)
            p->setManualAGCConfig(low, high);
    });
}

void AsynISPProcessWrapper::set3DNRConfig(const DNRParameters& params)
{
    d->group.post([params](ISPProcess* p) {
        if (p != nullptr)
            p->set3DNRConfig(params);
    });
}

void AsynISPProcessWrapper::setAGCConfig(const AGCParameters& params)
{
    d->group.post([params](ISPProcess* p) {
        if (p != nullptr)
            p->setAGCConfig(params);
    });
}

void AsynISPProcessWrapper::setEnhancementConfig(const EnhancementParameters& params)
{
    d->group.post([params](ISPProcess* p) {
        if (p != nullptr)
            p->setEnhancementConfig(params);
    });
}

} // namespace OndraSDK
