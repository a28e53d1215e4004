/*
 * Resolves what a report reference points at and builds the groups that hold such materials. A
 * reference with a nonzero id is looked up through the MaterialManager found under the application
 * object; one with id 0 is judged by its path on disk. Parsing a text ends in updateMaterialType,
 * whereas copies take over the type they are given. A picture group is named from the datum passed
 * to setGroupData, read according to the work kind in force at that moment.
 */
#include "app/model/materialgroup.h"

#include "app/control/library/material/material.h"
#include "app/control/library/material/materialmanager.h"
#include "app/control/material/materialfiles.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <mutex>

namespace {

// Null without an application object or without a direct child of that object name, so both
// callers test the result before asking it for a material.
MaterialManager* libraryManager()
{
    QCoreApplication* app = QCoreApplication::instance();
    return app ? app->findChild<MaterialManager*>(QStringLiteral("MaterialManager"), Qt::FindDirectChildrenOnly)
               : nullptr;
}

// A path that names something else than a regular file (a FIFO, a device, a folder) is
// never opened: a reference can come from the clipboard and name anything.
bool isRegularFile(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

} // namespace

ReportMaterialUrl::ReportMaterialUrl() = default;

ReportMaterialUrl::ReportMaterialUrl(int id, const QString& path) : QObject(nullptr), libraryId(id), filePath(path)
{
    updateMaterialType();
}

ReportMaterialUrl::ReportMaterialUrl(int id, const QString& path, int type)
    : QObject(nullptr), libraryId(id), filePath(path), materialType(type)
{
}

ReportMaterialUrl::ReportMaterialUrl(const QString& text) : QObject(nullptr)
{
    static const QString prefix = QStringLiteral("mrc?");
    if (text.indexOf(prefix) == 0 && text.contains(QLatin1Char('<')) && text.contains(QLatin1Char('>'))) {
        // For mrc?12<C:/p/a.jpg> the rest is 12<C:/p/a.jpg>, with open 2 and close 13: the id is
        // 12 and the path the 10 characters from position 3. A missing or non-numeric id, or a >
        // ahead of the <, leaves id 0 and an empty path.
        const QString rest = text.mid(prefix.size());
        const int open = rest.indexOf(QLatin1Char('<'));
        const int close = rest.indexOf(QLatin1Char('>'));
        bool ok = false;
        const int id = rest.left(open).toInt(&ok, 10);
        if (ok && open >= 0 && close > open) {
            libraryId = id;
            filePath = rest.mid(open + 1, close - open - 1);
        }
    }
    updateMaterialType();
}

// QObject cannot be copied, so the base is built afresh without a parent, and signal connections
// stay with the source object.
ReportMaterialUrl::ReportMaterialUrl(const ReportMaterialUrl& other)
    : QObject(nullptr), libraryId(other.libraryId), filePath(other.filePath), materialType(other.materialType)
{
}

ReportMaterialUrl& ReportMaterialUrl::operator=(const ReportMaterialUrl& other)
{
    if (this != &other) {
        libraryId = other.libraryId;
        filePath = other.filePath;
        materialType = other.materialType;
    }
    return *this;
}

ReportMaterialUrl::~ReportMaterialUrl() = default;

QString ReportMaterialUrl::toString() const
{
    return QStringLiteral("mrc?") + QString::number(libraryId) + QLatin1Char('<') + filePath + QLatin1Char('>');
}

QString ReportMaterialUrl::fileName() const
{
    if (libraryId == 0)
        return isRegularFile(filePath) ? QFileInfo(filePath).fileName() : QString();
    MaterialManager* manager = libraryManager();
    const Material* material = manager ? manager->getMaterial(libraryId) : nullptr;
    return material ? QString::fromStdString(material->getFileName()) : QString();
}

void ReportMaterialUrl::updateMaterialType()
{
    if (libraryId != 0) {
        MaterialManager* manager = libraryManager();
        const Material* material = manager ? manager->getMaterial(libraryId) : nullptr;
        // An id that cannot be resolved falls back to type 1, the same value a default reference
        // has.
        materialType = material ? material->getType() : 1;
        return;
    }
    // Something that exists but is no regular file gets type 0 here, before the classification
    // could touch it. A missing or empty path does go on to materialFileType.
    if (!filePath.isEmpty() && QFileInfo::exists(filePath) && !QFileInfo(filePath).isFile()) {
        materialType = 0;
        return;
    }
    materialType = Tarvik::materialFileType(filePath.toStdString());
}

void registerWorkInfoMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<CommonWorkInfo>("CommonWorkInfo");
        qRegisterMetaType<InspectorWorkInfo>("InspectorWorkInfo");
    });
}

PictureGroup::PictureGroup() : MaterialGroup({}, {}, 1)
{
    registerWorkInfoMetaTypes();
}

void PictureGroup::setGroupData(const QVariant& data)
{
    m_groupData = data;
    // The work kind has to be set before the datum: setWorkKind does not rename the group
    // afterwards. A datum that does not fit the kind is still stored but leaves the name alone.
    switch (m_workKind) {
    case PictureWork_Common:
        if (data.canConvert<CommonWorkInfo>())
            setName(data.value<CommonWorkInfo>().text);
        else if (data.type() == QVariant::String)
            setName(data.toString());
        break;
    case PictureWork_Inspector:
        if (data.canConvert<InspectorWorkInfo>())
            setName(data.value<InspectorWorkInfo>().measureNodeName);
        break;
    default:
        break;
    }
}

RVGroup::RVGroup() : MaterialGroup({}, {}, 2) {}

MaterialGroup* createMaterialGroupForFile(const std::string& path)
{
    switch (Tarvik::materialFileType(path)) {
    case Tarvik::FileCode_Standard:
    case Tarvik::FileCode_Offline:
    case Tarvik::FileCode_Plain:
        return new PictureGroup;
    case Tarvik::FileCode_Video:
        return new RVGroup;
    default:
        return nullptr;
    }
}
