/*
 * Turns grey frames into NV16 colour pictures with a colour bar by passing them, with a palette
 * and per-pixel class data, to the CE_ library. The base filter owns the library handle and its
 * memory; process and asynProcess both run paletteProcess, which fills the parameter and input
 * blocks, colours the frame and optionally enhances it with the detail picture. Subclasses choose
 * the palette and mode, and the temperature branch adds a matrix of whole degrees and its limits
 * to the same two blocks. That matrix and those limits are state kept between frames, so setIRData
 * has to come before the frame it belongs to. A factory at the end maps palette type numbers to
 * the concrete classes.
 */
#include "ia/PaletteProcessFilter.h"

#include "ia/DebugRecorder.h"
#include "ia/ISPRecords.h"
#include "ia/UninitialisedBlock.h"
#include "platform/tintalert/tintalert.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace OndraSDK {

namespace {

constexpr const char* kTimingFile = "ColorFuncTime.txt";
// Key of the library setting that is switched on for the palette types accepted by twoLevelPalette
// and off for the others.
constexpr int32_t kTwoLevelKey = 17;

// Types 133, 134, 135 and 257 qualify; 132 and 136 do not.
bool twoLevelPalette(uint32_t type) { return (type >= 133 && type <= 135) || type == 257; }

} // namespace

// Holds three palettes with separate roles: effective is handed to the library as input, given
// keeps the constructor's palette as the starting point for reversals, and working receives the
// table the library writes. A null handle means set-up did not finish, and paletteProcess then
// refuses every frame.
struct PaletteProcessFilter::Private {
    mResolution resolution;
    PseudoColorMap effective{ImageProcessModeInfo::GrayMode, PseudoColorMap::YCbYCrFormat};
    PseudoColorMap given{ImageProcessModeInfo::GrayMode, PseudoColorMap::YCbYCrFormat};
    PseudoColorMap working{ImageProcessModeInfo::GrayMode, PseudoColorMap::YCbYCrFormat};
    void* handle = nullptr;
    CE_MEM_TAB tab[2] = {};
    bool tabAllocated = false;
    LibColorType colorType = PaletteColoring;
    LibProcessMode processMode = GrayProcess;
    ImagePaletteParameters palette;
    std::unique_ptr<DebugRecorder> debug;

    // Widening each factor before multiplying avoids overflow in 32-bit arithmetic.
    size_t pixels() const { return size_t(resolution.width) * size_t(resolution.height); }
};

PaletteProcessFilter::PaletteProcessFilter(const mResolution& resolution, const PseudoColorMap& map, LibColorType type,
                                           LibProcessMode mode)
    : d(new Private)
{
    d->resolution = resolution;
    d->effective = map.copy();
    d->given = map.copy();
    d->colorType = type;
    d->processMode = mode;

    // Library set-up; the first failure leaves a filter that passes frames on unchanged.
    CE_SIZE size{resolution.width, resolution.height};
    if (CE_GetMemSize(&size, d->tab) != 0 || CE_AllocMemTab(d->tab, 2) != 0)
        return;
    // Recorded apart from the handle because a later step can still fail, and the destructor must
    // free the tables in that case too.
    d->tabAllocated = true;
    void* handle = nullptr;
    if (CE_Create(&size, d->tab, &handle) != 0 || CE_SetConfig(handle, 3, nullptr, 0) != 0)
        return;
    // The two-level setting starts switched off; setPaletteConfig changes it once a palette type
    // is known.
    CE_CONFIG_PAIR pair{kTwoLevelKey, 0};
    if (CE_SetConfig(handle, 1, &pair, sizeof pair) != 0)
        return;
    // Stored only after every step has succeeded, so a non-null handle stands for a fully
    // configured library.
    d->handle = handle;
}

PaletteProcessFilter::~PaletteProcessFilter()
{
    // The handle was created on these memory tables and must not be used after they are freed.
    if (d->tabAllocated)
        CE_FreeMemTab(d->tab, 2);
    delete d;
}

IRImage PaletteProcessFilter::process(const IRImage& in)
{
    return processWith(in, WorkOrder::ObserversFirst,
                       [this](IRImage& out, const IRImage& frame) { return paletteProcess(out, frame); });
}

