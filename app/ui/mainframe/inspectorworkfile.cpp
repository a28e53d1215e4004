/*
 * Turns a work file, or the path handed over at start, into picture and video groups with a
 * parallel list of their file paths. readInspectorWorkFile checks that the file opens and is not
 * too large, then leaves its text to parseInspectorWorkFile; studioStartMaterials builds the same
 * structure from paths alone. Neither route checks that the listed pictures exist, so
 * dropMissingFiles and dropUnreadablePictures can thin out the result before addTo hands the
 * groups to a collection.
 */
#include "app/ui/mainframe/inspectorworkfile.h"

#include "app/control/library/collection/collection.h"
#include "app/control/material/materialparsefactory.h"
#include "app/model/materialgroup.h"
#include "core/files/boundedread.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

namespace Tarvik {

bool StartMaterials::addTo(Collection& workingSet)
{
    // The set is offered bare pointers while groups still owns the objects, so a refusal below
    // needs no undoing.
    std::vector<MaterialGroup*> raw;
    raw.reserve(groups.size());
    for (const auto& group : groups)
        raw.push_back(group.get());
    if (!workingSet.addMaterialGroupsByPaths(raw, paths))
        return false;
    // Ownership has passed to the set: clearing the vector without releasing first would delete
    // groups the set now holds. Only groups is emptied; paths keeps its entries.
    for (auto& group : groups)
        group.release();
    groups.clear();
    return true;
}

void StartMaterials::dropGroupsWith(const std::function<bool(const std::string&, QStringList&)>& usable,
                                    QStringList& reasons)
{
    // The index moves on only past a kept group. With A, B, C and a bad B, erasing at 1 moves C to
    // 1, and C is checked there next.
    for (std::size_t i = 0; i < groups.size();) {
        bool complete = true;
        // The check stands before the && so that it runs for every file of the group, even after
        // one has failed; the other way round the later reasons would be lost.
        for (const std::string& file : paths[i])
            complete = usable(file, reasons) && complete;
        if (complete) {
            ++i;
            continue;
        }
        // Both lists lose the same index, which keeps each group beside its own files.
        groups.erase(groups.begin() + std::ptrdiff_t(i));
        paths.erase(paths.begin() + std::ptrdiff_t(i));
    }
}

QStringList StartMaterials::dropMissingFiles()
{
    QStringList missing;
    dropGroupsWith(
        [](const std::string& file, QStringList& reasons) {
            const QString path = QString::fromUtf8(file.c_str());
            if (path.trimmed().isEmpty()) {
                // An empty entry names no file: its group goes, but there is no path to report.
                qWarning() << "start material without a path dropped";
                return false;
            }
            if (!QFileInfo::exists(path)) {
                // Two missing files in one group are both listed, and a file named by two groups
                // is listed twice.
                reasons << path;
                return false;
            }
            return true;
        },
        missing);
    return missing;
}

// Run alone, this keeps a group whose file is absent, because a missing file passes the check
// here.
QStringList StartMaterials::dropUnreadablePictures()
{
    QStringList reasons;
    dropGroupsWith(
        [](const std::string& file, QStringList& found) {
            const PictureCheck check = checkPictureFile(file);
            // A file not on disk is dropMissingFiles' to report.
            if (check.problem == PictureProblem::None || check.problem == PictureProblem::Missing)
                return true;
            found << unreadablePictureText(QString::fromUtf8(file.c_str()), check);
            return false;
        },
        reasons);
    return reasons;
}

namespace {

// A decimal integer held as text; anything else 0.
int phaseType(const QJsonValue& value)
{
    bool ok = false;
    // toString() is empty for a value that is not a string, so the text "12" gives 12 while the
    // bare number 12 gives 0.
    const int number = value.toString().toInt(&ok, 10);
    return ok ? number : 0;
}

} // namespace

namespace {

void setProblem(WorkFileProblem* problem, WorkFileProblem::Kind kind, const QString& detail = QString())
{
    if (problem)
        *problem = WorkFileProblem{kind, detail};
}

// The reader's words for a document that is no JSON object ("where" names the document).
QString jsonProblem(const char* where, const QJsonParseError& error)
{
    // The text parsed, but its top level is something else, such as an array; the reader has no
    // error text for that case.
    if (error.error == QJsonParseError::NoError)
        return QStringLiteral("%1 is no JSON object").arg(QLatin1String(where));
    return QStringLiteral("%1: %2 at character %3").arg(QLatin1String(where), error.errorString()).arg(error.offset);
}

} // namespace

StartMaterials parseInspectorWorkFile(const QByteArray& text, WorkFileProblem* problem)
{
    StartMaterials result;
    // Cleared first, so a problem object used for an earlier file does not keep its old kind.
    setProblem(problem, WorkFileProblem::None);
    QJsonParseError error{};
    const QJsonDocument outer = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !outer.isObject()) {
        setProblem(problem, WorkFileProblem::NotJson, jsonProblem("the file", error));
        return result;
    }
    // A missing "data", or one that is not a string, becomes empty text here. That does not parse
    // either, so it ends as NotJson too.
    const QJsonDocument inner = QJsonDocument::fromJson(outer.object().value(QStringLiteral("data")).toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !inner.isObject()) {
        setProblem(problem, WorkFileProblem::NotJson, jsonProblem("its \"data\" text", error));
        return result;
    }
    const QJsonValue list = inner.object().value(QStringLiteral("picGroupList"));
    if (!list.isArray()) {
        setProblem(problem, WorkFileProblem::NoGroups);
        return result;
    }
    for (const QJsonValue& element : list.toArray()) {
        const QJsonObject item = element.toObject();
        // An element that is not an object turns into an empty one, has no "picPaths" and is
        // skipped; the other elements still count.
        const QJsonValue pictures = item.value(QStringLiteral("picPaths"));
        if (!pictures.isArray() || pictures.toArray().isEmpty())
            continue;
        InspectorWorkInfo info;
        info.measureNodeName = item.value(QStringLiteral("measureNodeName")).toString();
        info.partName = item.value(QStringLiteral("partName")).toString();
        info.partCode = item.value(QStringLiteral("partCode")).toString();
        // An entry that is not a string is kept as an empty path, which later makes
        // dropMissingFiles remove the whole group.
        for (const QJsonValue& path : pictures.toArray())
            info.picturePaths.push_back(path.toString().toUtf8().toStdString());
        info.partPhaseType = phaseType(item.value(QStringLiteral("partPhaseType")));
        auto group = std::make_unique<PictureGroup>();
        group->setWorkKind(PictureWork_Inspector);
        group->setGroupData(QVariant::fromValue(info));
        result.paths.push_back(info.picturePaths);
        result.groups.push_back(std::move(group));
    }
    // Reached with an empty list and also when every element was skipped.
    if (result.groups.empty())
        setProblem(problem, WorkFileProblem::NoGroups);
    return result;
}

