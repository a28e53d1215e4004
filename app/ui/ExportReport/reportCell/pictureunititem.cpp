/*
 * Shows one picture with a caption below it, choosing the source by m_pictureType: an image file,
 * or a picture derived from the linked radiometric cell. applyPictureType is the central step; it
 * loads the picture, stores it in the content entity and sets name and caption. Changes of the
 * linked cell only raise m_refreshPending, and the next paint does the loading. pixmap() goes to
 * the source anew instead of using the stored picture. Records and template XML carry the type and
 * feed it back through applyPictureType, so a read link has to be in place before the type of a
 * record is applied.
 */
#include "app/ui/ExportReport/reportCell/pictureunititem.h"

#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/configUI/panels/pictureconfigui.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/files/boundedread.h"

#include <QFile>
#include <QFileInfo>
#include <QObject>

#include <sys/stat.h>

#include <cmath>
#include <cstring>

namespace Tarvik {

namespace {

// Indexed by the PictureType value and written to templates as "picType". Changing the order or a
// spelling would make saved templates read as another type, or as autoSelect for an unknown name.
const char* const kPictureTypeNames[] = {"autoSelect", "commonPicType", "opticalAlignType", "opticalFullViewType"};
// Both suffixes are translation keys: derivedName passes them to QObject::tr before they reach the
// caption.
const char* const kAlignedSuffix = "VisibleLightalignmenqtiZlAAU";
const char* const kPanoramaSuffix = "VisibleLightpanoramaMLXIihMJ";
constexpr qint64 kMaxPicturePathChars = 32768;

// The picture cell's own material: its analysed picture, or its visible-light picture.
QPixmap pictureCellDerivedPicture(RadiometricCellItem* cell, int pictureType)
{
    QPixmap picture;
    const bool found = pictureType == 3 ? cell->visiblePicture(picture) : cell->analysedPicture(picture);
    return found ? picture : QPixmap();
}

// One source shared by all picture cells. It is made on first use and returned by reference, which
// lets setDerivedPictureSource replace it in place.
PictureUnitItem::DerivedPictureSource& derivedPictureSource()
{
    static PictureUnitItem::DerivedPictureSource source = pictureCellDerivedPicture;
    return source;
}

QPixmap derivedPicture(RadiometricCellItem* cell, int pictureType)
{
    // The null check here means a source is never called without a cell. A null pixmap stands for
    // "no picture" throughout the class.
    if (!cell || !derivedPictureSource())
        return QPixmap();
    return derivedPictureSource()(cell, pictureType);
}

QString pictureFileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

void PictureUnitItem::setDerivedPictureSource(DerivedPictureSource source)
{
    derivedPictureSource() = source ? std::move(source) : DerivedPictureSource(pictureCellDerivedPicture);
}

const char* PictureUnitItem::pictureTypeXmlName(int type)
{
    return type >= 1 && type <= 3 ? kPictureTypeNames[type] : kPictureTypeNames[0];
}

int PictureUnitItem::pictureTypeFromXmlName(const std::string& name)
{
    for (int type = 0; type < 4; ++type) {
        if (name == kPictureTypeNames[type])
            return type;
    }
    return AutoSelect;
}

PictureUnitItem::PictureUnitItem(int widthUnits, int heightUnits)
    : ReportCellItemWithLinkedPic(widthUnits, heightUnits, 4, new PictureContentGenerator, new PixmapWithCacheEntity(this))
{
    setConfigUI(new PictureConfigUI(this));
    m_caption = new RadiometricNameItem(widthUnits, 0, this);
    clearPicture();
    m_caption->setName(QString());
}

PictureUnitItem::~PictureUnitItem() = default;

int PictureUnitItem::type() const
{
    return Type;
}

bool PictureUnitItem::isTypeOf(int type) const
{
    return type == PictureUnitTypeId || ReportCellItemWithLinkedPic::isTypeOf(type);
}

int PictureUnitItem::cellKind() const
{
    return PictureCellKind;
}

std::string PictureUnitItem::typeName() const
{
    return "pictureCell";
}

PixmapWithCacheEntity* PictureUnitItem::pictureEntity() const
{
    // The static cast relies on the constructor, which installs a PixmapWithCacheEntity as the
    // content. Another kind of entity there would make each use of this pointer undefined.
    return static_cast<PixmapWithCacheEntity*>(contentEntity());
}

QSize PictureUnitItem::unitSize() const
{
    const QSize own = ReportCellItemWithLinkedPic::unitSize();
    // The caption counts in whole units, rounded up: a height of 1.2 units adds 2, so the next
    // line cannot overlap it. Before the constructor has made the caption it adds 0.
    const int caption = m_caption ? int(std::ceil(m_caption->rectInParent().height() / kCellUnitHeight)) : 0;
    return QSize(own.width(), own.height() + caption);
}

QVariant PictureUnitItem::cellChange(int change, const QVariant& value)
{
    if (change == 1)
        return QVariant();
    return ReportCellItemWithLinkedPic::cellChange(change, value);
}

QPixmap PictureUnitItem::loadPictureFile() const
{
    if (m_path.isEmpty())
        return QPixmap();
    // Only a regular file of a bounded size: a pipe or a device would block or never end.
    struct stat info;
    // stat takes the path in the file system's byte encoding, not as a QString.
    const QByteArray native = QFile::encodeName(m_path);
    if (::stat(native.constData(), &info) != 0 || !S_ISREG(info.st_mode) || qint64(info.st_size) > kMaxPictureFileBytes)
        return QPixmap();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    // One byte more than the limit is asked for, because the file may have grown since stat.
    // Getting that extra byte shows the file is too large, and it is refused instead of being
    // decoded cut short.
    const QByteArray bytes = readUpTo(file, kMaxPictureFileBytes + 1);
    if (bytes.size() > kMaxPictureFileBytes)
        return QPixmap();
    return QPixmap::fromImage(decodeBoundedImage(bytes));
}

// Puts the picture into the content entity, or empties the cell for a null picture. The empty case
// also wipes name and caption, so callers that want a name to outlast a failed load must set it
// afterwards.
void PictureUnitItem::showPicture(const QPixmap& picture)
{
    if (picture.isNull()) {
        clearPicture();
        return;
    }
    pictureEntity()->storePixmap(picture);
    m_loaded = true;
    // The class's own update(RadiometricCellItem*) hides the inherited one, so the repaint request
    // has to name QGraphicsItem.
    QGraphicsItem::update();
}

void PictureUnitItem::setPicture(const QString& path, const QString& name)
{
    m_path = path;
    showPicture(loadPictureFile());
    // Set after showPicture, which clears the name when the file cannot be loaded. With an empty
    // name, "/data/a.png" gives the caption "a.png".
    m_name = name.isEmpty() ? pictureFileNameOf(path) : name;
    m_caption->setName(m_name);
}

void PictureUnitItem::clearPicture()
{
    pictureEntity()->dropCachedPixmap();
    m_loaded = false;
    m_name.clear();
    if (m_caption)
        m_caption->setName(QString());
    QGraphicsItem::update();
}

QString PictureUnitItem::derivedName(const char* suffixKey) const
{
    RadiometricCellItem* cell = linkedCell();
    return (cell ? cell->materialFileName() : QString()) + QStringLiteral("\n") + QObject::tr(suffixKey);
}

void PictureUnitItem::showDerivedPicture(int pictureType, const char* suffixKey)
{
    if (!linkedCell())
        return;
    // The picture is fetched first because the name depends on it: without a picture the name
    // stays empty, and the caption does not announce one that is missing.
    const QPixmap picture = derivedPicture(linkedCell(), pictureType);
    const QString name = picture.isNull() ? QString() : derivedName(suffixKey);
    showPicture(picture);
    m_name = name;
    m_caption->setName(name);
}

// Brings the stored picture, name, caption and tooltip in line with the type, the link and the
// path. It may read and decode a file, which is why link changes leave it to the next paint.
void PictureUnitItem::applyPictureType()
{
    // Reset first, so the import hint of an earlier type does not remain on a cell whose type sets
    // none.
    setToolTip(QString());
    switch (m_pictureType) {
    case AutoSelect: {
        RadiometricCellItem* cell = linkedCell();
        if (!cell || cell->hasNoMaterial())
            setToolTip(QObject::tr("DoubleClickImportImacUnNwTIn"));
        // The linked cell's picture has priority and the file is the fallback. The source is asked
        // with OpticalAlign (2), so it does not see type 0 from here.
        QPixmap picture = cell ? derivedPicture(cell, OpticalAlign) : QPixmap();
        QString name;
        if (picture.isNull()) {
            if (!m_path.isEmpty()) {
                picture = loadPictureFile();
                name = pictureFileNameOf(m_path);
            }
        } else {
            name = derivedName(kAlignedSuffix);
        }
        // showPicture comes before the name, since a null picture would clear it. A file that
        // cannot be loaded therefore still leaves its file name in the caption.
        showPicture(picture);
        m_name = name;
        m_caption->setName(name);
        break;
    }
    case CommonPicture: {
        QPixmap picture;
        if (!m_path.isEmpty()) {
            picture = loadPictureFile();
            m_name = pictureFileNameOf(m_path);
            m_caption->setName(m_name);
        }
        // Here the name is already set, so a null picture wipes it again and the caption ends up
        // empty.
        showPicture(picture);
        setToolTip(QObject::tr("DoubleClickImportImacUnNwTIn"));
        break;
    }
    case OpticalAlign:
        showDerivedPicture(OpticalAlign, kAlignedSuffix);
        break;
    case OpticalFullView:
        showDerivedPicture(OpticalFullView, kPanoramaSuffix);
        break;
    default:
        // A kind of picture the program does not know shows nothing, whatever an earlier
        // record of the cell showed.
        clearPicture();
        break;
    }
}

QString PictureUnitItem::captionText() const
{
    return isCaptionVisible() ? m_name : QString();
}

QPixmap PictureUnitItem::currentPicture()
{
    return pixmap();
}

// False for a cell that is on no report page; such a cell goes by its type in pixmap().
bool PictureUnitItem::onPageWithoutPictures() const
{
    auto* page = qobject_cast<ReportPageItemObj*>(pageItem());
    return page && page->radiometricCells().isEmpty();
}

// Fetches the picture for output without touching the stored one. On a page without radiometric
// cells the type is ignored and the file is used. Otherwise the type decides, and m_name follows a
// picture that was found; a null result keeps the earlier name.
QPixmap PictureUnitItem::pixmap()
{
    if (onPageWithoutPictures()) {
        if (m_path.isEmpty())
            return QPixmap();
        const QPixmap picture = loadPictureFile();
        // Filled in only when empty, so a name given through setPicture is kept.
        if (m_caption->name().isEmpty()) {
            m_name = pictureFileNameOf(m_path);
            m_caption->setName(m_name);
        }
        return picture;
    }
    QPixmap picture;
    switch (m_pictureType) {
    case AutoSelect:
        picture = derivedPicture(linkedCell(), OpticalAlign);
        if (!picture.isNull()) {
            m_name = derivedName(kAlignedSuffix);
        } else if (!m_path.isEmpty()) {
            picture = loadPictureFile();
            if (!picture.isNull())
                m_name = pictureFileNameOf(m_path);
        }
        break;
    case CommonPicture:
        if (!m_path.isEmpty()) {
            picture = loadPictureFile();
            if (!picture.isNull())
                m_name = pictureFileNameOf(m_path);
        }
        break;
    case OpticalAlign:
    case OpticalFullView:
        picture = derivedPicture(linkedCell(), m_pictureType);
        if (!picture.isNull())
            m_name = derivedName(m_pictureType == OpticalAlign ? kAlignedSuffix : kPanoramaSuffix);
        break;
    default:
        break;
    }
    return picture;
}

QPixmap PictureUnitItem::viewPixmap()
{
    return pixmap();
}

QPixmap PictureUnitItem::exportPixmap()
{
    return pixmap();
}

int PictureUnitItem::pictureType() const
{
    return m_pictureType;
}

// Applied at once, unlike a change of the link, so the path and link should already be set when
// this is called.
void PictureUnitItem::setPictureType(int type)
{
    m_pictureType = type;
    applyPictureType();
}

void PictureUnitItem::setCaptionVisible(bool visible)
{
    m_caption->setVisible(visible);
}

bool PictureUnitItem::isCaptionVisible() const
{
    return m_caption->isVisible();
}

QString PictureUnitItem::picturePath() const
{
    return m_path;
}

// Stores the path alone. The picture shown stays the same until applyPictureType or setPicture
// runs.
void PictureUnitItem::setPicturePath(const QString& path)
{
    m_path = path;
}

QString PictureUnitItem::pictureName() const
{
    return m_name;
}

bool PictureUnitItem::isLoaded() const
{
    return m_loaded;
}

bool PictureUnitItem::isRefreshPending() const
{
    return m_refreshPending;
}

RadiometricNameItem* PictureUnitItem::captionItem() const
{
    return m_caption;
}

// Only marks the cell as stale. Several link changes or notifications before the next paint thus
// cost one load.
void PictureUnitItem::setLinkedCell(RadiometricCellItem* cell)
{
    ReportCellItemWithLinkedPic::setLinkedCell(cell);
    m_refreshPending = true;
    QGraphicsItem::update();
}

void PictureUnitItem::update(RadiometricCellItem* subject)
{
    (void)subject;
    m_refreshPending = true;
    QGraphicsItem::update();
}

void PictureUnitItem::subjectDestroyed(RadiometricCellItem* subject)
{
    ReportCellItemWithLinkedPic::subjectDestroyed(subject);
    // The derived picture goes with its cell. The pending refresh then applies the type again, so
    // a type that uses the file can show it at the next paint.
    clearPicture();
    m_refreshPending = true;
    QGraphicsItem::update();
}

// Left empty on purpose of the interface: a removal neither changes the picture nor asks for a
// refresh here.
void PictureUnitItem::subjectRemoved(RadiometricCellItem* subject)
{
    (void)subject;
}

void PictureUnitItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The deferred load runs before the base paints, so this pass already draws the new picture.
    // The flag is dropped afterwards; left set, it would reload the picture at every paint.
    if (m_refreshPending) {
        applyPictureType();
        m_refreshPending = false;
        QGraphicsItem::update();
    }
    ReportCellItemWithLinkedPic::paint(painter, option, widget);
}

void PictureUnitItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    if (auto* panel = qobject_cast<PictureConfigUI*>(configUI()))
        panel->onCellDoubleClicked();
    ReportCellItemWithLinkedPic::mouseDoubleClickEvent(event);
}

