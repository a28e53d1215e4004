/*
 * Keeps one logo pixmap, its file path and a replaced flag in process-wide state that the cells
 * draw from, save and load. Making a cell chooses the path and fills the pixmap if it is still
 * null; a picture embedded in a template can then overwrite the pixmap, until loading, deleting or
 * restoring a logo sets the replaced flag. Those three change the shared state and the stored file
 * first and refresh the logo cells through ReportCellHooks. Cell rectangles are fitted to the
 * pixmap's aspect ratio whenever a cell finds one.
 */
#include "app/ui/ExportReport/reportCell/logoitem.h"

#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/ui/ExportReport/configUI/panels/logoconfigui.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "app/ui/graphicsItem/itemstates.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/files/boundedread.h"
#include "core/paths/locationssetting.h"
#include "platform/brandkit/brandkit.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>

namespace Tarvik {

namespace {

// The logo every logo cell shows; GUI thread only.
struct SharedLogo
{
    // Three states: no object (not set up yet, or cleared), an object holding a null pixmap
    // (nothing could be read so far), and a loaded picture. Code here tests the pointer before the
    // pixmap.
    std::unique_ptr<QPixmap> logo;
    // The file the logo is read from; a picture taken from a template leaves it unchanged.
    QString path;
    bool replaced = false;
};

SharedLogo& sharedLogoState()
{
    static SharedLogo state;
    return state;
}

class LogoPathProvider : public SharedLogoPathProvider
{
public:
    QString sharedLogoPath() const override { return sharedLogoState().path; }
};

LogoPathProvider& logoPathProvider()
{
    static LogoPathProvider provider;
    return provider;
}

// The bytes of a regular file of at most the cap; empty (false) for anything else. A FIFO,
// a device or a folder is refused before it is opened.
bool readLogoFile(const QString& path, QByteArray* bytes)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || info.size() > LogoItem::kMaxLogoFileBytes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = readUpTo(file, LogoItem::kMaxLogoFileBytes + 1);
    // The read asks for one byte more than the cap, so a file that grew after the size check shows
    // up as too large. A file of exactly the cap passes, an empty one does not.
    return !bytes->isEmpty() && bytes->size() <= LogoItem::kMaxLogoFileBytes;
}

// The picture of a file (its size checked before decoding); null when it cannot be read.
QImage readLogoPicture(const QString& path)
{
    QByteArray bytes;
    if (!readLogoFile(path, &bytes))
        return QImage();
    return decodeBoundedImage(bytes);
}

// Fills an existing pixmap object but does not make one. An unreadable file leaves the pixmap
// null, which makes pixmap() try again later.
void loadSharedLogoFrom(const QString& path)
{
    SharedLogo& state = sharedLogoState();
    if (!state.logo)
        return;
    *state.logo = QPixmap::fromImage(readLogoPicture(path));
}

} // namespace

LogoItem::LogoItem(int widthUnits, int heightUnits)
    : ReportCellItem(widthUnits, heightUnits, 4, new PictureContentGenerator, new LogoItemEntity(this), nullptr)
{
    setConfigUI(new LogoConfigUI(this));
    setSharedLogoPathProvider(&logoPathProvider());
    prepareSharedState();
}

LogoItem::~LogoItem() = default;

// Chooses the path anew for each cell made, but reads the file only while the pixmap is null, so a
// further cell costs no decoding and does not displace a logo that came from a template.
void LogoItem::prepareSharedState()
{
    SharedLogo& state = sharedLogoState();
    if (!state.logo)
        state.logo = std::make_unique<QPixmap>();
    const QString stored = storedLogoPath();
    state.path = QFileInfo::exists(stored) ? stored : defaultLogoPath();
    if (state.logo->isNull())
        loadSharedLogoFrom(state.path);
    QRectF r = rectInParent();
    if (fitRectToAspectRatio(r))
        setRectInParent(r, true);
}

// ---- identity ----

int LogoItem::type() const
{
    return Type;
}

bool LogoItem::isTypeOf(int type) const
{
    return type == LogoItemTypeId || ReportCellItem::isTypeOf(type);
}

int LogoItem::cellKind() const
{
    return LogoCellKind;
}

std::string LogoItem::typeName() const
{
    return "logoCell";
}

// Width over height: a 300 x 100 logo gives 3.0. The result 0.0 means there is no picture to fit
// to, and deserialize tests for it.
double LogoItem::aspectRatio() const
{
    const SharedLogo& state = sharedLogoState();
    if (!state.logo || state.logo->isNull() || state.logo->height() == 0)
        return 0.0;
    return double(state.logo->width()) / state.logo->height();
}

