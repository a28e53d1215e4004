// The picture page's CSV exports: the temperature matrix of the shown picture with its rule
// blocks, and the temperatures along one rule. The page takes a snapshot of everything the
// file needs on the GUI thread; the rows are built and written on the worker group, and the
// outcome comes back as a note while the page still exists.
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"

#include "app/model/material/maintakedmaterialmodel.h"
#include "app/model/paramsettingmodel.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/exporttempmatrix.h"
#include "app/ui/MaterialTakedAnalyze/picturecsvrows.h"
#include "app/ui/MaterialTakedAnalyze/savedfolderlink.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "core/app/appcontext.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include <exception>
#include <memory>
#include <utility>

namespace Tarvik {

namespace {

constexpr int kOptionCount = 6;
// The stored flags are the characters with code 1 and code 0, not the digits. A digit '0' has code
// 48 and would read as on, and the fallback "111111" works because '1' is not code 0 either.
const QChar kOn(0x0001);
const QChar kOff(0x0000);

// The six stored option characters: code 0 is off, anything else on. A value of another
// length (an older or damaged store) reads as everything on.
ExportTempMatrixOptions optionsFromFlags(QString flags)
{
    if (flags.size() != kOptionCount)
        flags = QStringLiteral("111111");
    ExportTempMatrixOptions options;
    // The position in the stored string decides which option a character belongs to. flagsOf lists
    // the fields in the same order; changing one list alone would swap the user's saved choices.
    bool* const fields[kOptionCount] = {&options.globalMatrix,     &options.ruleMatrix,   &options.globalTempInfo,
                                        &options.globalDetailInfo, &options.ruleTempInfo, &options.ruleDetailInfo};
    for (int i = 0; i < kOptionCount; ++i)
        *fields[i] = flags.at(i) != kOff;
    return options;
}

QString flagsOf(const ExportTempMatrixOptions& options)
{
    const bool fields[kOptionCount] = {options.globalMatrix,     options.ruleMatrix,   options.globalTempInfo,
                                       options.globalDetailInfo, options.ruleTempInfo, options.ruleDetailInfo};
    QString flags;
    for (bool on : fields)
        flags += on ? kOn : kOff;
    return flags;
}

// A null pointer becomes an empty vector. The copy gives the worker values of its own, apart from
// the array the model holds.
std::vector<int32_t> copyOf(const std::shared_ptr<std::vector<int32_t>>& values)
{
    return values ? *values : std::vector<int32_t>();
}

// Runs write on the worker group and shows its outcome on the page, if it still exists.
void runCsvExport(MateTakedAnlyzWidgetMag* page, std::function<bool()> write, QString success, QString failure)
{
    // The write function runs away from the GUI thread, so it must carry its own data and not
    // touch the page. The lambda is mutable so that the captured texts can be moved out of it.
    auto task = [page = QPointer<MateTakedAnlyzWidgetMag>(page), write = std::move(write), success = std::move(success),
                 failure = std::move(failure)]() mutable {
        bool written = false;
        try {
            written = write();
        } catch (const std::exception&) {
            written = false; // out of memory for the file's buffers: reported as a failure
        }
        // The page is looked at only back on the main thread, where the QPointer is null if the
        // page was destroyed during the write.
        execOnMain([page = std::move(page), note = written ? std::move(success) : std::move(failure), written] {
            if (page && page->workArea())
                page->showMessage(written ? 0 : 2, note);
        });
    };
    // Without a worker group the file is written right here, and the caller waits for it.
    if (Quillon::BackgroundWorkGroup* pool = Quillon::BackgroundWorkGroup::instance())
        pool->enqueue(nullptr, std::move(task));
    else
        task();
}

} // namespace

// Exports the shown picture in three steps: the dialog settles the options and the target, the
// snapshot copies settings, labels and temperatures from the model, and runCsvExport writes from
// that snapshot alone. Whatever the rows need must therefore be put into the snapshot here.
void MateTakedAnlyzWidgetMag::onExportTempMatrix()
{
    if (!m_materialModel || !m_materialModel->getInterface())
        return;
    const int materialType = m_materialModel->materialType();
    if (materialType != 2 && materialType != 3)
        return;
    LocationsSetting locations;
    ExportTempMatrixOptions options = optionsFromFlags(locations.exportTempMatrixDate());
    QString name = m_materialModel->getFileName();
    // Only the last ending is replaced: "x.thm.jpeg" is offered as "x.thm.csv".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    options.name = name + QStringLiteral(".csv");
    options.path = locations.exportTempMatrixPath();
    ExportTempMatrix dialog(m_workArea);
    dialog.setOptions(options);
    if (dialog.exec() != QDialog::Accepted)
        return;
    options = dialog.options();
    // Stored once the dialog is accepted and before anything is written, so the choices are kept
    // even if the export fails; a cancelled dialog changes nothing.
    locations.setExportTempMatrixDate(flagsOf(options));
    locations.setExportTempMatrixPath(options.path);

    // Shared, because std::function needs a copyable callable: copying the lambda then copies a
    // pointer and not the matrices.
    auto snapshot = std::make_shared<PictureCsvSnapshot>();
    PictureCsvSnapshot& s = *snapshot;
    s.path = ExportTempMatrix::targetPath(options.path, options.name);
    s.options = options;
    s.materialType = materialType;
    InternationalSetting units;
    s.tempUnit = int(units.tempUnit());
    s.lengthUnit = int(units.lengthUnit());
    // The texts are translated here, so the worker needs no tr call. The two unit names at the end
    // depend on the units read just above.
    PictureCsvLabels& l = s.labels;
    l.filePath = tr("FilePath");
    l.temperatureUnit = tr("TemperatureMeasurementUnit");
    l.lengthUnit = tr("FromTheUnittJoCGSKnIx");
    l.global = tr("Global");
    l.parameter = tr("Parameter");
    l.emissivity = tr("Emissivity");
    l.reflectedTemp = tr("ReflectingTheTemperaLWgPJKU");
    l.distance = tr("Distance");
    l.ambientTemp = tr("TheEnvironmentTemperCOFDvJQz");
    l.humidity = tr("Humidity");
    l.statistical = tr("Statistical");
    l.average = tr("MBfYlXQMiYrxAKkNAH");
    l.minimum = tr("TheMinimumValue");
    l.maximum = tr("TheMaximum");
    l.temperatureUnitName = temperatureUnitName(s.tempUnit);
    l.lengthUnitSymbol = lengthUnitSymbol(s.lengthUnit);

    const ImageResolution resolution = m_materialModel->getImageResolution();
    s.width = resolution.rawSize.width;
    s.height = resolution.rawSize.height;
    const GlobalTempParam global = m_materialModel->getGlobalTempParam();
    s.emissivity = global.emissivity;
    s.distance = global.distance;
    s.ambientTemp = global.ambientTemp;
    s.humidity = global.humidity;
    s.reflectedTemp = global.reflectedTemp;
    const RuleResults results = m_materialModel->getRuleResults();
    const RuleInfos infos = m_materialModel->getRuleInfos();
    // The results also hold the whole picture's entry under id 0, so this is true even when no
    // rule has been drawn.
    s.hasRuleResults = !results.empty();
    s.hasRuleConfigs = !infos.empty();
    const auto globalResult = results.find(0);
    // Without point temperatures the average, minimum and maximum stay at their defaults and the
    // flag is not set. With them the three values are taken in any case, the large matrix only if
    // its option is on.
    if (globalResult != results.end() && globalResult->second.spPointTemps) {
        s.hasGlobalTemperatures = true;
        s.average = globalResult->second.fAvgTemp;
        s.minimum = globalResult->second.fMinTemp;
        s.maximum = globalResult->second.fMaxTemp;
        if (options.globalMatrix)
            s.matrix = *globalResult->second.spPointTemps;
    }
    if (options.ruleMatrix) {
        for (const auto& [id, result] : results) {
            if (id == 0 || !result.spPointTemps)
                continue;
            PictureCsvRule rule;
            rule.id = id;
            rule.type = m_materialModel->getRuleType(id);
            rule.name = QString::fromStdString(result.strName);
            rule.average = result.fAvgTemp;
            rule.minimum = result.fMinTemp;
            rule.maximum = result.fMaxTemp;
            // A rule without settings is still exported; its emissivity, distance, reflected
            // temperature and corner points then keep their defaults.
            const auto info = infos.find(id);
            if (info != infos.end()) {
                rule.emissivity = info->second.fEmissivity;
                rule.distance = info->second.fDistance;
                rule.reflectedTemp = info->second.fReflectedTemp;
                rule.firstX = info->second.points[0].x;
                rule.firstY = info->second.points[0].y;
                rule.thirdX = info->second.points[2].x;
                rule.thirdY = info->second.points[2].y;
            }
            // Only the array the rule's rows are written from.
            const bool celsiusValues = materialType == 2 && rule.type != RuleType_Rectangle;
            // For material type 2, a line takes spValues and a rectangle the point temperatures.
            // For type 3, both take the point temperatures, while a polygon, ellipse or circle
            // gets neither array.
            if (celsiusValues && result.spValues)
                rule.values = *result.spValues;
            else if (!celsiusValues && rule.type != RuleType_Polygon && rule.type != RuleType_Ellipse &&
                     rule.type != RuleType_Circle)
                rule.temperatures = *result.spPointTemps;
            // Added even when no array was copied, so the rule's name and statistics still reach
            // the writer.
            s.rules.push_back(std::move(rule));
        }
    }
    runCsvExport(
        this, [snapshot] { return writePictureCsv(*snapshot); },
        tr("ExportSuccessful") + QLatin1Char(' ') + savedFolderLink(s.path), tr("ExportFailure"));
}

// Writes the temperatures along one rule. The file is chosen first and the rule's type looked at
// afterwards; the type decides how many records are asked for.
void MateTakedAnlyzWidgetMag::onExportTempMetricCSV(muint32 ruleId)
{
    const QString filter = tr("TemperatureMatrixRBIyhuFqZU").replace(QLatin1String("%1"), QLatin1String("*.csv"));
    const QString folder = LocationsSetting().exportTempMatrixPath();
    if (!folder.isEmpty() && !QFileInfo(folder).isDir())
        QDir().mkdir(folder);
    const QString path = BrixControl::chooseSaveFile(nullptr, QString(), folder, filter);
    if (path.isEmpty() || !m_materialModel)
        return;
    const int type = m_paramModel ? int(m_paramModel->getRuleType(ruleId)) : 0;
    int64_t records = 0;
    // A rectangle's count depends on the raw picture height and the y values of its points 0 and
    // 2, so its parameters must be readable; if not, the export ends with the failure note.
    if (type == RuleType_Rectangle) {
        RuleInfo param;
        if (!m_paramModel->getRuleParam(param, ruleId)) {
            showMessage(2, tr("ExportFailure"));
            return;
        }
        records = ruleCsvRecordCount(type, m_materialModel->getImageResolution().rawSize.height, param.points[0].y,
                                     param.points[2].y);
    } else if (type == RuleType_Line || type == RuleType_Polyline) {
        // Lines and polylines need no geometry for their count, hence the zeros.
        records = ruleCsvRecordCount(type, 0, 0, 0);
    } else {
        // Other rule types end here without a file or a note.
        return;
    }
    // A rule without a result gives an empty vector, which still goes to the writer together with
    // the record count.
    auto temperatures = std::make_shared<std::vector<int32_t>>(copyOf(m_materialModel->getRuleResult(ruleId).spPointTemps));
    // Read now, so a unit changed while the worker runs does not affect this file.
    const int unit = int(InternationalSetting().tempUnit());
    runCsvExport(
        this, [temperatures, records, unit, path] { return writeRuleCsv(*temperatures, records, unit, path); },
        tr("ExportSuccessful") + QLatin1Char(' ') + savedLink(savedFileUrl(path), tr("OpenFile")), tr("ExportFailure"));
}

} // namespace Tarvik
