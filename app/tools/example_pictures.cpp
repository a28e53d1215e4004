// Writes the example pictures a new library is filled with, into "ExamplePic/Standard/" and
// "ExamplePic/Neutral/" of every folder named on the command line:
//
//   example_pictures DIR...
//
// Each picture is a scene of known temperatures: the raw frames are rendered through the
// forward chain of our radiometric model, coloured with the iron palette and saved by the
// picture library with our calibration block, so the temperatures measured in them are the
// scene's. Four V1 radiometric pictures of different sizes, one standard radiometric picture
// (its temperature matrix taken from the scene) and one plain JPEG. The "Neutral" set holds the
// same scenes without the maker's identity: a plain maker name and no serial number.
#include "ia/ImageConversions.h"
#include "ia/PseudoColorMap.h"
#include "platform/brandkit/brandkit.h"
#include "platform/ondrata/scene/Scene.h"
#include "rimage/OndraJPEG.h"
#include "rimage/OndraRImageV1.h"
#include "rimage/StandardRImage.h"
#include "tools/build_file_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace OndraSDK;
using Bytes = std::vector<uint8_t>;

constexpr int32_t kDegree = 8192;            // temperatures and distances x8192
constexpr int32_t kRangeDegree = 512;        // camera range x512
constexpr double kEmissivity = 0.95;
constexpr double kDistanceMetres = 1.5;
constexpr double kReflectedCelsius = 20.0;
constexpr const char* kNeutralManufacturer = "Thermal camera";

// One example: the scene, its frame size, the measuring conditions and the camera's fields.
struct Example
{
    std::string fileName;
    enum Kind { V1, Standard, Plain } kind = V1;
    int32_t width = 0;
    int32_t height = 0;
    OndraScene::Scene scene;
    double ambientCelsius = 22.0;
    uint8_t humidity = 45;
    std::string model;
    std::string serial;
    int64_t shootTime = 0;     // seconds since 1970 UTC
    double direction = 0.0;    // compass degrees
    std::string textRemark;
    int32_t colorTag = ImageFeatureInfo::ColorTagNone;
};

OndraSDK::MeasureModelParameters modelOf(const Example& example)
{
    OndraSDK::MeasureModelParameters model;
    model.iAmbientTempd3 = int32_t(std::lround(example.ambientCelsius * kDegree));
    model.u8Humidity = example.humidity;
    model.iOpticalTransmittanced3 = kDegree;
    model.iOpticalTempd3 = model.iAmbientTempd3;
    return model;
}

OndraSDK::MeasureExpertParameters expert()
{
    OndraSDK::MeasureExpertParameters values;
    values.emissivity = uint32_t(std::lround(kEmissivity * 65536));
    values.distance = uint32_t(std::lround(kDistanceMetres * kDegree));
    values.reflectedTemperature = int32_t(std::lround(kReflectedCelsius * kDegree));
    return values;
}