bool PaletteProcessFilter::asynProcess(const IRImage& in)
{
    // The callable holds this, so the filter must still exist whenever it runs.
    return asynProcessWith(in, WorkOrder::ObserversFirst,
                           [this](IRImage& out, const IRImage& frame) { return paletteProcess(out, frame); });
}

bool PaletteProcessFilter::setPaletteConfig(const ImagePaletteParameters& params)
{
    // The parameters are kept even if the library is not available or refuses the setting, so
    // paletteConfig returns them although this method gives false.
    d->palette = params;
    if (d->handle == nullptr)
        return false;
    CE_CONFIG_PAIR pair{kTwoLevelKey, twoLevelPalette(params.paletteType) ? 1 : 0};
    return CE_SetConfig(d->handle, 1, &pair, sizeof pair) == 0;
}

const ImagePaletteParameters* PaletteProcessFilter::paletteConfig() const { return &d->palette; }

mResolution PaletteProcessFilter::resolution() const { return d->resolution; }

SharedBlock PaletteProcessFilter::pseudoColorLUT() const
{
    // An empty working map gives an empty block; paletteProcess creates the table when it handles
    // its first acceptable frame.
    SharedBlock block;
    if (!d->working.isEmpty())
        block.assign(reinterpret_cast<const uint8_t*>(d->working.get()), d->working.size());
    return block;
}

PseudoColorMap PaletteProcessFilter::pseudoColorMap() const { return d->working; }

// Until this is called the recorder is null and paletteProcess skips its timing calls.
void PaletteProcessFilter::setDebugEnabled() { DebugRecorder::enable(d->debug); }

bool PaletteProcessFilter::get8bitMaxMin(uint8_t& a, uint8_t& b, const Image& image)
{
    if (image.format != 1 || !image.data.data || image.data.length == 0 || (image.width == 0 && image.height == 0))
        return false;
    const uint8_t* p = image.data.bytes();
    // Starting from the opposite extremes lets the first byte set both limits. The lowest value
    // goes to a and the highest to b: bytes 12, 200, 40 give a = 12 and b = 200. The whole buffer
    // is scanned, not just width x height bytes.
    uint8_t low = 255, high = 0;
    for (uint64_t i = 0; i < image.data.length; ++i) {
        low = p[i] < low ? p[i] : low;
        high = p[i] > high ? p[i] : high;
    }
    a = low;
    b = high;
    return true;
}

bool PaletteProcessFilter::setCEParams(_CE_PARAMS* params, const IRImage& in)
{
    if (params == nullptr || !in.entity)
        return false;
    // Fills the fields common to all filters. TempColoringProcessFilter calls this first and then
    // adds its two temperatures, so fields not set here keep the zero from paletteProcess.
    params->colorType = d->colorType;
    params->barValue8 = d->processMode;                  // byte 2: process mode
    params->levelInside1 = in.entity->anyPixelMarked(); // byte 3: from byte 66
    params->levelInside2 = in.entity->alarmType();      // byte 4: from byte 67
    params->paletteHeight = static_cast<uint16_t>(d->effective.height());
    params->width = static_cast<uint16_t>(in.entity->width);
    params->height = static_cast<uint16_t>(in.entity->height);
    return true;
}

bool PaletteProcessFilter::setCEAlgInput(_CE_ALG_COLORBARCALC_DATA* data, const IRImage& in)
{
    if (data == nullptr || !in.entity)
        return false;
    // These are borrowed pointers into the frame and the effective palette. Both must stay alive
    // and unchanged until the colouring call has returned.
    data->grey = in.image.data.bytes();
    data->classMap = in.entity->classMap.bytes();
    data->levelTable = const_cast<uint32_t*>(in.entity->levelTable.data()); // read only in colouring
    data->palette = d->effective.get();
    data->firstLevel = in.entity->firstMarkedLevel();
    data->lastLevel = in.entity->lastMarkedLevel();
    data->anyPixel = in.entity->anyPixelMarked();
    data->alarmType = in.entity->alarmType();
    return true;
}

