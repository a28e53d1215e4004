#include "app/ui/mainframe/inspectorworkfile.h"

#include "app/control/library/collection/collection.h"
#include "app/model/materialgroup.h"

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
    std::vector<MaterialGroup*> raw;
    raw.reserve(groups.size());
    for (const auto& group : groups)
        raw.push_back(group.get());
    if (!workingSet.addMaterialGroupsByPaths(raw, paths))
        return false;
    for (auto& group : groups)
        group.release();
    groups.clear();
    return true;
}

QStringList StartMaterials::dropMissingFiles()
{
    QStringList missing;
    for (std::size_t i = 0; i < groups.size();) {
        bool complete = true;
        for (const std::string& file : paths[i]) {
            const QString path = QString::fromUtf8(file.c_str());
            if (path.trimmed().isEmpty()) {
                // An empty entry names no file: its group goes, but there is no path to report.
                qWarning() << "start material without a path dropped";
                complete = false;
            } else if (!QFileInfo::exists(path)) {
                missing << path;
                complete = false;
            }
        }
        if (complete) {
            ++i;
            continue;
        }
        groups.erase(groups.begin() + std::ptrdiff_t(i));
        paths.erase(paths.begin() + std::ptrdiff_t(i));
    }
    return missing;
}

namespace {

// A decimal integer held as text; anything else 0.
int phaseType(const QJsonValue& value)
{
    bool ok = false;
    const int number = value.toString().toInt(&ok, 10);
    return ok ? number : 0;
}

} // namespace

StartMaterials parseInspectorWorkFile(const QByteArray& text)
{
    StartMaterials result;
    QJsonParseError error{};
    const QJsonDocument outer = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !outer.isObject())
        return result;
    const QJsonDocument inner = QJsonDocument::fromJson(outer.object().value(QStringLiteral("data")).toString().toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !inner.isObject())
        return result;
    const QJsonValue list = inner.object().value(QStringLiteral("picGroupList"));
    if (!list.isArray())
        return result;
    for (const QJsonValue& element : list.toArray()) {
        const QJsonObject item = element.toObject();
        const QJsonValue pictures = item.value(QStringLiteral("picPaths"));
        if (!pictures.isArray() || pictures.toArray().isEmpty())
            continue;
        InspectorWorkInfo info;
        info.measureNodeName = item.value(QStringLiteral("measureNodeName")).toString();
        info.partName = item.value(QStringLiteral("partName")).toString();
        info.partCode = item.value(QStringLiteral("partCode")).toString();
        for (const QJsonValue& path : pictures.toArray())
            info.picturePaths.push_back(path.toString().toUtf8().toStdString());
        info.partPhaseType = phaseType(item.value(QStringLiteral("partPhaseType")));
        auto group = std::make_unique<PictureGroup>();
        group->setWorkKind(PictureWork_Inspector);
        group->setGroupData(QVariant::fromValue(info));
        result.paths.push_back(info.picturePaths);
        result.groups.push_back(std::move(group));
    }
    return result;
}

StartMaterials readInspectorWorkFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "the work file" << path << "could not be opened:" << file.errorString();
        return {};
    }
    if (file.size() > kInspectorWorkFileLimit) {
        qDebug().noquote() << "the work file" << path << "is larger than 64 MiB and is not read.";
        return {};
    }
    return parseInspectorWorkFile(file.read(kInspectorWorkFileLimit));
}

StartMaterials studioStartMaterials(const QStringList& paths)
{
    StartMaterials result;
    if (paths.isEmpty())
        return result;
    const QString& path = paths.first();
    const QFileInfo info(path);
    if (info.isDir()) {
        const QFileInfoList entries = QDir(path).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& entry : entries) {
            const QString suffix = entry.suffix().toLower();
            if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg"))
                continue;
            result.groups.push_back(std::make_unique<PictureGroup>());
            result.paths.push_back({entry.absoluteFilePath().toUtf8().toStdString()});
        }
        return result;
    }
    if (info.suffix() == QLatin1String("rv"))
        result.groups.push_back(std::make_unique<RVGroup>());
    else
        result.groups.push_back(std::make_unique<PictureGroup>());
    result.paths.push_back({path.toUtf8().toStdString()});
    return result;
}

} // namespace Tarvik
