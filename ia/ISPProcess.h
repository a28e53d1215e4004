// The image-signal-processing stage: the head of every thermal picture chain. It turns one
// raw frame into an IRImage with an 8-bit grey picture, the frame record the colouring
// filters need, and the frame's automatic gain range, through the Ispora library and the
// colour-bar step of the Tintalert library. It owns the next filter of the chain and can swap
// it between frames (setNextProcessFilterAsyn parks one; the next successful process takes
// it over).
#pragma once

#include "ia/IRImage.h"
#include "ia/ISPRecords.h"
#include "ia/OndraIAGlobal.h"
#include "ia/ProcessFilter.h"
#include "rimage/ImageRecords.h"

#include <cstdint>
#include <functional>

namespace OndraSDK {

class ONDRAIA_EXPORT ISPProcess {
public:
    ISPProcess(const mResolution& resolution, const TempRange& range, const ImageISPInitParameters& init);
    virtual ~ISPProcess();
    ISPProcess(const ISPProcess&) = delete;
    ISPProcess& operator=(const ISPProcess&) = delete;

    // The frame sequence; on success a parked next filter is taken over and the result is the
    // next filter's process of the picture (the picture itself without next filter). On
    // failure an empty IRImage, and the next filter is not called.
    IRImage process(const RawDataInfo& raw);
    // Runs the sequence as a waitable pool task under the stage lock, calls the post callback
    // (with an empty IRImage on failure), releases the lock and hands a success to the next
    // filter's asynProcess. Returns when the task has run; always true.
    bool asynProcess(const RawDataInfo& raw);

    bool setEnhancementConfig(const EnhancementParameters& params);
    bool setAGCConfig(const AGCParameters& params);
    bool set3DNRConfig(const DNRParameters& params);
    bool set3DNRTnfEnable(bool enable);
    bool set3DNRSnfEnable(bool enable);
    bool setManualAGCConfig(uint16_t low, uint16_t high);
    bool setAlarmColoingConfig(uint16_t first, uint16_t second);
    bool setPaletteConfig(const ImagePaletteParameters& params);
    bool setTempRangeConfig(const TempRange& range);
    void setPreMemEnabled(bool enable);
    void setDebugEnabled();
    bool autoAGCRange(uint16_t& low, uint16_t& high) const;

    bool setNextProcessFilter(IProcessFilter* next);
    bool setNextProcessFilterAsyn(IProcessFilter* next);
    IProcessFilter* nextProcessFilter() const;
    IProcessFilter* nextAsynProcessFilter() const;
    bool setPostCallBack(std::function<void(IRImage&)> callBack);

    static int convertToAlamType(uint32_t paletteType);
    static int convertToAgcMode(int mode);
    static int convertToAgcAlgoType(int selector);
    static int convetToSceneMode(int mode);

private:
    struct Private;

    Locker lock() const;
    bool initPalette();
    void uninitPalette();
    void initDontRepeat();
    bool IsporaProcess(IRImage& out, const RawDataInfo& raw);
    bool sendIspora(int32_t key, int32_t value);
    bool sendColour(int32_t key, int32_t value);

    Private* d;
};

// Drives an ISPProcess through a serial task group on the pool: every operation is posted as
// the group's next task (nobody waits), so they run one at a time in posting order on the
// stage held at that moment. The wrapper owns the stage; its teardown deletes it once.
class ONDRAIA_EXPORT AsynISPProcessWrapper {
public:
    AsynISPProcessWrapper();
    ~AsynISPProcessWrapper();
    AsynISPProcessWrapper(const AsynISPProcessWrapper&) = delete;
    AsynISPProcessWrapper& operator=(const AsynISPProcessWrapper&) = delete;

    void setISPProcess(ISPProcess* process);
    void asynProcess(const RawDataInfo& raw);
    void setPostCallBack(std::function<void(IRImage&)> callBack);
    // A filter the stage does not take (no stage, or refused) is deleted by the task unless
    // it is already the stage's next filter.
    void setNextProcessFilter(IProcessFilter* next);
    void setAlarmColoingConfig(uint16_t first, uint16_t second);
    void setManualAGCConfig(uint16_t low, uint16_t high);
    void set3DNRConfig(const DNRParameters& params);
    void setAGCConfig(const AGCParameters& params);
    void setEnhancementConfig(const EnhancementParameters& params);

private:
    struct Private;
    Private* d;
};

} // namespace OndraSDK