// The scenes. Shapes are painted in the order background, gradients, rectangles, disks.
std::vector<Example> examples()
{
    std::vector<Example> out;
    // 2024-06-18 10:24:00 UTC and a few minutes and days later.
    const int64_t morning = 1718706240;

    {
        // A distribution cabinet: three breakers, the middle phase's terminal overheated.
        Example e;
        e.fileName = "Distribution cabinet.jpg";
        e.width = 640;
        e.height = 480;
        OndraScene::Scene& s = e.scene;
        s.background = 23.0;
        s.gradients.push_back({40, 20, 600, 459, 26.0, 29.0});           // cabinet back plate
        s.rects.push_back({80, 60, 560, 90, 31.0});                        // busbar
        for (int i = 0; i < 3; ++i) {
            const int32_t x = 130 + i * 150;
            const double body = i == 1 ? 41.0 : 34.0;
            s.rects.push_back({x, 150, x + 80, 330, body});                // breaker
            s.rects.push_back({x + 30, 330, x + 50, 459, i == 1 ? 38.0 : 33.0}); // outgoing cable
            s.rects.push_back({x + 32, 90, x + 48, 150, 32.0});            // feed from the busbar
        }
        s.disks.push_back({170.0, 345.0, 9.0, 36.5});
        s.disks.push_back({320.0, 345.0, 11.0, 64.0});                    // the loose terminal
        s.disks.push_back({470.0, 345.0, 9.0, 35.8});
        e.ambientCelsius = 23.0;
        e.humidity = 40;
        e.model = "C640";
        e.serial = "C640-24A0117";
        e.shootTime = morning;
        e.direction = 90.0;
        e.textRemark = "Phase L2 terminal of the middle breaker runs hot: tighten and check again under load.";
        e.colorTag = ImageFeatureInfo::ColorTagRed;
        out.push_back(e);
    }
    {
        // A radiator under a window, warm at the supply side.
        Example e;
        e.fileName = "Radiator.jpg";
        e.width = 384;
        e.height = 288;
        OndraScene::Scene& s = e.scene;
        s.background = 19.5;
        s.rects.push_back({90, 10, 300, 120, 13.0});                       // window pane
        s.rects.push_back({84, 4, 306, 10, 16.5});                         // frame
        s.gradients.push_back({60, 160, 330, 260, 57.0, 41.0});            // radiator body
        for (int32_t x = 75; x < 330; x += 24)
            s.rects.push_back({x, 170, x + 3, 250, 30.0});                // gaps between the panels
        s.rects.push_back({20, 200, 60, 206, 61.0});                       // supply pipe
        s.rects.push_back({330, 252, 370, 258, 38.0});                     // return pipe
        s.disks.push_back({46.0, 203.0, 8.0, 60.0});                       // valve
        e.ambientCelsius = 20.0;
        e.humidity = 50;
        e.model = "C384";
        e.serial = "C384-23K0542";
        e.shootTime = morning + 86400 * 3 + 600;
        e.direction = 225.0;
        out.push_back(e);
    }
    {
        // An electric motor with a warm drive-end bearing.
        Example e;
        e.fileName = "Motor bearing.jpg";
        e.width = 320;
        e.height = 240;
        OndraScene::Scene& s = e.scene;
        s.background = 21.0;
        s.rects.push_back({0, 200, 319, 239, 24.0});                       // base frame
        s.rects.push_back({70, 80, 230, 200, 46.0});                       // housing
        for (int32_t y = 88; y < 196; y += 12)
            s.rects.push_back({70, y, 230, y + 3, 42.0});                  // cooling fins
        s.rects.push_back({230, 128, 300, 144, 51.0});                     // shaft
        s.disks.push_back({60.0, 140.0, 40.0, 39.0});                      // fan cover
        s.disks.push_back({236.0, 136.0, 16.0, 78.5});                     // drive-end bearing
        e.ambientCelsius = 24.0;
        e.humidity = 35;
        e.model = "C320";
        e.serial = "C320-24B0031";
        e.shootTime = morning + 86400 * 7 + 3300;
        e.direction = 0.0;
        e.textRemark = "Drive-end bearing 30 K above the housing: check the lubrication.";
        e.colorTag = ImageFeatureInfo::ColorTagYellow;
        out.push_back(e);
    }
    {
        // A house front on a winter morning: heat escaping around a window and at the lintel.
        Example e;
        e.fileName = "House front.jpg";
        e.width = 256;
        e.height = 192;
        OndraScene::Scene& s = e.scene;
        s.background = -6.0;                                               // sky
        s.rects.push_back({0, 40, 255, 191, 1.5});                         // wall
        s.rects.push_back({0, 30, 255, 40, 3.0});                          // eaves
        s.rects.push_back({40, 80, 110, 160, 4.0});                        // left window
        s.rects.push_back({150, 80, 220, 160, 4.5});                       // right window
        s.rects.push_back({146, 74, 224, 79, 9.5});                        // lintel thermal bridge
        s.rects.push_back({146, 80, 150, 160, 8.0});                       // leaking frame joint
        s.disks.push_back({128.0, 185.0, 6.0, 6.5});                       // basement vent
        e.ambientCelsius = -4.0;
        e.humidity = 80;
        e.model = "C256";
        e.serial = "C256-22D0210";
        e.shootTime = 1734158700; // 2024-12-14 06:45:00 UTC
        e.direction = 180.0;
        out.push_back(e);
    }
    {
        // Heating pipes: supply and return, with a valve (standard radiometric picture).
        Example e;
        e.fileName = "Heating pipes.jpg";
        e.kind = Example::Standard;
        e.width = 160;
        e.height = 120;
        OndraScene::Scene& s = e.scene;
        s.background = 22.0;
        s.gradients.push_back({0, 30, 159, 42, 71.0, 63.0});               // supply
        s.gradients.push_back({0, 78, 159, 90, 41.0, 37.0});               // return
        s.disks.push_back({96.0, 36.0, 10.0, 66.0});                       // valve body
        s.rects.push_back({92, 10, 100, 26, 45.0});                        // valve spindle
        e.ambientCelsius = 22.0;
        e.humidity = 45;
        e.model = "C160";
        e.serial = "C160-24C0904";
        e.shootTime = morning + 86400 * 10 + 1500;
        e.direction = 270.0;
        out.push_back(e);
    }
    {
        // The motor's corner of the workshop as an ordinary photograph.
        Example e;
        e.fileName = "Workshop.jpg";
        e.kind = Example::Plain;
        e.width = 800;
        e.height = 600;
        OndraScene::Scene& s = e.scene;
        s.background = 0.0;
        s.rects.push_back({0, 470, 799, 599, 1.0});                        // floor
        s.rects.push_back({170, 200, 580, 470, 2.0});                      // motor housing
        s.disks.push_back({150.0, 335.0, 100.0, 3.0});                     // fan cover
        s.rects.push_back({580, 315, 760, 355, 4.0});                      // shaft
        s.disks.push_back({595.0, 335.0, 40.0, 5.0});                      // bearing cap
        out.push_back(e);
    }
    return out;
}