bool PaletteProcessFilter::paletteProcess(IRImage& out, const IRImage& in)
{
    const int32_t w = d->resolution.width, h = d->resolution.height;
    const Image& grey = in.image;
    const size_t n = d->pixels();
    // The library was set up for one resolution, so the grey picture and the entity must match it
    // exactly. The buffers may be longer than n bytes but not shorter, since one grey byte and one
    // class byte are needed per pixel.
    if (d->handle == nullptr || grey.format != 1 || !grey.data.data || grey.data.length < n || n == 0 ||
        grey.width != w || grey.height != h || !in.entity || in.entity->width != w || in.entity->height != h ||
        in.entity->classMap.length < n)
        return false;
    const size_t paletteHeight = d->effective.height();
    // The height has to fit the 16-bit paletteHeight field, and row 0 must hold at least one entry
    // for each palette level.
    if (paletteHeight == 0 || paletteHeight > 0xFFFF || d->effective.count(0) < paletteHeight)
        return false;

    // Zeroing both blocks gives defined values to fields that a filter leaves alone, such as
    // temperatures, which stays null outside the temperature filters.
    _CE_PARAMS params;
    std::memset(&params, 0, sizeof params);
    _CE_ALG_COLORBARCALC_DATA data;
    std::memset(&data, 0, sizeof data);
    if (!setCEParams(&params, in) || !setCEAlgInput(&data, in))
        return false;

    // Both are written completely by the colouring call.
    const SharedBlock picture = uninitialisedBlock(uint64_t(n) * 2);
    // Each palette level gets room for one bar row of 20 RGB24 pixels, 20 x 3 = 60 bytes; 256
    // levels take 15360 bytes.
    const SharedBlock bar = uninitialisedBlock(uint64_t(paletteHeight) * 60);
    // The output table is rebuilt only when its height no longer matches the palette. The zero
    // entries merely give it the right size, at 4 bytes per entry, before the library receives its
    // address.
    if (d->working.isEmpty() || d->working.height() != paletteHeight) {
        PseudoColorMap table(d->effective.mode(), d->effective.format());
        std::vector<uint32_t> zeros(paletteHeight, 0);
        table.add(zeros.data(), zeros.size() * 4);
        d->working = table;
    }

    _CE_COLORMAP_OUTPUT output;
    std::memset(&output, 0, sizeof output);
    output.picture = picture.bytes();
    output.colorBar = bar.bytes();
    output.table = d->working.get();
    DebugRecorder* debug = d->debug.get();
    if (debug != nullptr)
        debug->startTiming();
    // A failure here or in the enhancement returns before out is touched, so the caller's output
    // is never half filled.
    if (CE_CorlorMap_Process(d->handle, &params, &data, &output) != 0)
        return false;
    if (debug != nullptr)
        debug->logTime(kTimingFile, "CorlorMap_Process");

    const Image& detail = in.detail;
    // Enhancement is optional: a missing, short or differently sized detail picture skips it, and
    // the coloured picture is still delivered.
    if (paletteEnhancement(d->palette) && detail.width == grey.width && detail.height == grey.height && detail.data.data &&
        detail.data.length >= n) {
        if (debug != nullptr)
            debug->startTiming();
        // Works on the coloured picture in place, so it has to follow the colouring call.
        if (CE_ImageEnhance_Process(d->handle, grey.data.bytes(), detail.data.bytes(), picture.bytes()) != 0)
            return false;
        if (debug != nullptr)
            debug->logTime(kTimingFile, "ImageEnhance_Process");
    }

    // Starts from an empty frame, so the input's entity and detail picture are not copied; ispData
    // is the one part taken over.
    out = IRImage();
    out.image.format = 4;
    out.image.width = w;
    out.image.height = h;
    out.image.bitsPerPixel = 16;
    out.image.data = picture;
    out.colorBar.format = 2;
    out.colorBar.width = 20;
    // The height is the number of rows the library reports, which may differ from the palette
    // height used to size the buffer.
    out.colorBar.height = static_cast<int32_t>(output.barRows);
    out.colorBar.bitsPerPixel = 24;
    out.colorBar.data = bar;
    out.ispData = in.ispData;
    return true;
}