QVariant PictureUnitItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Keeps the caption directly under the picture and as wide as it. A picture rectangle of 300
    // by 200 at the origin puts the caption at (0, 200) with width 300 and its own height. Either
    // item may still be null while the cell is being built.
    if (change == ItemPositionHasChanged && m_caption && contentEntity()) {
        const QRectF picture = contentEntity()->rect();
        m_caption->setRectInParent(QRectF(0, 0, picture.width(), m_caption->rectInParent().height()), false);
        m_caption->setPos(picture.bottomLeft());
    }
    return ReportCellItemWithLinkedPic::itemChange(change, value);
}

bool PictureUnitItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

bool PictureUnitItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    // The result is not used: a cell without a property element keeps its defaults and still
    // counts as read.
    readPropertyXml(findXmlChildElement(cell, "property"), package);
    readLinkCellXml(findXmlChildElement(cell, "linkCell"));
    return true;
}

xmlNodePtr PictureUnitItem::propertyXml(ReportTemplatePackage* package)
{
    xmlNodePtr property = ReportCellItemWithLinkedPic::propertyXml(package);
    if (property) {
        appendXmlChild(property, newXmlTextElement("picType", std::string(pictureTypeXmlName(m_pictureType))));
        appendXmlChild(property,
                       newXmlTextElement("pictureNameVisFlag", std::string(isCaptionVisible() ? "true" : "false")));
    }
    return property;
}