// ---- the shared state ----

QString LogoItem::storedLogoPath()
{
    return QDir(LocationsSetting::publicDataDir(QCoreApplication::applicationName()))
        .filePath(QStringLiteral("Logo/Logo.png"));
}

QString LogoItem::defaultLogoPath()
{
    return QString::fromLocal8Bit(BrandkitSpace::Brandkit::getLogoPath().c_str());
}

QString LogoItem::currentLogoPath()
{
    return sharedLogoState().path;
}

bool LogoItem::logoReplaced()
{
    return sharedLogoState().replaced;
}

void LogoItem::setLogoReplaced(bool replaced)
{
    sharedLogoState().replaced = replaced;
}

bool LogoItem::hasSharedLogo()
{
    // True also when the pixmap object exists but holds no picture.
    return sharedLogoState().logo != nullptr;
}

// Resetting the flag lets the next template read bring its own logo in again. The path is kept.
void LogoItem::clearSharedLogo()
{
    SharedLogo& state = sharedLogoState();
    state.logo.reset();
    state.replaced = false;
}

bool LogoItem::isCustomLogo()
{
    return sharedLogoState().path != defaultLogoPath();
}

bool LogoItem::logoFileExists()
{
    const QString path = sharedLogoState().path;
    return !path.isEmpty() && QFileInfo::exists(path);
}

// ---- pictures ----

QPixmap LogoItem::pixmap()
{
    // A getter with side effects: a null pixmap is loaded here, and because the aspect ratio was
    // 0.0 until then, this cell's rectangle is fitted afterwards. While the file stays unreadable,
    // each call tries it again.
    SharedLogo& state = sharedLogoState();
    if (!state.logo)
        return QPixmap();
    if (state.logo->isNull()) {
        loadSharedLogoFrom(state.path);
        QRectF r = rectInParent();
        if (fitRectToAspectRatio(r))
            setRectInParent(r, true);
    }
    return *state.logo;
}

QPixmap LogoItem::exportPixmap()
{
    return pixmap();
}

QPixmap LogoItem::currentLogo()
{
    return pixmap();
}

void LogoItem::dropCachedPicture()
{
    if (auto* entity = dynamic_cast<PixmapWithCacheEntity*>(contentEntity()))
        entity->dropCachedPixmap();
}

// Leaves the shared pixmap as it is; callers reload it once the path is settled.
void LogoItem::removeStoredLogo()
{
    sharedLogoState().path.clear();
    const QString stored = storedLogoPath();
    if (QFileInfo(stored).dir().exists() && QFileInfo::exists(stored))
        QFile::remove(stored);
    dropCachedPicture();
    update();
}

void LogoItem::loadLogo(const QString& path)
{
    SharedLogo& state = sharedLogoState();
    // Compares paths only, so a file changed on disk under the current path is not read again.
    if (path == state.path)
        return;
    const QString stored = storedLogoPath();
    // An empty path blanks the logo: the stored file is removed, and loading from its location
    // then gives a null pixmap. Unlike deleteLogo, the path ends up naming the stored location
    // instead of being empty.
    if (path.isEmpty()) {
        state.replaced = true;
        removeStoredLogo();
        state.path = stored;
        loadSharedLogoFrom(state.path);
        ReportCellHooks::refreshLogoItems();
        return;
    }
    // Read and decode first: a file that is no picture changes nothing.
    const QImage picture = readLogoPicture(path);
    if (picture.isNull()) {
        qWarning("Logo file cannot be read as a picture");
        return;
    }
    if (!QDir().mkpath(QFileInfo(stored).absolutePath()))
        return;
    // QSaveFile replaces the old file only at commit, so a failed write keeps the previous logo on
    // disk. The shared state changes after the commit, and names the stored PNG copy, not the file
    // passed in.
    QSaveFile file(stored);
    if (!file.open(QIODevice::WriteOnly) || !picture.save(&file, "PNG", 100) || !file.commit()) {
        qWarning("Logo file cannot be stored");
        return;
    }
    state.replaced = true;
    state.path = stored;
    if (!state.logo)
        state.logo = std::make_unique<QPixmap>();
    *state.logo = QPixmap::fromImage(picture);
    dropCachedPicture();
    update();
    ReportCellHooks::refreshLogoItems();
}

