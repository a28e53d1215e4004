/*
 * Keeps the header record and a model of logos read from one folder. The constructor's scan and
 * addLogo() both lead to readAndPost(), which checks a file, scales it as plain images and hands
 * them to insertLogoRow() on the main thread. That function is static and holds the store through
 * a guarded pointer, so a queued read may outlast the object. Records from the settings or from a
 * caller pass through withSafeLogoNames() before they are kept.
 */
#include "app/ui/ExportReport/header/documentheaderinfomgr.h"

#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "platform/brandkit/brandkit.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImageReader>
#include <QSaveFile>
#include <QStandardItemModel>

namespace Tarvik {

namespace {

const QString kHeaderDefaultLogoName = QStringLiteral("CalidrexLogo.png");

// QSaveFile puts the data in place only on commit, so a failed encoding leaves no half-written
// logo behind. Failures are silent.
void writeDefaultHeaderLogo(const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return;
    if (BrandkitSpace::Brandkit::getLogoPix().toImage().save(&file, "PNG"))
        file.commit();
    else
        file.cancelWriting();
}

} // namespace

DocumentHeaderInfoMgr::DocumentHeaderInfoMgr(QObject* parent) : QObject(parent)
{
    m_logoModel = new QStandardItemModel(this);

    const QString folder = logoFolder();
    QDir dir(folder);
    // The default logo is written only when the folder itself is created; a user who deletes it
    // from an existing folder does not get it back. It is written before the folder is listed, so
    // it is loaded like the others.
    if (!dir.exists() && QDir().mkpath(folder))
        writeDefaultHeaderLogo(dir.filePath(kHeaderDefaultLogoName));
    if (dir.exists()) {
        const QPointer<DocumentHeaderInfoMgr> guard(this);
        for (const QString& name : logoFileNames(folder)) {
            const QString path = dir.filePath(name);
            // The task captures copies and the guarded pointer, not the bare object, because it
            // may run after the store is gone.
            postDelayedTask([guard, path, name] { readAndPost(guard, path, name); });
        }
    }

    m_info = withSafeLogoNames(AccessibilitySetting().reportDocumentHeader());
}

DocumentHeaderInfoMgr::~DocumentHeaderInfoMgr() = default;

// No separator is added between the two parts, so this relies on publicDataDir() ending in one.
QString DocumentHeaderInfoMgr::logoFolder()
{
    return LocationsSetting::publicDataDir(QCoreApplication::applicationName()) + QStringLiteral("HeaderLogo/");
}

QStringList DocumentHeaderInfoMgr::logoFileNames(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.png"), QStringLiteral("*.jpeg")}, QDir::Files | QDir::NoSymLinks,
                                  QDir::Name | QDir::IgnoreCase);
}

// For example, "logo.png" passes, while "../logo.png" and "a\b.png" are refused for their
// separators.
bool DocumentHeaderInfoMgr::isLogoName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

// Works on its own copy and empties only the name; the part's other values stay as they were.
ReportDocumentHeaderInfo DocumentHeaderInfoMgr::withSafeLogoNames(ReportDocumentHeaderInfo info)
{
    for (int i = 0; i < 3; ++i) {
        QString& name = info.part(i).pictureName;
        if (!isLogoName(name))
            name.clear();
    }
    return info;
}

bool DocumentHeaderInfoMgr::isAcceptableLogoFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        if (error != nullptr)
            *error = QStringLiteral("not a regular file");
        return false;
    }
    if (info.size() > kMaxFileBytes) {
        if (error != nullptr)
            *error = QStringLiteral("file of %1 bytes, more than %2").arg(info.size()).arg(kMaxFileBytes);
        return false;
    }
    QImageReader reader(path);
    // The format is taken from the file's contents, so a wrong extension does not matter.
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return true; // an unknown format: no picture will be made of it
    const QSize size = reader.size();
    if (!size.isValid()) {
        if (error != nullptr)
            *error = QStringLiteral("picture size unknown: %1").arg(reader.errorString());
        return false;
    }
    // Each side is checked by itself: 20000 x 100 is refused although its area is small.
    if (size.width() > kMaxSide || size.height() > kMaxSide) {
        if (error != nullptr)
            *error = QStringLiteral("picture of %1 x %2, more than %3 square")
                         .arg(size.width())
                         .arg(size.height())
                         .arg(kMaxSide);
        return false;
    }
    return true;
}

ReportDocumentHeaderInfo DocumentHeaderInfoMgr::documentHeaderInfo() const
{
    return withSafeLogoNames(m_info);
}