StartMaterials readInspectorWorkFile(const QString& path, WorkFileProblem* problem)
{
    QFile file(path);
    // A folder opens as a file on this system and reads as nothing.
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        // For a folder open() was never called, so the file object has no error of its own to
        // quote.
        const QString why = QFileInfo(path).isDir() ? QStringLiteral("it is a folder") : file.errorString();
        qDebug().noquote() << "the work file" << path << "could not be opened:" << why;
        setProblem(problem, WorkFileProblem::CannotOpen, why);
        return {};
    }
    // A file of exactly the limit, 67108864 bytes, is still read.
    if (file.size() > kInspectorWorkFileLimit) {
        qDebug().noquote() << "the work file" << path << "is larger than 64 MiB and is not read.";
        setProblem(problem, WorkFileProblem::TooLarge);
        return {};
    }
    return parseInspectorWorkFile(readUpTo(file, kInspectorWorkFileLimit), problem);
}

StartMaterials studioStartMaterials(const QStringList& paths)
{
    StartMaterials result;
    if (paths.isEmpty())
        return result;
    // Further paths are ignored.
    const QString& path = paths.first();
    const QFileInfo info(path);
    if (info.isDir()) {
        const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& entry : entries) {
            // The suffix is what follows the last dot: "a.b.JPG" gives "jpg" and is taken.
            const QString suffix = entry.suffix().toLower();
            if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg"))
                continue;
            result.groups.push_back(std::make_unique<PictureGroup>());
            result.paths.push_back({entry.absoluteFilePath().toUtf8().toStdString()});
        }
        // A folder without pictures ends here with no groups, and is not taken for a single file
        // below.
        return result;
    }
    // The comparison minds case, so "clip.hrv" becomes a video group and "clip.HRV" a picture
    // group. The path is stored as given, while folder entries are stored as absolute paths.
    if (info.suffix() == QLatin1String("rv") || info.suffix() == QLatin1String("hrv"))
        result.groups.push_back(std::make_unique<RVGroup>());
    else
        result.groups.push_back(std::make_unique<PictureGroup>());
    result.paths.push_back({path.toUtf8().toStdString()});
    return result;
}

} // namespace Tarvik