bool PaletteProcessFilter::setEffectivePalette(const PseudoColorMap& map)
{
    // Takes effect with the next frame, because paletteProcess reads the effective palette anew
    // each time. The given palette is not changed.
    d->effective = map;
    return true;
}

const PseudoColorMap& PaletteProcessFilter::givenPalette() const { return d->given; }

// ---------------------------------------------------------------------------------------

ColoringProcessFilter::ColoringProcessFilter(const mResolution& resolution, const PseudoColorMap& map)
    : PaletteProcessFilter(resolution, map, PaletteColoring, GrayProcess)
{
}

ColoringProcessFilter::~ColoringProcessFilter() = default;

bool ColoringProcessFilter::setOperateType(PaletteOperateType type)
{
    // Each call starts from the given palette, so two reversals do not cancel out.
    return setEffectivePalette(type == ReverseOperate ? givenPalette().reverse() : givenPalette().copy());
}

// Maps 1 to itself and every other number to 0, so unknown values count as no reversal.
int ColoringProcessFilter::convertToOperateType(int type) { return type == 1 ? 1 : 0; }

AlarmColoringProcessFilter::AlarmColoringProcessFilter(const mResolution& resolution, const PseudoColorMap& map,
                                                       LibProcessMode mode)
    : PaletteProcessFilter(resolution, map, AlarmColoring, mode)
{
}

AlarmColoringProcessFilter::~AlarmColoringProcessFilter() = default;

// ---------------------------------------------------------------------------------------

struct TempColoringProcessFilter::TempPrivate {
    int32_t width = 0;
    int32_t height = 0;
    SharedBlock matrix; // int32 whole degrees
    uint64_t length = 0;
    TempModeParamters params;
};

TempColoringProcessFilter::TempColoringProcessFilter(const mResolution& resolution, const PseudoColorMap& map)
    : PaletteProcessFilter(resolution, map, PaletteColoring, TemperatureProcess), t(new TempPrivate)
{
}

TempColoringProcessFilter::~TempColoringProcessFilter() { delete t; }

bool TempColoringProcessFilter::setIRData(const IRDataInfo& data)
{
    const mResolution res = resolution();
    if (t == nullptr || !data.data.data || data.data.length == 0 || data.width <= 0 || data.height <= 0 ||
        data.width != res.width || data.height != res.height)
        return false;
    const uint64_t n = uint64_t(data.width) * uint64_t(data.height);
    // Dividing the length rather than multiplying n by 4 keeps the comparison free of overflow.
    if (data.data.length / 4 < n)
        return false;
    SharedBlock matrix;
    matrix.allocate(n * 4);
    const uint8_t* src = data.data.bytes();
    uint8_t* dst = matrix.bytes();
    for (uint64_t i = 0; i < n; ++i) {
        float v;
        // Copying the bytes avoids reading a float through a pointer that may not be aligned for
        // it.
        std::memcpy(&v, src + i * 4, 4);
        // Truncated toward zero; values beyond any palette are kept inside the int range.
        const float bounded = std::isnan(v) ? 0.0f : (v < -1.0e9f ? -1.0e9f : (v > 1.0e9f ? 1.0e9f : v));
        // The bounds make this conversion defined for every input: 36.9 becomes 36, -0.5 becomes
        // 0, NaN becomes 0 and infinity becomes 1000000000.
        const int32_t whole = static_cast<int32_t>(bounded);
        std::memcpy(dst + i * 4, &whole, 4);
    }
    // The state is replaced only after the new matrix is complete; refused data leaves the
    // previous matrix in use.
    t->width = data.width;
    t->height = data.height;
    t->matrix = matrix;
    t->length = n * 4;
    return true;
}

bool TempColoringProcessFilter::setTempConfig(const TempModeParamters& params)
{
    if (t == nullptr)
        return false;
    // Changes only the limits sent with later frames. The palette keeps the number of entries it
    // was built with.
    t->params = params;
    return true;
}