bool PictureUnitItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property)
        return false;
    // A missing element leaves the current type and picture alone, while an unknown name selects
    // AutoSelect.
    if (xmlNodePtr type = findXmlChildElement(property, "picType")) {
        m_pictureType = pictureTypeFromXmlName(xmlNodeText(type));
        applyPictureType();
    }
    if (xmlNodePtr visible = findXmlChildElement(property, "pictureNameVisFlag"))
        setCaptionVisible(xmlNodeText(visible) == "true");
    return ReportCellItemWithLinkedPic::readPropertyXml(property, package);
}

// Writes the fields in the order readRecord takes them; both must change together. Off a page
// nothing is written at all, as the line and index of the link belong to a page.
void PictureUnitItem::writeRecord(QDataStream& stream, bool withPath)
{
    if (!pageItem()) {
        qWarning("pageObj is nullptr");
        return;
    }
    const RadiometricCellItem* cell = linkedCell();
    stream << maximumUnitSize() << minimumUnitSize() << rectInParent() << qint32(m_pictureType)
           << qint32(cell ? cellLineNum(cell) : -1) << qint32(cell ? cellOrdinalNum(cell) : -1);
    // The path follows type 1 alone. The reader decides by the type it has just read whether a
    // path comes next, so both conditions must match.
    if (withPath && m_pictureType == CommonPicture)
        stream << m_path;
}