void DocumentHeaderInfoMgr::setDocumentHeaderInfo(const ReportDocumentHeaderInfo& info)
{
    m_info = withSafeLogoNames(info);
    saveDocumentHeaderInfo();
}

void DocumentHeaderInfoMgr::saveDocumentHeaderInfo()
{
    AccessibilitySetting().setReportDocumentHeader(m_info);
}

// Names are compared with letter case. A logo still waiting to be read has no row yet and gives a
// null pixmap.
QPixmap DocumentHeaderInfoMgr::logoPixmap(const QString& name) const
{
    for (int row = 0; row < m_logoModel->rowCount(); ++row) {
        const QModelIndex index = m_logoModel->index(row, 0);
        if (index.data(kNameRole).toString() == name)
            return index.data(kPictureRole).value<QPixmap>();
    }
    return QPixmap();
}

bool DocumentHeaderInfoMgr::addLogo(const QString& path)
{
    const QString folder = logoFolder();
    QDir().mkpath(folder);
    const QStringList names = logoFileNames(folder);

    const QFileInfo source(path);
    if (!source.exists())
        return false;
    QString error;
    if (!isAcceptableLogoFile(path, &error)) {
        qDebug().noquote() << "DocumentHeaderInfoMgr::addLogo:" << path << error;
        return false;
    }
    QString name = source.fileName();
    if (names.contains(name, Qt::CaseSensitive)) {
        // A taken name gets the current time in seconds: "logo.v2.png" becomes
        // "logo_1700000000.png", as baseName() stops at the first dot and suffix() starts after
        // the last.
        name = QStringLiteral("%1_%2.%3")
                   .arg(source.baseName())
                   .arg(QDateTime::currentSecsSinceEpoch())
                   .arg(source.suffix());
    }
    const QString target = QDir(folder).filePath(name);
    // QFile::copy never overwrites an existing target.
    if (!QFile::copy(path, target))
        return false;
    // The file is read at once on the calling thread. True means that the copy succeeded; whether
    // a row follows is not reported.
    loadLogo(target, name);
    return true;
}

void DocumentHeaderInfoMgr::loadLogo(const QString& path, const QString& name)
{
    readAndPost(QPointer<DocumentHeaderInfoMgr>(this), path, name);
}

void DocumentHeaderInfoMgr::readAndPost(const QPointer<DocumentHeaderInfoMgr>& store, const QString& path,
                                        const QString& name)
{
    QString error;
    // Checked here as well, because files found in the folder at start have not been through
    // addLogo().
    if (!isAcceptableLogoFile(path, &error)) {
        qDebug().noquote() << "DocumentHeaderInfoMgr::loadLogo:" << path << error;
        return;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    QImage picture;
    QImage icon;
    // A file of unknown format leaves both images null and still gets a row with its name; a known
    // format that fails to decode gets none.
    if (reader.canRead()) {
        const QImage image = reader.read();
        if (image.isNull()) {
            qDebug().noquote() << "DocumentHeaderInfoMgr::loadLogo:" << path << reader.errorString();
            return;
        }
        picture = image;
        // Width is limited first, then height: 1200 x 1200 becomes 300 x 300 and then 200 x 200.
        // Both steps only shrink, so the second cannot break the first limit, and small pictures
        // keep their size.
        if (picture.width() > kPictureWidth)
            picture = picture.scaledToWidth(kPictureWidth, Qt::SmoothTransformation);
        if (picture.height() > kPictureHeight)
            picture = picture.scaledToHeight(kPictureHeight, Qt::SmoothTransformation);
        // Made from the full image and stretched to the icon size without regard to its
        // proportions.
        icon = image.scaled(kIconWidth, kIconHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    // The store is tested inside the posted function, on the thread it belongs to, so it cannot
    // vanish between the test and the call.
    execOnMain([store, picture, icon, name] {
        if (!store.isNull())
            store->insertLogoRow(picture, icon, name);
    });
}

void DocumentHeaderInfoMgr::insertLogoRow(const QImage& picture, const QImage& icon, const QString& name)
{
    auto* item = new QStandardItem(QIcon(QPixmap::fromImage(icon)), QString());
    item->setData(name, kNameRole);
    item->setData(QPixmap::fromImage(picture), kPictureRole);
    // The model takes ownership of the item. The newest row comes first: a.png followed by b.png
    // gives b.png, a.png, and a search by name meets the newer row first.
    m_logoModel->insertRow(0, item);
}

} // namespace Tarvik
