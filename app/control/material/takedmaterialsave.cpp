// Saving a material into its picture file (or another path), and writing a radiometric
// material as a standard picture. Files are replaced only after a complete, checked write.
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/mateextenddata.h"
#include "app/control/material/takedmaterial.h"

#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/library/material/materialmanager.h"
#include "core/app/tserver.h"
#include "core/files/atomicfile.h"
#include "core/files/replacedfiles.h"
#include "ia/ImageConversions.h"
#include "rimage/NumberRules.h"
#include "rimage/OndraJPEG.h"
#include "tasks/lasterror.h"

#include <QDebug>
#include <QString>

#include <cstring>

namespace Tarvik {

namespace {

constexpr const char* kSaveWarning = "[Warning]TakedMaterial::saveTakedMaterial: file name = ";
// The standard picture's short-write message has two blanks before "file".
constexpr const char* kStandardShortWriteWarning = "[Warning]TakedMaterial::saveTakedMaterial:  file name = ";

// Gives null without an application object or when the database is not its direct child; callers
// must check.
FileMgmtDatabase* findDatabase()
{
    TServer* app = applicationPointer();
    return app ? app->findChild<FileMgmtDatabase*>(QStringLiteral("FileMgmtDatabase"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

// ShortWrite also stands for a failed commit, so callers can tell only a failed open from
// everything after it.
enum class WriteResult { Written, OpenFailed, ShortWrite };

// Writes the block into a temporary file beside the target and renames it over the target;
// error gets the system's reason of a failure.
WriteResult writeAtomically(const std::string& target, const OndraSDK::SharedBlock& block, uint64_t& written,
                            QString* error = nullptr)
{
    written = 0;
    AtomicFile file(QString::fromStdString(target));
    if (!file.open()) {
        if (error)
            *error = file.errorString();
        return WriteResult::OpenFailed;
    }
    if (!file.write(reinterpret_cast<const char*>(block.bytes()), qint64(block.length))) {
        if (error)
            *error = file.errorString();
        return WriteResult::ShortWrite;
    }
    // Set before the commit and taken back to 0 if that fails, so a count other than 0 means that
    // the target really was replaced.
    written = block.length;
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        written = 0;
        return WriteResult::ShortWrite;
    }
    // Announced only after the rename, when anyone reading the target finds the new content.
    ReplacedFiles::announce(QString::fromStdString(target));
    return WriteResult::Written;
}

} // namespace

std::vector<MaterialExtendData> TakedMaterial::ruleSummaryRows() const
{
    std::vector<MaterialExtendData> rows;
    for (const auto& entry : m_RuleMap) {
        if (!entry.second)
            continue;
        const RuleInfo info = entry.second->getRuleInfo();
        MaterialExtendData row;
        row.rule_name = info.strName;
        row.rule_color = uint32_t(info.iColor);
        row.alarm_type = info.iAlarmType;
        // Thresholds are stored as whole hundredths, and further digits are cut off: 36.5 becomes
        // 3650 and 37.256 becomes 3725.
        row.alarm_upper_threshold = OndraSDK::saturateTrunc<int32_t>(double(info.fAlarmThreshold) * 100.0);
        row.alarm_lower_threshold = 0;
        rows.push_back(row);
    }
    return rows;
}

// Encodes the whole picture in memory, then writes it either as a plain file or together with the
// library's record. An empty path means the material's own file. On failure it returns false with
// m_lastSaveFailure naming the stage, and m_Modified keeps its value, so the material still counts
// as unsaved.
bool TakedMaterial::saveTakedMaterial(const std::string& path)
{
    // Cleared first, so that a failure left by an earlier save is not taken for one of this call.
    m_lastSaveError.clear();
    m_lastSaveFailure = SaveFailure::None;
    const std::string target = path.empty() ? m_FileInfo.strFilePath : path;
    const int32_t kind = m_FileInfo.iFileType;
    if (kind != MaterialKind_StandardPicture && kind != MaterialKind_OfflinePicture) {
        qWarning() << kSaveWarning << target.c_str() << "this->m_FileInfo.iFileType failed :" << kind << ".\n";
        m_lastSaveFailure = SaveFailure::Encoding;
        return false;
    }

    // The current pictures, wherever their bytes are (parked, edited or held).
    const OndraSDK::Image thermal = savableThermalJpeg();
    std::shared_ptr<OndraSDK::ThermalImage> picture = createThermalImage();
    // Only an offline picture gets the JPEG set on the picture object; for both kinds it is also
    // passed to saveImage.
    if (picture && kind == MaterialKind_OfflinePicture)
        picture->setThermalJPEG(thermal);
    OndraSDK::SharedBlock out;
    const bool encoded = picture && OndraSDK::saveImage(out, picture.get(), thermal);
    // From here on only the encoded block is needed, so the picture object is released before the
    // file work starts.
    picture.reset();
    if (!encoded) {
        Quillon::setLastError(Quillon::kModulePicture, OndraSDK::OndraJPEG::lastError());
        qWarning() << kSaveWarning << target.c_str() << "OndraSDK::saveImage failed " << ".\n";
        m_lastSaveFailure = SaveFailure::Encoding;
        return false;
    }

    // A library picture saved in place: the new file is written completely beside the old
    // one, the library records it, and only then does it replace the old file. A record the
    // library refuses leaves the old file; a file that cannot replace the old one gets the
    // library's record put back. File and row agree either way.
    const bool libraryInPlace = m_FileInfo.bySource == MaterialSource_Library && path.empty();
    // Saving to a given path or from outside the library does not touch the library's record.
    if (!libraryInPlace) {
        uint64_t written = 0;
        QString why;
        switch (writeAtomically(target, out, written, &why)) {
        case WriteResult::OpenFailed:
            qWarning() << kSaveWarning << target.c_str() << "open failed " << ".\n";
            m_lastSaveFailure = SaveFailure::Writing;
            m_lastSaveError = why.toStdString();
            return false;
        case WriteResult::ShortWrite:
            qWarning() << (kind == MaterialKind_StandardPicture ? kStandardShortWriteWarning : kSaveWarning)
                       << target.c_str() << "struFile.uSize = " << qulonglong(out.length)
                       << " iWriteNum = " << qulonglong(written) << ".\n";
            m_lastSaveFailure = SaveFailure::Writing;
            m_lastSaveError = why.toStdString();
            return false;
        case WriteResult::Written:
            break;
        }
    } else {
        // The bytes are written now, but the old file stays in place until the commit further
        // down. A failure here needs no undoing, because the library has not been changed yet.
        AtomicFile file(QString::fromStdString(target));
        if (!file.open() || !file.write(reinterpret_cast<const char*>(out.bytes()), qint64(out.length))) {
            qWarning() << kSaveWarning << target.c_str() << "struFile.uSize = " << qulonglong(out.length)
                       << " iWriteNum = " << 0 << ".\n";
            m_lastSaveFailure = SaveFailure::Writing;
            m_lastSaveError = file.errorString().toStdString();
            return false;
        }
        const std::vector<MaterialExtendData> rules = ruleSummaryRows();
        MaterialManager* manager = findMaterialManager();
        FileMgmtDatabase* database = findDatabase();
        // The library entry is found by file name and may be missing. In that case only the rule
        // summaries are written, under iLibraryId.
        Material* libraryMaterial = manager ? manager->getMaterialByName(m_FileInfo.strFileName) : nullptr;
        // What the library holds now, for putting it back.
        const AnalyzedMaterialInfo before{libraryMaterial ? libraryMaterial->sqlInfo() : MaterialSql(), QImage()};
        std::vector<MaterialExtendData> rulesBefore;
        // Must be read before the record is refreshed; afterwards the old summaries could no
        // longer be put back.
        if (database && database->isOpened())
            database->getMaterialExtendData(rulesBefore, m_FileInfo.iLibraryId);
        // Stays true when there is neither a library entry nor a database: nothing has to be
        // recorded then, and the file is replaced all the same.
        bool recorded = true;
        if (libraryMaterial) {
            // The row and the rule summaries in one transaction.
            MateExtendData data;
            data.iRefreshKind = 0;
            data.colorTag.strColorName = getColorTagName();
            data.textRemark = getTextRemark();
            if (kind == MaterialKind_OfflinePicture)
                if (const auto* radiometric = dynamic_cast<const IRTakedMaterial*>(this))
                    radiometric->getAudioRemarkInfo(data.audioRemark);
            data.thermalPicture = getThermalJpegData();
            recorded = manager->refreshMaterialAfterSave(m_FileInfo.strFileName, data, &rules);
        } else if (database) {
            // The rule summaries are replaced in one transaction.
            recorded = database->isOpened() && database->replaceMateExtendData(m_FileInfo.iLibraryId, rules);
        }
        if (!recorded) {
            qWarning() << kSaveWarning << target.c_str() << "insertMateExtendData failed :" << ".\n";
            // Gives up the temporary file, so the old picture remains next to the record that was
            // refused.
            file.cancel();
            m_lastSaveFailure = SaveFailure::Library;
            m_lastSaveError = database ? database->lastWriteError().toStdString() : std::string();
            return false;
        }
        // At this point the library already describes the new file, so a failed commit has to be
        // answered by restoring the old record.
        if (!file.commit()) {
            qWarning() << kSaveWarning << target.c_str() << "the written file did not replace the old one" << ".\n";
            m_lastSaveFailure = SaveFailure::Writing;
            m_lastSaveError = file.errorString().toStdString();
            bool putBack = false;
            if (libraryMaterial && database) {
                MaterialSql record = before.sqlInfo;
                // The row to restore is identified by the id of the library entry, not by whatever
                // the saved copy of the record contains.
                record.rowid = libraryMaterial->getId();
                putBack = database->updateSavedMaterial(record, rulesBefore);
                // The entry in memory follows only after the database has taken the old record, so
                // the two do not drift apart.
                if (putBack)
                    libraryMaterial->setSqlInfo(before);
            } else if (database) {
                putBack = database->replaceMateExtendData(m_FileInfo.iLibraryId, rulesBefore);
            }
            if (!putBack)
                qWarning() << "[FAIL]" << "the library's record of" << target.c_str() << "could not be put back";
            // The save has failed even if the record was put back; putBack decides only about the
            // extra warning.
            return false;
        }
        ReplacedFiles::announce(QString::fromStdString(target));
    }

    m_Modified = false;
    // After saving to another path, the state of the material's own file has not changed, so it is
    // not remembered anew.
    if (path.empty())
        rememberFileState();
    keepOriginalState();
    return true;
}

// Builds a standard picture from the material's current parameters, pictures and temperatures and
// writes it to path. The outcome is reported by the return value alone: m_lastSaveFailure and
// m_lastSaveError are not set, and the material's modified flag stays as it is.
bool IRTakedMaterial::saveAsStandardPicture(const std::string& path)
{
    OndraSDK::StandardRImage picture;
    picture.setThermalJPEG(savableThermalJpeg());
    picture.setVisibleJPEG(savableVisibleJpeg());
    picture.setTempDeviceConfigParams(m_TempDeviceConfigParams);
    picture.setImageISPParams(m_ImageISPParams);
    picture.setImagePaletteParams(m_ImagePaletteParams);
    picture.setImageFusionParams(m_ImageFusionParams);
    picture.setDeviceInfo(m_DeviceInfo);
    picture.setAlarmGearInfo(m_AlarmGearInfo);
    picture.setImageFeatureInfo(m_ImageFeatureInfo);

    OndraSDK::IRDataInfo matrix;
    matrix.width = m_RawDataInfo.width;
    matrix.height = m_RawDataInfo.height;
    // Without a global rule the picture is still written, with the matrix dimensions but no
    // temperature data.
    if (const Rule* global = getGlobalRule()) {
        const RuleResult result = global->getRuleResult();
        // Both factors are widened before multiplying, so a large matrix cannot overflow 32 bits.
        // A dimension of 0 or below gives n = 0.
        const uint64_t n = matrix.width > 0 && matrix.height > 0 ? uint64_t(matrix.width) * uint64_t(matrix.height) : 0;
        if (!result.spPointTemps || result.spPointTemps->empty() || result.spPointTemps->size() < n)
            return false; // no (or too short a) temperature matrix
        matrix.data.allocate(n * sizeof(float));
        auto* out = matrix.data.bytes();
        for (uint64_t i = 0; i < n; ++i) {
            // The stored values count steps of 1/8192: 299008 becomes 36.5. The float is copied
            // bytewise because the block is a plain byte buffer.
            const float t = float((*result.spPointTemps)[i] / 8192.0);
            std::memcpy(out + i * sizeof(float), &t, sizeof t);
        }
    }
    picture.setIRDataInfo(matrix);
    picture.setMeasureRuleInfo(storedRuleRecords());

    // A thermal picture held as pixels (a captured frame) is encoded first.
    OndraSDK::Image thermal = savableThermalJpeg();
    // Applies only when m_ThermalJpeg itself holds the current picture. With a parked or edited
    // one its own data is not the source, and the bytes from savableThermalJpeg are used as they
    // are.
    if (m_ThermalJpegCacheId == 0 && !m_EditedPictureKey.isValid() && m_ThermalJpeg.format != 6)
        thermal = OndraSDK::toJPEG(m_ThermalJpeg);
    OndraSDK::SharedBlock out;
    if (!OndraSDK::saveImage(out, &picture, thermal)) {
        Quillon::setLastError(Quillon::kModulePicture, OndraSDK::OndraJPEG::lastError());
        return false;
    }
    uint64_t written = 0;
    // Every failure of the write is reduced to false; an existing file at path is replaced only by
    // a complete one.
    return writeAtomically(path, out, written) == WriteResult::Written;
}

} // namespace Tarvik