bool TempColoringProcessFilter::setCEParams(_CE_PARAMS* params, const IRImage& in)
{
    if (t == nullptr || !PaletteProcessFilter::setCEParams(params, in))
        return false;
    // Both temperatures are narrowed to the library's 16-bit fields.
    params->barValue16 = static_cast<uint16_t>(t->params.barTemperature);
    params->tempField3 = static_cast<uint16_t>(t->params.highTemperature);
    return true;
}

bool TempColoringProcessFilter::setCEAlgInput(_CE_ALG_COLORBARCALC_DATA* data, const IRImage& in)
{
    if (t == nullptr || !PaletteProcessFilter::setCEAlgInput(data, in))
        return false;
    // Null until setIRData has succeeded once. After that the same matrix serves every frame until
    // it is replaced.
    data->temperatures = t->matrix.data ? reinterpret_cast<const int32_t*>(t->matrix.bytes()) : nullptr;
    return true;
}

// ---------------------------------------------------------------------------------------
// The palette subclasses

namespace {

PseudoColorMap builtinPalette(uint32_t type)
{
    // The count -1 asks for no particular number of entries; temperaturePalette falls back to the
    // same value.
    return PseudoColorMap::create(static_cast<ImagePaletteParameters::PaletteType>(type), -1);
}

PseudoColorMap temperaturePalette(uint32_t type, const TempModeParamters& p)
{
    // One entry per whole degree with both ends included: -20 to 150 gives 171 entries.
    // Subtracting in 64 bits avoids overflow, and a reversed range such as 50 to 10 gives -39,
    // which becomes -1.
    const int64_t entries = int64_t(p.highTemperature) - int64_t(p.lowTemperature) + 1;
    const int n = entries > 0 && entries < 0x7FFFFFFF ? int(entries) : -1;
    return PseudoColorMap::create(static_cast<ImagePaletteParameters::PaletteType>(type), n);
}

} // namespace

// These macros generate the constructor and destructor of each concrete filter, which differ only
// in palette number and base class.
#define ONDRA_COLORING(Name, Type)                                                                \
    Name::Name(const mResolution& resolution) : ColoringProcessFilter(resolution, builtinPalette(Type)) {} \
    Name::~Name() = default;
#define ONDRA_ALARM(Name, Type)                                                                   \
    Name::Name(const mResolution& resolution)                                                     \
        : AlarmColoringProcessFilter(resolution, builtinPalette(Type), GrayProcess)               \
    {                                                                                             \
    }                                                                                             \
    Name::~Name() = default;
// The limits are used twice: to size the palette for the base constructor, and then in the body,
// once the temperature state exists, to be stored for the frames.
#define ONDRA_TEMPERATURE(Name, Type)                                                             \
    Name::Name(const mResolution& resolution, const TempModeParamters& params)                    \
        : TempColoringProcessFilter(resolution, temperaturePalette(Type, params))                 \
    {                                                                                             \
        setTempConfig(params);                                                                    \
    }                                                                                             \
    Name::~Name() = default;

// The factory's switch repeats these numbers by hand, so a new or changed filter has to be entered
// in both places.
ONDRA_COLORING(WhiteHotColoringFilter, 1)
ONDRA_COLORING(IceFireColoringFilter, 2)
ONDRA_COLORING(RainbowColoringFilter, 3)
ONDRA_COLORING(BlackHotColoringFilter, 4)
ONDRA_COLORING(RedHotColoringFilter, 5)
ONDRA_COLORING(GreenHotColoringFilter, 6)
ONDRA_COLORING(Mix1ColoringFilter, 7)
ONDRA_COLORING(Mix2ColoringFilter, 8)
ONDRA_COLORING(Color1ColoringFilter, 9)
ONDRA_COLORING(Color2ColoringFilter, 10)
ONDRA_COLORING(DarkBrownColoringFilter, 11)
ONDRA_COLORING(DarkBlueColoringFilter, 12)
ONDRA_COLORING(IronRed1ColoringFilter, 13)
ONDRA_COLORING(IronRed2ColoringFilter, 14)
ONDRA_COLORING(RainColoringFilter, 15)
ONDRA_COLORING(BlueRedColoringFilter, 16)
ONDRA_COLORING(BuildingColoringFilter, 17)
ONDRA_ALARM(LowColorationProcessFilter, 129)
ONDRA_ALARM(HighColorationProcessFilter, 130)
ONDRA_ALARM(IntervalColorationProcessFilter, 131)
ONDRA_ALARM(InsulationColorationProcessFilter, 132)
ONDRA_ALARM(LowTwoColorationProcessFilter, 133)
ONDRA_ALARM(HighTwoColorationProcessFilter, 134)
ONDRA_ALARM(RangeTwoColorationProcessFilter, 135)
ONDRA_ALARM(HumidityModeProcessFilter, 257)
ONDRA_TEMPERATURE(BaseTempColoringFilter, 258)
ONDRA_TEMPERATURE(FireTempColoringFilter, 260)
ONDRA_TEMPERATURE(RescueTempColoringFilter, 264)