void LogoItem::deleteLogo()
{
    SharedLogo& state = sharedLogoState();
    state.replaced = true;
    removeStoredLogo();
    // The path is empty by now, so this load turns the shared pixmap null.
    if (ReportCellHooks::refreshLogoItems())
        loadSharedLogoFrom(state.path);
}

void LogoItem::restoreDefaultLogo()
{
    SharedLogo& state = sharedLogoState();
    state.replaced = true;
    // With the stored file gone, prepareSharedState also falls back to the default path for cells
    // made later.
    const QString stored = storedLogoPath();
    if (QFileInfo(stored).dir().exists() && QFileInfo::exists(stored))
        QFile::remove(stored);
    dropCachedPicture();
    state.path = defaultLogoPath();
    loadSharedLogoFrom(state.path);
    if (ReportCellHooks::refreshLogoItems())
        update();
}

// Returns true only when the rectangle was changed; the repaint is requested either way.
bool LogoItem::refit()
{
    update();
    QRectF r = rectInParent();
    if (!fitRectToAspectRatio(r))
        return false;
    setRectInParent(r, true);
    return true;
}

// ---- the XML and binary forms ----

bool LogoItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

bool LogoItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    if (!cell || !package)
        return false;
    // The result is ignored: a cell without a property element still reads as valid.
    readPropertyXml(findXmlChildElement(cell, "property"), package);
    return true;
}

xmlNodePtr LogoItem::propertyXml(ReportTemplatePackage* package)
{
    xmlNodePtr property = ReportCellItem::propertyXml(package);
    const SharedLogo& state = sharedLogoState();
    if (!property || !state.logo || state.logo->isNull())
        return property;
    xmlNodePtr img = xmlNewNode(nullptr, BAD_CAST "img");
    if (!img)
        return property;
    // Without a package path the img element is written bare; readPropertyXml finds no id in it
    // and keeps the current logo.
    if (package && package->hasPath()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        state.logo->save(&buffer, "PNG");
        const ReportPackageEntry entry = package->addPictureEntry(std::vector<char>(png.begin(), png.end()));
        xmlNewProp(img, BAD_CAST "id", BAD_CAST entry.id.c_str());
        xmlNewProp(img, BAD_CAST "type", BAD_CAST "img/png");
        xmlNewProp(img, BAD_CAST "full-path", BAD_CAST entry.path.c_str());
    }
    appendXmlChild(property, img);
    return property;
}

bool LogoItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property || !package)
        return false;
    ReportCellItem::readPropertyXml(property, package);
    xmlNodePtr img = findXmlChildElement(property, "img");
    if (!img)
        return true;
    xmlChar* id = xmlGetProp(img, BAD_CAST "id");
    if (!id)
        return true;
    const std::string entryId(reinterpret_cast<const char*>(id));
    xmlFree(id);
    std::vector<char> bytes;
    // A missing or unreadable entry is no error; the current logo stays.
    if (!package->findEntry(entryId) || !package->readEntry(entryId, bytes))
        return true;
    SharedLogo& state = sharedLogoState();
    // A logo replaced, deleted or restored earlier wins over the template's. Otherwise the
    // template read last sets the logo for all cells, without touching the path or the stored
    // file.
    if (state.replaced)
        return true;
    // The size is read before anything is decoded.
    const QImage picture = decodeBoundedImage(QByteArray(bytes.data(), int(bytes.size())), "PNG");
    if (picture.isNull())
        return true;
    if (!state.logo)
        state.logo = std::make_unique<QPixmap>();
    *state.logo = QPixmap::fromImage(picture);
    ReportCellHooks::refreshLogoItems();
    return true;
}

QDataStream& LogoItem::serialize(QDataStream& stream)
{
    writeUnitBlock(stream, this);
    return stream;
}

QDataStream& LogoItem::deserialize(QDataStream& stream)
{
    QSize maximum;
    QSize minimum;
    QRectF rect;
    stream >> maximum >> minimum >> rect;
    // Nothing is applied from a record cut short.
    if (stream.status() != QDataStream::Ok)
        return stream;
    setMaximumUnitSize(maximum.width(), maximum.height());
    // A minimum width below 1 in the record leaves the cell's own minimum in force.
    if (minimum.width() >= 1)
        setMinimumUnitSize(minimum.width(), minimum.height());
    // With no logo loaded the rectangle is taken as read; otherwise it is first fitted to the
    // logo's ratio.
    if (aspectRatio() == 0.0 || fitRectToAspectRatio(rect))
        setRectInParent(rect, true);
    return stream;
}

} // namespace Tarvik