void PictureUnitItem::readRecord(QDataStream& stream, bool withPath)
{
    auto* page = qobject_cast<ReportPageItemObj*>(pageItem());
    if (!page) {
        qWarning("pageObj is nullptr");
        return;
    }
    QSize maximum;
    QSize minimum;
    QRectF rect;
    qint32 type = 0;
    qint32 line = -1;
    qint32 index = -1;
    stream >> maximum >> minimum >> rect >> type >> line >> index;
    QString path;
    const bool hasPath = withPath && type == CommonPicture;
    if (hasPath)
        readBoundedString(stream, &path, kMaxPicturePathChars);
    bool linkFailed = false;
    if (stream.status() == QDataStream::Ok) {
        // -1 in either place means no link was stored, and the present link is left alone. A
        // position that holds no radiometric cell fails the record: size, type and path then stay
        // as they were.
        if (line != -1 && index != -1) {
            ReportCellItem* cell = page->cellAt(line, index);
            if (!cell) {
                qWarning("pReportCellItem is nullptr");
                linkFailed = true;
            } else if (auto* picture = graphicsItemCast<RadiometricCellItem>(cell)) {
                setLinkedCell(picture);
            } else {
                qWarning("pRadioMetricCellItem is nullptr");
                linkFailed = true;
            }
        }
        // The link is already set here, so applyPictureType below can take the derived picture
        // from the right cell.
        if (!linkFailed) {
            setMaximumUnitSize(maximum.width(), maximum.height());
            if (minimum.width() > 0)
                setMinimumUnitSize(minimum.width(), minimum.height());
            m_pictureType = type;
            // A record that carries paths names the cell's file only for a common picture: the
            // path an earlier record gave (a page's payloads may come round twice) goes with
            // any other kind, as it goes when the cell is written.
            if (withPath && !hasPath)
                m_path.clear();
            applyPictureType();
            setRectInParent(rect, true);
        }
    } else {
        // The stream failed, so a partly read path must not be used. If the type had been read as
        // 1, the empty path then clears the cell's file and picture through setPicture.
        path.clear();
    }
    // Comes after applyPictureType, which for type 1 still worked with the old path. setPicture
    // replaces the path and loads the file it names.
    if (hasPath && !linkFailed)
        setPicture(path, QString());
}

QDataStream& PictureUnitItem::serialize(QDataStream& stream)
{
    writeRecord(stream, false);
    return stream;
}

QDataStream& PictureUnitItem::deserialize(QDataStream& stream)
{
    readRecord(stream, false);
    return stream;
}

// Same cell with the longer record: it differs in its ids and in passing true for withPath, so the
// path of a type 1 cell is stored as well.
PictureUnitItemV2::PictureUnitItemV2(int widthUnits, int heightUnits) : PictureUnitItem(widthUnits, heightUnits) {}

int PictureUnitItemV2::type() const
{
    return Type;
}

bool PictureUnitItemV2::isTypeOf(int type) const
{
    return type == PictureUnitV2TypeId || PictureUnitItem::isTypeOf(type);
}

int PictureUnitItemV2::cellKind() const
{
    return PictureV2CellKind;
}

QDataStream& PictureUnitItemV2::serialize(QDataStream& stream)
{
    writeRecord(stream, true);
    return stream;
}

QDataStream& PictureUnitItemV2::deserialize(QDataStream& stream)
{
    readRecord(stream, true);
    return stream;
}

} // namespace Tarvik
