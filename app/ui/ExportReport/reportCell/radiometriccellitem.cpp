/*
 * Shows one radiometric picture in a report with palette bar, caption and rule drawings, and
 * offers its data to linked cells. The cell keeps the picture's path; the material object is held
 * by the page and looked up by that path on use. Queries that need measured data call
 * ensureAnalysed(), which answers false and has a worker analyse a copy. Back on the GUI thread
 * the copy becomes the page's material, the rules are rebuilt and the observers are notified, so
 * that they ask again. A life token keeps late steps away from a deleted cell.
 */
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"

#include "app/ui/ExportReport/reportCell/doccontentgenerators.h"
#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/materialtakedmanager.h"
#include "app/control/material/takedmaterial.h"
#include "app/model/materialgroup.h"
#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellstream.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/configUI/panels/radiometricconfigui.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/labelitems.h"
#include "app/ui/graphicsItem/InfraredDiagram/measureItem/measureitems.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/graphicsItem/shapeEntity/shapeentity.h"
#include "core/files/boundedimage.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "tasks/backgroundworkgroup.h"
#include "tasks/taskhandle.h"

#include <QCoreApplication>
#include <QDrag>
#include <QFontMetrics>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Tarvik {

namespace {

// The bar's share of the width: the constructor takes it off the picture and unitSize() adds it
// back. A cell asked for with 20 units gets a picture of 17.
constexpr int kPictureCellPaletteUnits = 3;
constexpr int kPictureCellPalettePixels = kPictureCellPaletteUnits * kCellUnitWidth;
const QColor kDefaultRuleColour(QStringLiteral("#08FF00"));

std::atomic<int> s_pictureCellCounter{0};
// Raised when a task is queued; its partner below is raised when the finishing step runs, so a
// cancelled task leaves the two apart.
std::atomic<int> s_startedAnalyses{0};
std::atomic<int> s_finishedAnalyses{0};

// The analysed copy on its way between the threads; deleted with the holder unless the
// page took it (a task dropped unrun, a finishing step that never runs).
struct AnalysedCopy
{
    explicit AnalysedCopy(TakedMaterial* material) : copy(material) {}
    ~AnalysedCopy() { delete copy; }
    AnalysedCopy(const AnalysedCopy&) = delete;
    AnalysedCopy& operator=(const AnalysedCopy&) = delete;
    // Passes the ownership to the caller; the holder keeps null, and its destructor then deletes
    // nothing.
    TakedMaterial* take()
    {
        TakedMaterial* taken = copy;
        copy = nullptr;
        return taken;
    }
    TakedMaterial* copy;
};

// Offline pictures count as analysable besides standard ones. Queries for rules and temperatures
// test this first.
bool isAnalysableFileType(const TakedMaterial* material)
{
    const int32_t kind = material ? material->getFileType() : 0;
    return kind == MaterialKind_StandardPicture || kind == MaterialKind_OfflinePicture;
}

bool isPlainMaterial(const TakedMaterial* material)
{
    return material && material->getFileType() == MaterialKind_PlainPicture;
}

QString utf8Text(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

// The new item has no parent and belongs to the caller. Kinds without a drawing give null, which
// reloadPictures() skips.
MeasureItem* newRuleItem(int kind, int ruleId)
{
    switch (kind) {
    case RuleType_Point: return new PointMeasureItem(ruleId);
    case RuleType_Line: return new LineMeasureItem(ruleId);
    case RuleType_Rectangle: return new RectMeasureItem(ruleId);
    case RuleType_Polygon: return new PolygonMeasureItem(ruleId);
    case RuleType_Ellipse: return new EggMeasureItem(ruleId);
    case RuleType_Circle: return new CircleMeasureItem(ruleId);
    case RuleType_Polyline: return new PolyLineMeasureItem(ruleId);
    default: return nullptr;
    }
}

// The corners of a rule's four that span its rectangle, first as top-left, by rotation.
std::pair<int, int> spanningCorners(int rotation)
{
    switch (rotation) {
    // With corners listed as top-left, bottom-left, bottom-right, top-right, a turn of 90 carries
    // corner 1 (0, 1000) to the top-left and corner 3 (1000, 0) to the bottom-right. A swapped
    // pair would give a rectangle of negative size.
    case 90: return {1, 3};
    case 180: return {2, 0};
    case 270: return {3, 1};
    default: return {0, 2};
    }
}

// The path of a material reference "mrc?<id><<path>>", read as text only (the file is not
// looked at); empty for a text not of that form.
QString materialUrlPath(const QString& text)
{
    static const QString prefix = QStringLiteral("mrc?");
    if (!text.startsWith(prefix))
        return QString();
    const QString rest = text.mid(prefix.size());
    // For "mrc?12<a/b.jpg>" the rest is "12<a/b.jpg>", with the brackets at 2 and 10, and the path
    // is the 7 characters between them. Text after the closing bracket is ignored.
    const int open = rest.indexOf(QLatin1Char('<'));
    const int close = rest.indexOf(QLatin1Char('>'));
    if (open < 0 || close <= open)
        return QString();
    bool ok = false;
    // The id must be a whole number although its value is dropped; -1, which propertyXml() uses
    // for a cell without material, passes, while an empty id does not.
    rest.left(open).toInt(&ok, 10);
    return ok ? rest.mid(open + 1, close - open - 1) : QString();
}

} // namespace

// ---- construction ----

RadiometricCellItem::RadiometricCellItem(int widthUnits, int heightUnits)
    : ReportCellItem(std::max(0, widthUnits - kPictureCellPaletteUnits), heightUnits, 4, new RadioPictureContentGenerator,
                     new RadioMetricItemEntity(this), nullptr),
      ISubject<RadiometricCellItem>(this),
      m_lifeToken(std::make_shared<LifeToken>(LifeToken{++s_pictureCellCounter}))
{
    m_palette = new PseudoColorCellItem(heightUnits, this);
    setMaximumUnitSize(61, 61);
    setMinimumUnitSize(6, 6);
    setConfigUI(new RadioMetricConfigUI(this));
    m_palette->setLinkedCell(this);
    m_caption = new RadiometricNameItem(widthUnits, 0, this);
    m_caption->setText(QString());
    // Comes last because it places both the bar and the caption, which have to exist by then.
    layoutChildren();
}

RadiometricCellItem::~RadiometricCellItem()
{
    // A task on its way works on its own copy of the material, so it needs nothing from the cell
    // that goes.
    m_pendingTask.reset();
    m_pending.clear();
    // Finishing steps hold a weak reference to the token. Once it has expired they delete their
    // copy and leave the cell alone; they run on the GUI thread, so the check cannot overlap with
    // this destructor.
    m_lifeToken.reset();
    // The drawings own their items, which are child items of the cell as well. They have to go
    // before the QGraphicsItem destructor deletes the remaining children, or they would be deleted
    // twice.
    m_rules.clear();
    if (auto* page = qobject_cast<ReportPageItemObj*>(pageItem())) {
        // The page must not go on naming a deleted cell as its main picture.
        if (page->mainPictureCell() == this)
            page->setMainPictureCell(nullptr);
    }
}

// ---- identity ----

int RadiometricCellItem::type() const
{
    return Type;
}

bool RadiometricCellItem::isTypeOf(int type) const
{
    return type == RadiometricCellTypeId || ReportCellItem::isTypeOf(type);
}

int RadiometricCellItem::cellKind() const
{
    return RadiometricCellKind;
}

std::string RadiometricCellItem::typeName() const
{
    return "radiometricCell";
}

QSize RadiometricCellItem::unitSize() const
{
    const QSize base = ReportCellItem::unitSize();
    const int caption = m_caption ? m_caption->unitSize().height() : 0;
    // The bar's units count whether it is shown or hidden, so switching it does not change the
    // size reported here.
    return QSize(base.width() + kPictureCellPaletteUnits, base.height() + caption);
}

double RadiometricCellItem::aspectRatio() const
{
    return m_aspectRatio;
}

void RadiometricCellItem::tempUnitChanged(int previous, int current)
{
    // Neither unit is needed: the bar converts its stored Celsius values and reads the current
    // unit from the settings.
    Q_UNUSED(previous)
    Q_UNUSED(current)
    if (m_palette)
        m_palette->refreshTexts();
}

// ---- the XML and binary forms ----

bool RadiometricCellItem::writeXml(xmlNodePtr parent, ReportTemplatePackage* package)
{
    return writeCellElement(this, parent, package);
}

bool RadiometricCellItem::readXml(xmlNodePtr cell, ReportTemplatePackage* package)
{
    // A package is needed for the clipboard form too; that one is a package without a path.
    if (!cell || !package)
        return false;
    readPropertyXml(findXmlChildElement(cell, "property"), package);
    return true;
}

xmlNodePtr RadiometricCellItem::propertyXml(ReportTemplatePackage* package)
{
    xmlNodePtr property = ReportCellItem::propertyXml(package);
    if (!property)
        return nullptr;
    const auto flag = [](bool value) { return std::string(value ? "true" : "false"); };
    appendXmlChild(property, newXmlTextElement("chiefCellFlag", flag(m_chief)));
    // The element names are the stored format and readPropertyXml() looks for exactly these, so
    // this spelling has to stay.
    appendXmlChild(property, newXmlTextElement("psesudoColVisFlag", flag(isPaletteVisible())));
    // Keeps the stored value within 0, 1 and 2: a type of 5 is written as 0, and the reader
    // likewise turns a text other than "1" or "2" into 0.
    const int storedType = m_pictureType == 1 || m_pictureType == 2 ? m_pictureType : 0;
    appendXmlChild(property, newXmlTextElement("pictureType", xmlIntText(storedType)));
    appendXmlChild(property, newXmlTextElement("radioNameVisFlag", flag(isCaptionVisible())));
    appendXmlChild(property, newXmlTextElement("linkGroupPic", xmlIntText(m_linkGroupPic)));
    if (package && !package->hasPath()) {
        // The clipboard: the picture is named by its library id and path, never opened here.
        const TakedMaterial* current = material();
        const ReportMaterialUrl url(current ? current->getLibraryId() : -1,
                                    current ? utf8Text(current->getFilePath()) : QString(), 1);
        appendXmlChild(property, newXmlTextElement("linkMaterialUrl", url.toString()));
    }
    return property;
}

bool RadiometricCellItem::readPropertyXml(xmlNodePtr property, ReportTemplatePackage* package)
{
    if (!property || !package)
        return false;
    // A value is applied only when its element is present; without it the cell keeps the setting
    // it has.
    if (findXmlChildElement(property, "linkGroupPic"))
        m_linkGroupPic = xmlChildInt(property, "linkGroupPic");
    if (!package->hasPath() && findXmlChildElement(property, "linkMaterialUrl")) {
        // Sets the path alone. Nothing is loaded and m_hasMaterial stays as it was, so material()
        // gives a result only if the page holds one under this path.
        m_materialPath = materialUrlPath(QString::fromStdString(xmlChildText(property, "linkMaterialUrl")));
    }
    if (findXmlChildElement(property, "chiefCellFlag") && xmlTextToBool(xmlChildText(property, "chiefCellFlag"))) {
        // Goes through the page instead of setting m_chief here, so a cell that is on no content
        // page does not become the chief.
        if (ContentPageItemObj* page = contentPage())
            page->setChiefCell(this);
    }
    if (findXmlChildElement(property, "psesudoColVisFlag"))
        setPaletteVisible(xmlTextToBool(xmlChildText(property, "psesudoColVisFlag")));
    if (findXmlChildElement(property, "pictureType")) {
        const std::string text = xmlChildText(property, "pictureType");
        m_pictureType = text == "1" ? 1 : text == "2" ? 2 : 0;
    }
    if (findXmlChildElement(property, "radioNameVisFlag"))
        setCaptionVisible(xmlTextToBool(xmlChildText(property, "radioNameVisFlag")));
    return ReportCellItem::readPropertyXml(property, package);
}

QDataStream& RadiometricCellItem::serialize(QDataStream& stream)
{
    // deserialize() reads the same order: chief flag, bar flag, picture type, then the block of
    // maximum size, minimum size and rectangle. Path, caption flag and link group are not part of
    // this form.
    stream << m_chief << isPaletteVisible() << qint32(m_pictureType);
    writeUnitBlock(stream, this);
    return stream;
}

QDataStream& RadiometricCellItem::deserialize(QDataStream& stream)
{
    bool chief = false;
    bool paletteShown = true;
    qint32 pictureType = 0;
    QSize maximum;
    QSize minimum;
    QRectF rect;
    // Everything is read into locals and applied only if the stream is still good, so a stream
    // that ends early leaves the cell as it was.
    stream >> chief >> paletteShown >> pictureType >> maximum >> minimum >> rect;
    if (stream.status() != QDataStream::Ok)
        return stream;
    if (chief) {
        if (ContentPageItemObj* page = contentPage())
            page->setChiefCell(this);
    }
    setPaletteVisible(paletteShown);
    setPictureType(pictureType);
    setMaximumUnitSize(maximum.width(), maximum.height());
    // A stored minimum below 1 unit, such as an invalid QSize with its -1, keeps the minimum that
    // the cell has, 6 x 6 from the constructor on.
    if (minimum.width() >= 1)
        setMinimumUnitSize(minimum.width(), minimum.height());
    setRectInParent(rect, true);
    return stream;
}

// ---- the material ----

ContentPageItemObj* RadiometricCellItem::contentPage() const
{
    QGraphicsWidget* page = pageItem();
    // The type test is what makes the cast below valid. Callers take null as "no page to file a
    // material with".
    if (!page || page->type() != ContentPageItemObj::Type)
        return nullptr;
    return static_cast<ContentPageItemObj*>(page);
}

TakedMaterial* RadiometricCellItem::findPageMaterial(const QString& path) const
{
    const ContentPageItemObj* page = contentPage();
    return page ? page->takedMaterialOf(path) : nullptr;
}

// Looked up afresh on each call, since finishAnalysis() hands the page a new object under the same
// path. Do not keep the pointer beyond the current step.
TakedMaterial* RadiometricCellItem::material() const
{
    return findPageMaterial(m_materialPath);
}

QString RadiometricCellItem::materialPath() const
{
    return m_materialPath;
}

bool RadiometricCellItem::hasMaterialFlag() const
{
    // Follows setTakedMaterial() alone, so it can differ from what material() finds, for instance
    // after a path was read from XML.
    return m_hasMaterial;
}

bool RadiometricCellItem::isAnalysableKind() const
{
    return isAnalysableFileType(material());
}

void RadiometricCellItem::setTakedMaterial(TakedMaterial* newMaterial)
{
    TakedMaterial* old = material();
    // The same material again changes nothing, with one exception: null for null goes on while a
    // path is still set, as after reading the clipboard form, and so clears that path.
    if (newMaterial == old && (old || m_materialPath.isEmpty()))
        return;
    m_hasMaterial = newMaterial != nullptr;
    // Kept because the page files materials by path and the next line overwrites it.
    const QString oldPath = m_materialPath;
    m_materialPath = newMaterial ? utf8Text(newMaterial->getFilePath()) : QString();
    if (m_materialPath.isEmpty())
        m_aspectRatio = 0.0;
    if (ContentPageItemObj* page = contentPage()) {
        // The old entry goes out before the new one comes in. The other way round, a new material
        // with the same path would be removed right after it was entered.
        if (old)
            page->setPictureMaterial(oldPath, nullptr);
        page->setPictureMaterial(m_materialPath, newMaterial);
        if (m_chief)
            page->setChiefPicturePath(m_materialPath);
    }
    // The cached pixmap still shows the previous picture.
    if (auto* entity = dynamic_cast<PixmapWithCacheEntity*>(contentEntity()))
        entity->dropCachedPixmap();
    if (scene()) {
        notifyLinkedCells();
        update();
    }
    // Remembers whether the linked cells have been told. Without a scene the notice is left out
    // above, and itemChange() makes up for it when the cell enters one.
    m_announced = scene() != nullptr;
    updateMaterialInfo();
    // Needed for a null or plain material too, because it first removes the rules of the previous
    // picture.
    reloadPictures();
}

void RadiometricCellItem::updateMaterialInfo()
{
    const TakedMaterial* current = material();
    if (!current || isPlainMaterial(current)) {
        // thumbnail() reads this flag: it is true only for a plain picture, whose file is then not
        // opened through the path.
        m_plainPicture = current != nullptr;
        if (m_caption)
            m_caption->setText(QString());
        return;
    }
    m_plainPicture = false;
    if (m_caption)
        m_caption->setText(utf8Text(current->getFileInfo().strFileName));
}

int RadiometricCellItem::rotationOf(const TakedMaterial* material)
{
    if (!material)
        return 0;
    ImageResolution resolution;
    material->getImageResolution(resolution);
    // The angle in degrees is taken from the scale field. NaN and infinity are sorted out first,
    // as converting them to int is undefined.
    if (!std::isfinite(resolution.scale))
        return 0;
    // Brings the angle into 0 to 359: 450 becomes 90, and -90 stays -90 after fmod() and becomes
    // 270 below.
    const int angle = int(std::fmod(double(resolution.scale), 360.0));
    return angle < 0 ? angle + 360 : angle;
}

void RadiometricCellItem::updateAspectRatio()
{
    const TakedMaterial* current = material();
    if (!current)
        return;
    const OndraSDK::Image display = current->getDisplayImage();
    // Keeps the former ratio for an empty display image, and keeps the division below away from
    // zero.
    if (display.height == 0 || display.width == 0)
        return;
    const int rotation = rotationOf(current);
    // A quarter turn swaps the sides: 640 x 480 gives 1.33 upright but 480 / 640 = 0.75 at 90 or
    // 270 degrees.
    m_aspectRatio = rotation == 90 || rotation == 270 ? double(display.height) / display.width
                                                      : double(display.width) / display.height;
    QRectF r = rectInParent();
    if (fitRectToAspectRatio(r))
        setRectInParent(r, true);
}

// ---- analysis on demand ----

bool RadiometricCellItem::ensureAnalysed()
{
    // Answers at once and does not wait for the worker. After false with a material present, the
    // caller is expected to ask again when the cell notifies its observers.
    TakedMaterial* current = material();
    if (!current)
        return false;
    if (current->isDataComplete())
        return true;
    // Several linked cells may ask in a row; the flag keeps them from queuing the callback below
    // again and again.
    if (m_analysisStarted)
        return false;
    const std::weak_ptr<LifeToken> token = m_lifeToken;
    RadiometricCellItem* self = this;
    m_analysisStarted = true;
    startAnalysis([token, self] {
        // The callback holds the cell by plain pointer, so it touches it only while the token is
        // alive.
        if (!token.lock())
            return;
        if (self->scene()) {
            self->updateAspectRatio();
            self->notifyLinkedCells();
            self->update();
        } else {
            // Without a scene there is nothing to repaint here; the first EntryItem among the
            // observers is updated and the loop ends.
            for (IObserver<RadiometricCellItem>* observer : self->ISubject<RadiometricCellItem>::observers()) {
                if (dynamic_cast<EntryItem*>(observer)) {
                    observer->update(self);
                    break;
                }
            }
        }
        // Cleared after the notices, so a query made from within them starts no second analysis,
        // even if the data is still incomplete.
        self->m_analysisStarted = false;
        self->m_announced = self->scene() != nullptr;
    });
    return false;
}

bool RadiometricCellItem::whenAnalysed(std::function<void()> callback)
{
    if (!material())
        return false;
    // Unlike ensureAnalysed() this does not ask whether the data is complete: it starts a new
    // analysis even then, or joins the one that is pending.
    startAnalysis(std::move(callback));
    return true;
}

bool RadiometricCellItem::isAnalysisPending() const
{
    // Pending until the finishing step has run here: the worker ends the task before that
    // step reaches the GUI thread, and a request in between joins the step on its way.
    return m_pendingTask != nullptr;
}

void RadiometricCellItem::markAnalysisFinished()
{
    // A finishing step that arrives after this still hands its copy to the page, but
    // finishAnalysis() then returns before it runs callbacks or notifies.
    m_analysisFinished = true;
    m_analysisStarted = false;
}

bool RadiometricCellItem::startAnalysis(std::function<void()> callback)
{
    if (!callback)
        return false;
    TakedMaterial* current = material();
    if (!current)
        return false;
    // Queued before the pending test, so requests made during one analysis share its result and
    // start no further task.
    m_pending.push_back(std::move(callback));
    if (isAnalysisPending())
        return true;
    Quillon::BackgroundWorkGroup* group = Quillon::BackgroundWorkGroup::instance();
    // Without a work group, or without a copy further down, the callback stays in the queue and
    // runs after the next analysis that does start. True therefore means "queued", not "started".
    if (!group)
        return true;
    current->uncacheImages();
    // The worker gets a copy, so the page's material can still be read on the GUI thread while the
    // analysis runs.
    auto copy = std::make_shared<AnalysedCopy>(createMaterialCopy(current));
    if (!copy->copy)
        return true;
    m_analysisFinished = false;
    ++s_startedAnalyses;
    const std::shared_ptr<Quillon::GeneralTaskHandle> handle = Quillon::createGeneralHandle(3);
    m_pendingTask = handle;
    const std::weak_ptr<LifeToken> token = m_lifeToken;
    // Used only to compare addresses in the finishing step. The step does not hold the handle and
    // must not use it through this pointer.
    const Quillon::GeneralTaskHandle* task = handle.get();
    RadiometricCellItem* self = this;
    group->enqueue(handle, [copy, token, self, task] {
        {
            // The inner block ends the control on the worker before the copy crosses to the GUI
            // thread.
            TakedMaterialAnalyzControl control(2);
            control.tempAnalyze(copy->copy);
            control.imgAnalyze(copy->copy, false);
            control.imgMatchAnalyze(copy->copy);
        }
        execOnMain([copy, token, self, task] {
            // From here the holder no longer deletes the copy: this step either deletes it or
            // passes it to finishAnalysis().
            TakedMaterial* analysed = copy->take();
            analysed->releaseImageData(6);
            analysed->cacheImages();
            if (!token.lock()) {
                // The cell is gone: nobody takes the copy.
                delete analysed;
            } else {
                // Resets its own handle and leaves that of another analysis in place. It happens
                // before finishAnalysis(), so a callback that asks again starts a new task instead
                // of joining this finished one.
                if (self->m_pendingTask.get() == task)
                    self->m_pendingTask.reset();
                self->finishAnalysis(analysed);
            }
            // Counted for a deleted cell as well, since the step has run either way.
            ++s_finishedAnalyses;
        });
    });
    return true;
}

void RadiometricCellItem::finishAnalysis(TakedMaterial* copy)
{
    // The page takes the copy over and files it under the cell's path; without a content page
    // nobody else would delete it.
    if (ContentPageItemObj* page = contentPage())
        page->setPictureMaterial(m_materialPath, copy);
    else
        delete copy;
    if (m_analysisFinished)
        return;
    // The rules are rebuilt from the new material first, so that callbacks and observers already
    // find the new drawings.
    reloadPictures();
    // The callbacks queued so far; one that asks again waits for the analysis it starts.
    std::deque<std::function<void()>> callbacks;
    callbacks.swap(m_pending);
    for (std::function<void()>& callback : callbacks)
        callback();
    notifyLinkedCells();
}

// ---- rules over the picture ----

void RadiometricCellItem::reloadPictures()
{
    // The map holds plain pointers, so the marker items are deleted by hand; rule items go with
    // the drawings that own them.
    for (auto& entry : m_featurePoints)
        delete entry.second.item;
    m_featurePoints.clear();
    m_rules.clear();
    TakedMaterial* current = material();
    if (!current || isPlainMaterial(current))
        return;
    const auto* radiometric = dynamic_cast<const IRTakedMaterial*>(current);
    // A material that is not radiometric gets five zeros, which leaves all the markers of the
    // global rule off.
    const std::array<int32_t, 5> switches = radiometric ? radiometric->getTextShowItems() : std::array<int32_t, 5>{};
    AccessibilitySetting accessibility;
    const QColor alarmColour = accessibility.ruleAlarmColor();
    for (const auto& entry : current->getRules()) {
        const Rule* rule = entry.second;
        if (!rule)
            continue;
        const RuleInfo info = rule->getRuleInfo();
        const RuleResult result = rule->getRuleResult();
        const int kind = int(rule->getType());
        // The global rule has no outline of its own: it yields up to three markers and no entry in
        // m_rules.
        if (kind == RuleType_Global) {
            // Marker kind 1 maximum, 0 minimum, 2 centre: global switch and rule flag.
            const struct
            {
                int marker;
                int switchIndex;
                int flagIndex;
                QPoint point;
            } markers[] = {
                {1, 0, 0, QPoint(result.iMaxX, result.iMaxY)},
                {0, 1, 1, QPoint(result.iMinX, result.iMinY)},
                {2, 4, 3, QPoint(result.iCenterX, result.iCenterY)},
            };
            for (const auto& marker : markers) {
                // The two indexes differ for the centre: marker 2 needs switch 4 and option 3,
                // while the maximum needs 0 and 0.
                if (switches[size_t(marker.switchIndex)] == 0 || info.byOptions[marker.flagIndex] == 0)
                    continue;
                auto* item = new FeaturePointItem(marker.marker, this);
                item->setReportCellMarker(true);
                m_featurePoints[marker.marker] = FeaturePoint{item, marker.point};
            }
            continue;
        }
        MeasureItem* item = newRuleItem(kind, rule->getId());
        if (!item)
            continue;
        RuleDrawing drawing;
        drawing.ruleId = rule->getId();
        drawing.name = utf8Text(info.strName);
        drawing.kind = kind;
        // The stored count is capped at kRuleMaxPoints before it serves to index info.points.
        const uint32_t count = std::min(info.iPointCount, kRuleMaxPoints);
        for (uint32_t i = 0; i < count; ++i)
            drawing.points.emplace_back(info.points[i].x, info.points[i].y);
        drawing.maxShown = info.byOptions[0] != 0;
        drawing.minShown = info.byOptions[1] != 0;
        drawing.maxPoint = QPoint(result.iMaxX, result.iMaxY);
        drawing.minPoint = QPoint(result.iMinX, result.iMinY);
        drawing.colour = info.iColor;
        drawing.alarm = result.bAlarm;
        // The drawing owns the item from here on; the cell as its parent gives it scene and
        // coordinates.
        drawing.item.reset(item);
        item->setParentItem(this);
        item->setDisplayOnly();
        item->setAdornment(MeasureItem::NameLabel, QVariant(drawing.name), QString());
        // Colour 0 counts as "none set" and gives the default green, not black. fromRgb() ignores
        // the alpha bits, and an alarm overrides both colours.
        QColor colour = drawing.colour == 0 ? kDefaultRuleColour : QColor::fromRgb(QRgb(drawing.colour));
        if (drawing.alarm)
            colour = alarmColour;
        item->setPenColor(colour);
        m_rules[drawing.ruleId] = std::move(drawing);
    }
    // So far the points are just stored; this call maps them into the picture and gives the items
    // their shapes.
    placeRuleItems();
}

// Maps thousandths of the upright picture into the rectangle as shown. In a rectangle of 200 x 100
// at the origin, (250, 500) gives 49.5 and 49.5, cut to (49, 49). Turned by 90, x comes from the
// height share, 200 * 0.5 - 0.5, and y from the width share, 100 * 0.25 - 0.5, which gives (99,
// 24).
QPoint RadiometricCellItem::mapPerMille(const QPoint& perMille, const QRectF& rect, int rotation)
{
    const double u = perMille.x() / 1000.0;
    const double v = perMille.y() / 1000.0;
    const double left = rect.x();
    const double top = rect.y();
    const double w = rect.width();
    const double h = rect.height();
    double x = 0;
    double y = 0;
    switch (rotation) {
    case 90:
        x = left + w * (1 - v) - 0.5;
        y = top + h * u - 0.5;
        break;
    case 180:
        x = left + w * (1 - u) - 0.5;
        y = top + h * (1 - v) - 0.5;
        break;
    case 270:
        x = left + w * v - 0.5;
        y = top + h * (1 - u) - 0.5;
        break;
    // Angles other than the three quarter turns are placed as if upright.
    default:
        x = left + w * u - 0.5;
        y = top + h * v - 0.5;
        break;
    }
    // The conversion cuts toward zero, so the -0.5 of an edge point in a rectangle at the origin
    // becomes 0 instead of -1.
    return QPoint(int(x), int(y));
}

QRectF RadiometricCellItem::pictureRect() const
{
    return contentEntity() ? contentEntity()->rect() : QRectF();
}

void RadiometricCellItem::placeRuleItems()
{
    const QRectF rect = pictureRect();
    const int rotation = rotationOf(material());
    for (auto& entry : m_rules)
        placeRuleItem(entry.second, rect, rotation);
    for (auto& entry : m_featurePoints) {
        const QPoint p = mapPerMille(entry.second.point, rect, rotation);
        // A feature point that maps to a negative coordinate is not moved.
        if (p.x() >= 0 && p.y() >= 0 && entry.second.item)
            entry.second.item->setPoint(QPointF(p), QString());
    }
}

void RadiometricCellItem::placeRuleItem(RuleDrawing& drawing, const QRectF& rect, int rotation)
{
    MeasureItem* item = drawing.item.get();
    if (!item || drawing.points.empty())
        return;
    // Does not check the index. The test above covers point 0, and the branches below check the
    // size or loop within it before they use more.
    const auto mapped = [&](size_t i) { return QPointF(mapPerMille(drawing.points[i], rect, rotation)); };
    const int measureType = item->measureType();
    // A point rule is placed by its position alone and returns before the maximum and minimum
    // markers.
    if (measureType == PointItemTypeId) {
        item->setPos(mapped(0));
        return;
    }
    // The casts in this chain rest on the type id tested beside them, so a new item class needs
    // its own branch.
    if (measureType == LineRuleTypeId && drawing.points.size() >= 2) {
        static_cast<LineMeasureItem*>(item)->setLine(QLineF(mapped(0), mapped(1)));
    } else if (measureType == PolygonRuleTypeId || measureType == PolyLineRuleTypeId) {
        QPolygonF polygon;
        for (size_t i = 0; i < drawing.points.size(); ++i)
            polygon << mapped(i);
        static_cast<VertexMeasureItem*>(item)->setPoints(polygon);
    } else if (drawing.points.size() >= 4
               && (measureType == RectRuleTypeId || measureType == EggRuleTypeId || measureType == CircleRuleTypeId)) {
        // Rectangle, ellipse and circle are stored as four corners. Which two span the upright
        // rectangle depends on the rotation.
        const std::pair<int, int> corners = spanningCorners(rotation);
        const QRectF spanned(mapped(size_t(corners.first)), mapped(size_t(corners.second)));
        if (measureType == RectRuleTypeId)
            static_cast<RectMeasureItem*>(item)->setRectInParent(spanned, true);
        else
            static_cast<EggMeasureItem*>(item)->setEllipseRect(spanned);
    }
    // Mapped with the same rectangle and rotation as the outline, so that the marker stays on the
    // rule when the picture is turned or resized.
    if (drawing.maxShown)
        item->applyAdornment(MeasureItem::MaxMarker, QVariant(QPointF(mapPerMille(drawing.maxPoint, rect, rotation))),
                             QString());
    if (drawing.minShown)
        item->applyAdornment(MeasureItem::MinMarker, QVariant(QPointF(mapPerMille(drawing.minPoint, rect, rotation))),
                             QString());
}

const std::map<int, RadiometricCellItem::RuleDrawing>& RadiometricCellItem::ruleDrawings() const
{
    return m_rules;
}

const std::map<int, RadiometricCellItem::FeaturePoint>& RadiometricCellItem::featurePoints() const
{
    return m_featurePoints;
}

// ---- data offered to linked cells ----

bool RadiometricCellItem::noAnalysableMaterial() const
{
    const TakedMaterial* current = material();
    // Wider than the reverse of isAnalysableKind(): a material that is neither plain nor standard
    // nor offline passes this test but fails that one.
    return !current || isPlainMaterial(current);
}

QString RadiometricCellItem::pictureName() const
{
    // Gives the word NULL as text when there is no picture data; materialFileName() gives an empty
    // string in the same case.
    if (noAnalysableMaterial())
        return QStringLiteral("NULL");
    return utf8Text(material()->getFileInfo().strFileName);
}

QString RadiometricCellItem::materialFileName() const
{
    if (noAnalysableMaterial())
        return QString();
    return utf8Text(material()->getFileInfo().strFileName);
}

QString RadiometricCellItem::captionText() const
{
    return m_caption && m_caption->isVisible() ? m_caption->text() : QString();
}

int RadiometricCellItem::pictureIndexOnPage() const
{
    const auto* page = qobject_cast<ReportPageItemObj*>(pageItem());
    if (!page)
        return -1;
    // The const_cast only fits the pointer to the list's element type; the cell is not changed.
    return page->radiometricCells().indexOf(const_cast<RadiometricCellItem*>(this));
}

bool RadiometricCellItem::paletteIndex(int& palette)
{
    // The order matters here and in the queries below: the kind is tested first, so a plain
    // picture does not start an analysis. Past this line material() is not null. On false the
    // output argument keeps its value.
    if (!isAnalysableKind() || !ensureAnalysed())
        return false;
    const auto* radiometric = dynamic_cast<const IRTakedMaterial*>(material());
    if (!radiometric)
        return false;
    palette = radiometric->getImageProcessParam().paletteIndex;
    return true;
}

bool RadiometricCellItem::palettePicture(QPixmap& strip)
{
    if (!isAnalysableKind() || !ensureAnalysed())
        return false;
    const QImage image = material()->getPseudoColorImage();
    if (image.isNull())
        return false;
    strip = QPixmap::fromImage(image);
    return true;
}

bool RadiometricCellItem::upperTemperature(float& value)
{
    if (!isAnalysableKind() || !ensureAnalysed())
        return false;
    const auto* radiometric = dynamic_cast<const IRTakedMaterial*>(material());
    if (!radiometric)
        return false;
    radiometric->getTempRangeHigh(value);
    return true;
}

bool RadiometricCellItem::lowerTemperature(float& value)
{
    if (!isAnalysableKind() || !ensureAnalysed())
        return false;
    const auto* radiometric = dynamic_cast<const IRTakedMaterial*>(material());
    if (!radiometric)
        return false;
    radiometric->getTempRangeLow(value);
    return true;
}

bool RadiometricCellItem::displayPicture(QPixmap& picture)
{
    if (!ensureAnalysed())
        return false;
    const TakedMaterial* current = material();
    const OndraSDK::Image display = current->getDisplayImage();
    if (display.format != 2)
        return false;
    // copy() gives the picture its own pixels, so it does not depend on the material's display
    // block, which goes out of use when the material is replaced.
    const QImage image = rgbImageOverBlock(display).copy();
    if (image.isNull())
        return false;
    const int rotation = rotationOf(current);
    // The display image is stored upright, so the turn is applied here; at 0 degrees the
    // transformation is spared.
    picture = QPixmap::fromImage(rotation == 0 ? image : image.transformed(QTransform().rotate(rotation)));
    return true;
}

bool RadiometricCellItem::thermalPicture(QPixmap& picture)
{
    if (!ensureAnalysed())
        return false;
    PictureInfo jpeg;
    material()->getThermalJpegData(jpeg);
    if (jpeg.iPictureType != 3 || jpeg.vecData.empty())
        return false;
    // Loaded into a local first, so a JPEG that cannot be read leaves the caller's picture
    // unchanged.
    QPixmap loaded;
    if (!loadBoundedPixmap(loaded, jpeg.vecData.data(), jpeg.vecData.size(), "JPG"))
        return false;
    picture = loaded;
    return true;
}

bool RadiometricCellItem::hasNoMaterial() const
{
    return material() == nullptr;
}

bool RadiometricCellItem::isMaterialComplete() const
{
    const TakedMaterial* current = material();
    // True without a material as well, since there is nothing to wait for.
    return !current || current->isDataComplete();
}

bool RadiometricCellItem::thumbnail(QPixmap& picture)
{
    const TakedMaterial* current = material();
    // Starts no analysis: the thumbnail comes from the JPEG that the material carries as it is.
    if (current && !isPlainMaterial(current)) {
        PictureInfo jpeg;
        current->getThermalJpegData(jpeg);
        if (jpeg.iPictureType != 3 || jpeg.vecData.empty())
            return false;
        return loadBoundedPixmap(picture, jpeg.vecData.data(), jpeg.vecData.size(), "JPG");
    }
    // Reached with a path but no material, as after reading the clipboard form; the picture is
    // then read from the file itself.
    if (!m_plainPicture && !m_materialPath.isEmpty()) {
        picture = QPixmap::fromImage(readBoundedImageFile(m_materialPath).image);
        return !picture.isNull();
    }
    return false;
}

bool RadiometricCellItem::collectRuleResults(std::map<uint32_t, Rule*>& rules)
{
    if (!isAnalysableKind() || !ensureAnalysed())
        return false;
    // Copies the pointers, not the rules, so the map is of use only as long as this material is
    // the cell's current one.
    rules = material()->getRules();
    return true;
}

bool RadiometricCellItem::collectCurveData(std::map<uint32_t, Rule*>& rules)
{
    if (!isAnalysableKind())
        return false;
    // The answer is ignored on purpose of the return value: curve rules are handed out while the
    // analysis still runs. Entries are added to the caller's map, and an equal id is overwritten.
    ensureAnalysed();
    for (const auto& entry : material()->getRules()) {
        const uint32_t kind = entry.second ? entry.second->getType() : 0;
        if (kind == RuleType_Line || kind == RuleType_Polyline)
            rules[entry.first] = entry.second;
    }
    return true;
}

bool RadiometricCellItem::collectArithmeticRules(std::map<uint32_t, ArithmeticRule*>& rules)
{
    if (!isAnalysableKind())
        return false;
    TakedMaterial* current = material();
    // The arithmetic rules are brought up to date before they are copied out; no analysis is asked
    // for.
    current->updateArithmeticRules();
    rules = current->getArithmeticRules();
    return true;
}

bool RadiometricCellItem::ruleList(QList<Rule*>& rules)
{
    if (!isAnalysableKind())
        return false;
    // Appends to the caller's list without emptying it, and gives the rules in the order of their
    // ids.
    for (const auto& entry : material()->getRules())
        rules << entry.second;
    return true;
}

bool RadiometricCellItem::ruleTemperatures(uint32_t ruleId, std::vector<double>& values)
{
    if (!isAnalysableKind() || !ensureAnalysed())
        return false;
    const Rule* rule = material()->getRule(ruleId);
    if (!rule)
        return false;
    // The measured points' temperatures, stored in 1/8192 degrees.
    const RuleResult result = rule->getRuleResult();
    // True with an empty list means that the rule exists but carries no point temperatures.
    values.clear();
    if (result.spPointTemps) {
        values.reserve(result.spPointTemps->size());
        // A stored 204800 gives 25.0.
        for (int32_t temperature : *result.spPointTemps)
            values.push_back(temperature / 8192.0);
    }
    return true;
}

bool RadiometricCellItem::instrumentInfo(GlobalTempParam& params)
{
    const TakedMaterial* current = material();
    if (!current)
        return false;
    // For other materials the result is still true, but params keeps what the caller put in.
    if (const auto* radiometric = dynamic_cast<const IRTakedMaterial*>(current); radiometric && isAnalysableKind())
        radiometric->getGlobalTempParam(params);
    return true;
}

bool RadiometricCellItem::globalTemperatures(QList<double>& values)
{
    GlobalTempParam params;
    const auto* radiometric = dynamic_cast<const IRTakedMaterial*>(material());
    if (!material())
        return false;
    if (radiometric)
        radiometric->getGlobalTempParam(params);
    // Appends five values without labels, so their order is part of the contract. Without
    // radiometric data they come from a freshly made GlobalTempParam.
    values << params.rangeGap << params.alarmLevel1 << params.alarmLevel2 << params.alarmLevel3 << params.cameraSpan;
    return true;
}

bool RadiometricCellItem::correctionParams(GeoPosition& position)
{
    // Needs a finished analysis, unlike measureParams() below, which reads the device data at
    // once.
    if (noAnalysableMaterial() || !ensureAnalysed())
        return false;
    position = material()->getGeoPosition();
    return true;
}

bool RadiometricCellItem::measureParams(DeviceParams& params)
{
    if (noAnalysableMaterial())
        return false;
    params = material()->getDeviceParams();
    return true;
}

bool RadiometricCellItem::materialWord(int64_t& word)
{
    const TakedMaterial* current = material();
    if (!current)
        return false;
    word = current->getDeviceParams().llShootTime;
    return true;
}

bool RadiometricCellItem::imageResolution(ImageResolution& resolution)
{
    if (!isAnalysableKind())
        return false;
    material()->getImageResolution(resolution);
    return true;
}

bool RadiometricCellItem::analysedPicture(QPixmap& picture)
{
    if (!isAnalysableKind() || !ensureAnalysed())
        return false;
    PictureInfo analysed;
    material()->getAnalyzedImageData(analysed);
    // Rows are 3 bytes a pixel without padding: 640 x 480 needs 1920 * 480 = 921600 bytes. A
    // shorter buffer is refused, as QImage would read past its end; the 64-bit type keeps the
    // product from overflowing.
    const qint64 lineBytes = 3 * qint64(analysed.wWidth);
    if (analysed.wWidth == 0 || analysed.wHeight == 0 || qint64(analysed.vecData.size()) < lineBytes * analysed.wHeight)
        return false;
    // The image borrows the bytes of the local buffer, hence the copy below. The line length is
    // passed because QImage otherwise assumes rows aligned to 4 bytes.
    const QImage image(analysed.vecData.data(), analysed.wWidth, analysed.wHeight, int(lineBytes),
                       QImage::Format_RGB888);
    picture = QPixmap::fromImage(image.copy());
    return true;
}

bool RadiometricCellItem::visiblePicture(QPixmap& picture)
{
    if (!isAnalysableKind() || !ensureAnalysed())
        return false;
    PictureInfo visible;
    material()->getVisibleJpegData(visible);
    if (visible.vecData.empty())
        return false;
    return loadBoundedPixmap(picture, visible.vecData.data(), visible.vecData.size());
}

bool RadiometricCellItem::annotationText(QString& text)
{
    if (!ensureAnalysed())
        return false;
    text = utf8Text(material()->getTextRemark().strText);
    return true;
}

bool RadiometricCellItem::setAnnotationText(const QString& text)
{
    if (!ensureAnalysed())
        return false;
    TakedMaterial* current = material();
    TextRemarkInfo remark = current->getTextRemark();
    const QByteArray bytes = text.toUtf8();
    remark.strText = std::string(bytes.constData(), std::size_t(bytes.size()));
    // Counts UTF-8 bytes, not characters: "é" is one character but has length 2. Text and length
    // must be set together.
    remark.iLength = int32_t(bytes.size());
    current->setTextRemark(remark);
    current->setModified();
    return true;
}

bool RadiometricCellItem::deviceTexts(DeviceTexts& texts)
{
    const TakedMaterial* current = material();
    if (!current)
        return false;
    texts = current->getDeviceTexts();
    return true;
}

bool RadiometricCellItem::offlineText(QString& text)
{
    Q_UNUSED(text)
    const TakedMaterial* current = material();
    return current && current->getFileType() == MaterialKind_OfflinePicture && ensureAnalysed();
}

bool RadiometricCellItem::materialFileInfo(TakedMaterialFileInfo& info)
{
    if (noAnalysableMaterial())
        return false;
    info = material()->getFileInfo();
    return true;
}

bool RadiometricCellItem::materialCapability(MaterialCapability& capability)
{
    if (!ensureAnalysed())
        return false;
    return material()->getCapability(capability);
}

TakedMaterial* RadiometricCellItem::materialById(uint32_t id)
{
    QCoreApplication* application = QCoreApplication::instance();
    // Looks among the direct children of the application only; without an application or such a
    // child the result is null.
    auto* registry = application ? application->findChild<MaterialTakedManager*>(QString(), Qt::FindDirectChildrenOnly)
                                 : nullptr;
    return registry ? registry->getTakedMaterial(id) : nullptr;
}

void RadiometricCellItem::setPictureNumber(int number)
{
    if (auto* entity = dynamic_cast<RadioMetricItemEntity*>(contentEntity()))
        entity->setNumber(number);
}

void RadiometricCellItem::setPictureNumberVisible(bool visible)
{
    if (auto* entity = dynamic_cast<RadioMetricItemEntity*>(contentEntity()))
        entity->setShowNumber(visible);
    update();
}

bool RadiometricCellItem::pictureNumberVisible() const
{
    const auto* entity = dynamic_cast<const RadioMetricItemEntity*>(contentEntity());
    return entity && entity->showNumber();
}

// ---- pictures ----

QPixmap RadiometricCellItem::pixmap()
{
    QPixmap picture;
    // displayPicture() may start the analysis, so a null pixmap can simply mean "not yet".
    if (material())
        displayPicture(picture);
    return picture;
}

QPixmap RadiometricCellItem::viewPixmap()
{
    QPixmap picture;
    if (material())
        thermalPicture(picture);
    return picture;
}

bool RadiometricCellItem::renderPicture(QPixmap& picture, bool skipWhenEmpty)
{
    // badgeShown() and nodesShown() both answer from this flag, so they are off while the picture
    // is painted below.
    m_badge = false;
    if (noAnalysableMaterial()) {
        m_badge = m_chief;
        return false;
    }
    const QRectF rect = pictureRect();
    const QSize size = rect.size().toSize();
    // At least 1 x 1, since a painter cannot work on the null image that an empty rectangle would
    // give.
    QImage image(size.expandedTo(QSize(1, 1)), QImage::Format_RGB888);
    // Black stays visible where keeping the aspect ratio leaves a margin.
    image.fill(Qt::black);
    QPixmap display;
    displayPicture(display);
    const QPixmap scaled =
        display.isNull() ? QPixmap() : display.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Still returns true, with a null pixmap; exportPixmap() therefore tests the result and the
    // pixmap.
    if (scaled.isNull() && skipWhenEmpty) {
        picture = scaled;
    } else {
        {
            // The painter lives in its own block, so painting has ended before the image is turned
            // into a pixmap.
            QPainter painter(&image);
            // On a scene, the part of it behind the picture is rendered. Without one, a temporary
            // scene is made of the scaled picture, the rules and the markers.
            if (QGraphicsScene* shown = scene()) {
                update();
                shown->render(&painter, QRectF(image.rect()), mapRectToScene(rect), Qt::KeepAspectRatio);
            } else {
                QGraphicsScene temporary;
                temporary.setSceneRect(rect);
                // Added before the rules, so that they are stacked above it.
                auto* pictureItem = temporary.addPixmap(scaled);
                pictureItem->setPos(rect.topLeft());
                std::vector<QGraphicsItem*> moved;
                for (auto& entry : m_rules) {
                    if (entry.second.item)
                        moved.push_back(entry.second.item.get());
                }
                for (auto& entry : m_featurePoints) {
                    if (entry.second.item)
                        moved.push_back(entry.second.item);
                }
                for (QGraphicsItem* item : moved) {
                    // The items are borrowed: they leave the cell and join the temporary scene,
                    // which uses the cell's coordinates, so their places still fit the picture.
                    item->setParentItem(nullptr);
                    temporary.addItem(item);
                }
                temporary.render(&painter, QRectF(image.rect()), rect, Qt::KeepAspectRatio);
                // They must be back before the temporary scene ends, because a scene deletes the
                // items that are still in it.
                for (QGraphicsItem* item : moved) {
                    temporary.removeItem(item);
                    item->setParentItem(this);
                }
            }
        }
        picture = QPixmap::fromImage(image);
    }
    m_badge = true;
    return true;
}

QPixmap RadiometricCellItem::exportPixmap()
{
    QPixmap rendered;
    if (!renderPicture(rendered, true) || rendered.isNull())
        return QPixmap();
    const QPixmap strip = m_palette ? m_palette->stripPixmap() : QPixmap();
    const QString upper = m_palette ? m_palette->upperText() : QString();
    const QString lower = m_palette ? m_palette->lowerText() : QString();
    const bool paletteShown = isPaletteVisible();
    // Allows 12 px for a character of the longer text and 10 px on either side: 7 characters give
    // 7 * 12 + 20 = 104. Without the bar nothing is added.
    const int extra = paletteShown ? int(std::max(upper.size(), lower.size())) * 12 + 20 : 0;
    QImage image(rendered.width() + extra, rendered.height(), QImage::Format_RGB888);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.fillRect(image.rect(), QColor(QStringLiteral("#1F242C")));
    painter.drawPixmap(0, 0, rendered);
    if (paletteShown) {
        painter.setPen(Qt::white);
        QFont font = painter.font();
        font.setPixelSize(18);
        painter.setFont(font);
        const QFontMetrics metrics(font);
        const int fh = metrics.height();
        const int width = rendered.width();
        const int height = rendered.height();
        painter.drawText(QRect(width + 10, 10, metrics.horizontalAdvance(upper), fh), Qt::AlignLeft, upper);
        // Centred in the extra width and fitted between the texts. With a height of 300 and a text
        // height of 22 the strip starts at 32 and is 300 - 44 - 20 = 236 high, so it ends at 268,
        // where the lower text begins.
        if (!strip.isNull())
            painter.drawPixmap(QRect(width + (extra - strip.width()) / 2, fh + 10, strip.width(), height - 2 * fh - 20),
                               strip);
        painter.drawText(QRect(width + 10, height - fh - 10, metrics.horizontalAdvance(lower), fh), Qt::AlignLeft,
                         lower);
    }
    // Ends the painting before the image is read below.
    painter.end();
    return QPixmap::fromImage(image);
}

bool RadiometricCellItem::isPictureCached() const
{
    const auto* entity = dynamic_cast<const PixmapWithCacheEntity*>(contentEntity());
    return entity && entity->hasCachedPixmap();
}

// ---- the chief picture and small accessors ----

void RadiometricCellItem::notifyLinkedCells()
{
    ISubject<RadiometricCellItem>::notify();
}

bool RadiometricCellItem::isChief() const
{
    return m_chief;
}

void RadiometricCellItem::setChiefFlags(bool chief)
{
    // Sets the cell's own state alone; when a stored chief flag is read, the cell goes through the
    // page's setChiefCell().
    m_chief = chief;
    m_badge = chief;
    update();
}

bool RadiometricCellItem::isChiefCell() const
{
    return m_chief;
}

bool RadiometricCellItem::badgeShown() const
{
    return m_badge;
}

bool RadiometricCellItem::nodesShown() const
{
    return m_badge;
}

int RadiometricCellItem::pictureType() const
{
    return m_pictureType;
}

void RadiometricCellItem::setPictureType(int type)
{
    m_pictureType = type;
}

int RadiometricCellItem::linkGroupPic() const
{
    return m_linkGroupPic;
}

bool RadiometricCellItem::setLinkGroupPic(int group)
{
    m_linkGroupPic = group;
    // The group is stored in either case; the result just tells whether there is a picture with
    // data.
    return !noAnalysableMaterial();
}

bool RadiometricCellItem::isPaletteVisible() const
{
    // Asks relative to the cell. isVisible() would be false whenever the cell or its page is
    // hidden, and the flag would then be saved as off.
    return m_palette && m_palette->isVisibleTo(this);
}

void RadiometricCellItem::setPaletteVisible(bool visible)
{
    if (m_palette)
        m_palette->setVisible(visible);
}

bool RadiometricCellItem::isCaptionVisible() const
{
    return m_caption && m_caption->isVisibleTo(this);
}

void RadiometricCellItem::setCaptionVisible(bool visible)
{
    if (m_caption)
        m_caption->setVisible(visible);
}

PseudoColorCellItem* RadiometricCellItem::paletteCell() const
{
    return m_palette;
}

RadiometricNameItem* RadiometricCellItem::captionItem() const
{
    return m_caption;
}

int RadiometricCellItem::startedAnalyses()
{
    return s_startedAnalyses.load();
}

int RadiometricCellItem::finishedAnalyses()
{
    return s_finishedAnalyses.load();
}

int RadiometricCellItem::lifeNumber() const
{
    // The counter is raised before use, so real numbers start at 1 and 0 means "no token".
    return m_lifeToken ? m_lifeToken->number : 0;
}

// ---- events ----

void RadiometricCellItem::layoutChildren()
{
    const QRectF r = pictureRect();
    if (m_palette) {
        // The bar stands at the picture's right edge with its height; the caption lies below and
        // spans picture and bar, keeping its own height.
        const QRectF bar(r.topRight(), QSizeF(kPictureCellPalettePixels, r.height()));
        m_palette->setRectInParent(bar, true);
        m_palette->setGeometry(bar);
    }
    if (m_caption) {
        const QRectF line(r.bottomLeft(),
                          QSizeF(r.width() + kPictureCellPalettePixels, m_caption->rectInParent().height()));
        m_caption->setRectInParent(line, true);
        m_caption->setGeometry(line);
        // Made again after the new width is set.
        m_caption->updateText();
    }
    // Rule and marker places are derived from the picture's rectangle, so they have to follow each
    // layout.
    placeRuleItems();
}

QVariant RadiometricCellItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
    if (change == ItemPositionHasChanged) {
        layoutChildren();
    } else if (change == ItemSceneHasChanged) {
        if (scene()) {
            // Makes up for the notice left out while the cell had no scene; the flag then keeps
            // later scene changes quiet.
            if (!m_announced) {
                notifyLinkedCells();
                m_announced = true;
            }
        } else if (!m_materialPath.isEmpty()) {
            // Cancels only a task that has not started; a running one goes on and hands its result
            // in later. cancel() has the last word, because a worker may take the task right after
            // the state was read.
            if (m_pendingTask && m_pendingTask->state() == Quillon::TaskHandle::stateReady && m_pendingTask->cancel()) {
                // Not started: the queued callbacks wait for the next analysis.
                m_pendingTask.reset();
                // Lets the next ensureAnalysed() start again; otherwise the cell would wait for a
                // task that does not run.
                m_analysisStarted = false;
            }
        }
    }
    return ReportCellItem::itemChange(change, value);
}

void RadiometricCellItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (!isDragDistanceReached(event)) {
        QGraphicsItem::mouseMoveEvent(event);
        return;
    }
    // Remembered because the bar may have been hidden before the drag; bar and nodes stay hidden
    // while the drag data is made and the drag is started.
    const bool paletteShown = isPaletteVisible();
    setPaletteVisible(false);
    setNodesVisible(false);
    QMimeData* mime = createDragMimeData();
    // When no drag started, the data still belongs to this function.
    if (!startDrag(event, mime))
        delete mime;
    setNodesVisible(true);
    setPaletteVisible(paletteShown);
}

} // namespace Tarvik
