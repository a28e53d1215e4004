// A picture file from the input: the factory's material of it, every operation of its
// interface kind through the material model, and the temperature at points taken from the
// input's first bytes.
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/material/maintakedmaterialmodel.h"
#include "fuzz/fuzz_folder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>

namespace {

// The statics are built on the first call in the order written, so the application object exists
// before the temporary folder and outlives it at exit. Later calls return the same folder, so all
// inputs of a run share it.
QTemporaryDir& folder()
{
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so these must
    // be static too.
    static int argc = 1;
    static char name[] = "fuzz_material_interface";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static QTemporaryDir dir(fuzzfolder::folderTemplate(QStringLiteral("material_interface")));
    return dir;
}

} // namespace

// Results are dropped and nothing is compared, so an input fails only by crashing, hanging or
// tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace Tarvik;
    const QString path = folder().filePath(QStringLiteral("input.jpg"));
    {
        // The inner block closes the file, which flushes its buffered bytes before the factory
        // opens the same path.
        QFile file(path);
        // Truncating matters because the name is reused: a shorter input would otherwise keep the
        // tail of a longer one before it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        if (size)
            file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    // Declared before the model, which gets only the raw pointer, so the material is destroyed
    // after it.
    std::unique_ptr<TakedMaterial> material(MaterialParseFactory().createMaterial(path.toStdString(), {}));
    MainTakedMaterialModel model;
    model.setTakedMaterial(material.get());
    model.materialType();
    model.getSerialNumber();
    model.getDeviceModel();
    model.getImageFeatureText();
    model.getShootTime();
    model.getManufacturer();
    model.getAltitude();
    model.getLongitude();
    model.getLatitude();
    model.getDirection();
    model.getLensMagnification();
    model.getFileName();
    model.getDisplayQImage();
    model.getDisplayImageSize();
    model.getVisibleQImage();
    model.getPseudoColorQImage();
    model.getThermalSize();
    model.getVisibleSize();
    model.getDisplaySize();
    model.getPictureSize();
    model.getRawSize();
    // The ids come from the model's own list, so a picture without rules skips these lookups.
    for (const auto& entry : model.getRules()) {
        model.getRule(entry.first);
        model.getRuleInfo(entry.first);
        model.getRuleResult(entry.first);
        model.getRuleType(entry.first);
        model.hasRule(entry.first);
    }
    model.getRuleInfos();
    model.getRuleResults();
    model.getNextRuleId();
    model.getGlobalRuleInfo();
    model.getGlobalRuleResult();
    for (const auto& entry : model.getArithmeticRuleInfos()) {
        model.getArithmeticRuleInfo(entry.first);
        model.getArithmeticRuleResult(entry.first);
        model.getArithmeticRuleKind(entry.first);
        model.hasArithmeticRule(entry.first);
    }
    model.getArithmeticRuleResults();
    model.getNextArithmeticRuleId();
    model.getTextRemark();
    model.getAudioRemarkInfo();
    model.getColorTag();
    model.getAgcMode();
    model.getTempRange();
    model.getCameraTempRange();
    model.getGlobalTempParamList();
    model.getPaletteType();
    model.getPaletteOperateType();
    model.getShowMode();
    model.getColoringRange();
    model.getTextShowPos();
    model.getAmbientTemperature();
    model.getHumidity();
    model.getGlobalTempParam();
    model.getCapability();
    model.getTextShowItems();
    model.getImageResolution();
    model.getImageProcessParam();
    model.getObjectAreaParam();
    model.isModified();
    model.getMaterialId();
    model.getReservedObjectArea();
    std::vector<uint8_t> bytes;
    model.getRawParamBytes(bytes);
    // Each point uses four bytes, and at most 16 points are read. With 10 bytes, points start at
    // offsets 0 and 4 and the last two bytes are left over.
    for (size_t at = 0; at + 4 <= size && at < 64; at += 4) {
        // Little-endian and signed, so coordinates can be negative or far outside the picture: FF
        // FF gives -1 and 00 80 gives -32768.
        const int x = int(int16_t(data[at] | (data[at + 1] << 8)));
        const int y = int(int16_t(data[at + 2] | (data[at + 3] << 8)));
        double temperature = 0;
        int state = 0;
        model.getTemperatureAt(temperature, state, QPoint(x, y));
    }
    // Runs while the material is still alive; it is freed only when the function returns.
    model.reset();
    return 0;
}