Image rgbImage(int32_t width, int32_t height, const std::vector<uint32_t>& argb)
{
    Image rgb;
    rgb.format = 2;
    rgb.width = width;
    rgb.height = height;
    rgb.bitsPerPixel = 24;
    rgb.data.allocate(uint64_t(argb.size()) * 3);
    uint8_t* p = rgb.data.bytes();
    for (uint32_t c : argb) {
        *p++ = uint8_t(c >> 16);
        *p++ = uint8_t(c >> 8);
        *p++ = uint8_t(c);
    }
    return rgb;
}

// The values stretched over the palette between their lowest and highest (a camera's
// automatic range), coloured with the iron palette and encoded as JPEG.
Image paletteJpeg(int32_t width, int32_t height, const std::vector<double>& values)
{
    const auto range = std::minmax_element(values.begin(), values.end());
    const double low = *range.first;
    const double span = std::max(*range.second - low, 1e-9);
    std::vector<uint8_t> grey(values.size());
    for (size_t i = 0; i < values.size(); ++i)
        grey[i] = uint8_t(std::lround(std::clamp((values[i] - low) / span, 0.0, 1.0) * 255.0));
    std::vector<uint32_t> argb;
    if (!grayToRGB(argb, grey, PseudoColorMap::create(ImagePaletteParameters::IronRed1, 0)))
        return Image();
    Image jpeg = toJPEG(rgbImage(width, height, argb));
    jpeg.bitsPerPixel = 24;
    return jpeg;
}