#undef ONDRA_COLORING
#undef ONDRA_ALARM
#undef ONDRA_TEMPERATURE

int HumidityModeProcessFilter::toTemp(const ImageHumidityModeParameters& params)
{
    _CE_PD_INPUT input;
    std::memset(&input, 0, sizeof input);
    input.flag = 1;
    // Inputs are fixed-point numbers: an airTemperature of 163840 becomes 20.0 and a humidity of
    // 3200 becomes 50.0, while margin is passed on unscaled.
    input.airTemperature = static_cast<float>(params.airTemperature) / 8192.0f;
    input.humidity = static_cast<float>(params.humidity) / 64.0f;
    input.third = static_cast<float>(params.margin);
    _CE_PD_OUTPUT output;
    std::memset(&output, 0, sizeof output);
    if (CE_PD_Process(&input, &output) != 0)
        return 0;
    // The result goes back to steps of 1/8192, so 9.25 gives 75776, with any fraction cut off.
    const double value = double(output.temperature) * 8192.0;
    // Written as a negated range test so that NaN, which fails every comparison, is rejected along
    // with values an int cannot hold. The 0 returned then can also be a genuine result.
    if (!(value > -2147483648.0 && value < 2147483647.0))
        return 0;
    return static_cast<int>(value);
}

IProcessFilter* createOndraColoringFilter(ImagePaletteParameters::PaletteType type, const mResolution& resolution,
                                          const TempModeParamters& params)
{
    // The caller owns the new filter. Numbers without a case, such as 0, 18 or 259, give null, and
    // params matters only for 258, 260 and 264.
    switch (static_cast<uint32_t>(type)) {
    case 1: return new WhiteHotColoringFilter(resolution);
    case 2: return new IceFireColoringFilter(resolution);
    case 3: return new RainbowColoringFilter(resolution);
    case 4: return new BlackHotColoringFilter(resolution);
    case 5: return new RedHotColoringFilter(resolution);
    case 6: return new GreenHotColoringFilter(resolution);
    case 7: return new Mix1ColoringFilter(resolution);
    case 8: return new Mix2ColoringFilter(resolution);
    case 9: return new Color1ColoringFilter(resolution);
    case 10: return new Color2ColoringFilter(resolution);
    case 11: return new DarkBrownColoringFilter(resolution);
    case 12: return new DarkBlueColoringFilter(resolution);
    case 13: return new IronRed1ColoringFilter(resolution);
    case 14: return new IronRed2ColoringFilter(resolution);
    case 15: return new RainColoringFilter(resolution);
    case 16: return new BlueRedColoringFilter(resolution);
    case 17: return new BuildingColoringFilter(resolution);
    case 129: return new LowColorationProcessFilter(resolution);
    case 130: return new HighColorationProcessFilter(resolution);
    case 131: return new IntervalColorationProcessFilter(resolution);
    case 132: return new InsulationColorationProcessFilter(resolution);
    case 133: return new LowTwoColorationProcessFilter(resolution);
    case 134: return new HighTwoColorationProcessFilter(resolution);
    case 135: return new RangeTwoColorationProcessFilter(resolution);
    case 257: return new HumidityModeProcessFilter(resolution);
    case 258: return new BaseTempColoringFilter(resolution, params);
    case 260: return new FireTempColoringFilter(resolution, params);
    case 264: return new RescueTempColoringFilter(resolution, params);
    default: return nullptr;
    }
}

} // namespace OndraSDK