// An ordinary photograph of the plain example: shapes in their own colours, lit from the top.
Image photoJpeg(const Example& example)
{
    static const uint32_t colours[] = {0xFFB9B4AA, 0xFF6E6A64, 0xFF2F5D8C, 0xFF3C6E9E, 0xFF8A8C8E, 0xFF4A4E52};
    std::vector<uint32_t> argb(size_t(example.width) * size_t(example.height));
    for (int32_t y = 0; y < example.height; ++y) {
        const double light = 1.0 - 0.25 * double(y) / double(example.height);
        for (int32_t x = 0; x < example.width; ++x) {
            const int index = int(OndraScene::expectedTemperature(example.scene, x, y));
            const uint32_t c = colours[std::clamp(index, 0, 5)];
            const auto channel = [&](int shift) { return uint32_t(std::lround(double((c >> shift) & 0xFF) * light)); };
            argb[size_t(y) * size_t(example.width) + size_t(x)] =
                0xFF000000u | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
    Image jpeg = toJPEG(rgbImage(example.width, example.height, argb));
    jpeg.bitsPerPixel = 24;
    return jpeg;
}

DeviceInfo deviceOf(const Example& example, bool neutral)
{
    DeviceInfo device;
    device.shootTime = example.shootTime;
    device.model = example.model;
    device.opticsCode = 17;
    device.lens = 15 * 64;
    device.opticsRatio = 512;
    device.digitalZoom = 512;
    device.rangeIndex = 1;
    device.rangeLow = -20 * kRangeDegree;
    device.rangeHigh = 150 * kRangeDegree;
    device.direction = int32_t(std::lround(example.direction * kRangeDegree));
    // The picture library reads a picture without a make as its own maker's: the neutral set
    // names a plain maker instead, and no serial number.
    device.manufacturer = neutral ? std::string(kNeutralManufacturer) : BrandkitSpace::Brandkit::getCompanyName();
    if (!neutral)
        device.serialNumber = example.serial;
    return device;
}

MeasureRuleInfo globalRule(int32_t width, int32_t height)
{
    MeasureRuleItem global;
    global.type = 1;
    global.name = "Global";
    global.points = {{0, 0}, {width - 1, height - 1}};
    global.emissivity = int32_t(expert().emissivity);
    global.distance = int32_t(expert().distance);
    global.reflectedTemperature = expert().reflectedTemperature;
    MeasureRuleInfo rules;
    rules.rules.push_back(global);
    return rules;
}

ImageFeatureInfo featureOf(const Example& example)
{
    ImageFeatureInfo feature;
    feature.textRemark = example.textRemark;
    feature.colorTag = example.colorTag;
    return feature;
}

Bytes saved(const ThermalImage& picture)
{
    SharedBlock out;
    if (!saveImage(out, &picture, Image()))
        return {};
    return Bytes(out.bytes(), out.bytes() + out.length);
}

Bytes v1Picture(const Example& e, bool neutral)
{
    const OndraScene::CalibrationConstants constants;
    const MeasureModelParameters model = modelOf(e);
    const RawDataInfo raw = OndraScene::renderRaw(e.scene, 0, constants, model, expert(), e.width, e.height);
    std::vector<double> counts(size_t(e.width) * size_t(e.height));
    for (size_t i = 0; i < counts.size(); ++i) {
        uint16_t sample = 0;
        std::memcpy(&sample, raw.data.bytes() + i * 2, 2);
        counts[i] = sample;
    }
    OndraRImageV1 picture;
    picture.setDefault();
    picture.setDefaultCapability();
    if (!picture.setThermalJPEG(paletteJpeg(e.width, e.height, counts)) || !picture.setRawDataInfo(raw))
        return {};
    TempDeviceConfigParams config = picture.tempDeviceConfigParams();
    config.calibrationKind = 1;
    config.calibrationData = OndraScene::makeCalibrationBlock(constants);
    config.zoomRatio = 512;
    setModel(config, model);
    ImagePaletteParameters palette = picture.imagePaletteParams();
    palette.paletteType = ImagePaletteParameters::IronRed1;
    ImageISPParameters isp = picture.imageISPParams();
    isp.agcMode = 1;
    if (!picture.setTempDeviceConfigParams(config) || !picture.setImagePaletteParams(palette) ||
        !picture.setImageISPParams(isp) || !picture.setMeasureRuleInfo(globalRule(e.width, e.height)) ||
        !picture.setDeviceInfo(deviceOf(e, neutral)) || !picture.setImageFeatureInfo(featureOf(e)))
        return {};
    return saved(picture);
}

Bytes standardPicture(const Example& e, bool neutral)
{
    std::vector<double> celsius(size_t(e.width) * size_t(e.height));
    std::vector<float> matrix(celsius.size());
    for (int32_t y = 0; y < e.height; ++y)
        for (int32_t x = 0; x < e.width; ++x) {
            const size_t i = size_t(y) * size_t(e.width) + size_t(x);
            celsius[i] = OndraScene::expectedTemperature(e.scene, x, y);
            matrix[i] = float(celsius[i]);
        }
    IRDataInfo ir;
    ir.width = e.width;
    ir.height = e.height;
    ir.data.assign(reinterpret_cast<const uint8_t*>(matrix.data()), uint64_t(matrix.size()) * sizeof(float));
    StandardRImage picture;
    picture.setDefault();
    picture.setDefaultCapability();
    TempDeviceConfigParams config;
    setModel(config, modelOf(e));
    ImagePaletteParameters palette = picture.imagePaletteParams();
    palette.paletteType = ImagePaletteParameters::IronRed1;
    if (!picture.setThermalJPEG(paletteJpeg(e.width, e.height, celsius)) || !picture.setIRDataInfo(ir) ||
        !picture.setTempDeviceConfigParams(config) || !picture.setImagePaletteParams(palette) ||
        !picture.setMeasureRuleInfo(globalRule(e.width, e.height)) || !picture.setDeviceInfo(deviceOf(e, neutral)) ||
        !picture.setImageFeatureInfo(featureOf(e)))
        return {};
    return saved(picture);
}

Bytes plainPicture(const Example& e)
{
    const Image jpeg = photoJpeg(e);
    return jpeg.data.isEmpty() ? Bytes() : Bytes(jpeg.data.bytes(), jpeg.data.bytes() + jpeg.data.length);
}

// Files an earlier run left under names no longer written would be imported with the others.
void removeOtherFiles(const std::filesystem::path& folder, const std::set<std::string>& keep)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && !keep.count(entry.path().filename().string()))
            std::filesystem::remove(entry.path(), error);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s DIR...\n", argv[0]);
        return 2;
    }
    const std::vector<Example> all = examples();
    std::set<std::string> names;
    for (const Example& e : all)
        names.insert(e.fileName);
    struct Set
    {
        const char* folder;
        bool neutral;
    };
    for (const Set& set : {Set{"Standard", false}, Set{"Neutral", true}}) {
        std::vector<Bytes> files;
        for (const Example& e : all) {
            Bytes bytes = e.kind == Example::V1         ? v1Picture(e, set.neutral)
                          : e.kind == Example::Standard ? standardPicture(e, set.neutral)
                                                        : plainPicture(e);
            if (bytes.empty()) {
                std::fprintf(stderr, "the picture library refused the example %s\n", e.fileName.c_str());
                return 1;
            }
            files.push_back(std::move(bytes));
        }
        for (int i = 1; i < argc; ++i) {
            const std::filesystem::path folder = std::filesystem::path(argv[i]) / "ExamplePic" / set.folder;
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            if (error) {
                std::fprintf(stderr, "cannot make %s: %s\n", folder.c_str(), error.message().c_str());
                return 1;
            }
            removeOtherFiles(folder, names);
            for (size_t k = 0; k < all.size(); ++k) {
                if (!buildtool::writeFile(folder / all[k].fileName, files[k]))
                    return 1;
            }
        }
    }
    return 0;
}
