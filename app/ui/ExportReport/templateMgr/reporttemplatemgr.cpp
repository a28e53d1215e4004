/*
 * Holds the report templates of three kinds in two parallel stores: a model per kind, whose rows
 * the views and menus show, and a hash per kind, which owns the template objects by name. The
 * constructor prepares the folders and queues a read for the files found; a read runs on the
 * delayed-task thread and ends in addLoaded on the main thread, which fills the hash and then
 * appends the row. Inserted rows get a menu action through the model's signals. Saving, importing,
 * renaming and removing touch the disk first and the stores after that has succeeded.
 */
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"

#include "app/ui/ExportReport/document/contentpageitemobj.h"
#include "app/ui/ExportReport/reportCell/reportcellxml.h"
#include "app/ui/ExportReport/template/reporttemplate.h"
#include "app/ui/ExportReport/templateMgr/templatemgrresources.h"
#include "app/ui/ExportReport/templateMgr/templateroles.h"
#include "core/files/filehelpers.h"
#include "core/paths/locationssetting.h"
#include "core/posting/posting.h"
#include "core/settings/basesetting.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QStandardItemModel>

#include <libxml/parser.h>

#include <atomic>
#include <vector>

namespace Tarvik {

namespace {

// Runs from 1 without gaps, because initMenus takes the title at index kind - 1; 0 is free to mean
// no kind in kindOfModel.
constexpr int kKinds[] = {1, 2, 3};
// Atomic because reads run on the delayed-task thread and, for an import, on the thread that asked
// for it.
std::atomic<int> g_templateReads{0};
const QSize kSavedRowSize(56, 94);
const QSize kUnreadableSheet(56, 70);

// The names must match the folders on disk letter for letter, or the migration finds nothing to
// move.
QString oldTemplateFolder(int kind)
{
    const QString base = LocationsSetting::publicDataDir(QCoreApplication::applicationName());
    switch (kind) {
    case 2:
        return base + QStringLiteral("ReportTempaltes_2/");
    case 3:
        return base + QStringLiteral("ReportTempaltes_3/");
    default:
        return base + QStringLiteral("ReportTempaltes/");
    }
}

QString defaultTemplateSubfolderSuffix(int kind)
{
    return kind == 2 ? QStringLiteral("_2") : kind == 3 ? QStringLiteral("_3") : QString();
}

// The ".dat" file's thumbnail: the last "."-part "dat" replaced by "png".
QString thumbnailPathOf(const QString& datPath)
{
    QStringList parts = datPath.split(QLatin1Char('.'));
    // "a.b.dat" becomes "a.b.png"; a path with another ending, "DAT" in capitals included, comes
    // back unchanged.
    if (!parts.isEmpty() && parts.last() == QLatin1String("dat"))
        parts.last() = QStringLiteral("png");
    return parts.join(QLatin1Char('.'));
}

// Whether a template file holds a page: a package with its content entry, or a readable
// ".dat" stream.
bool holdsPage(ReportTemplate* made)
{
    if (made == nullptr || !made->exists())
        return false;
    if (auto* package = dynamic_cast<ReportTemplateV2*>(made))
        return bool(package->package().lastEntryOfKind(ReportTemplatePackage::Content));
    const QFileInfo info(QString::fromStdString(made->filePath()));
    return info.isFile() && info.size() >= 4 && info.size() <= ReportTemplateV1::kMaxFileBytes;
}

// Whether the template's page can be read as far as that is possible off the GUI thread: a
// ".dat" stream of a readable size, or a package whose content entry reads within its cap and
// parses (no document type, no entities) to a page. Only the page itself, on the GUI thread,
// says whether it takes the rows.
bool pageParses(ReportTemplate* made)
{
    if (!holdsPage(made))
        return false;
    auto* package = dynamic_cast<ReportTemplateV2*>(made);
    // A ".dat" file has been judged by its size alone at this point; its content is first read in
    // pageReads.
    if (package == nullptr)
        return true;
    const auto content = package->package().lastEntryOfKind(ReportTemplatePackage::Content);
    std::vector<char> bytes;
    if (!content || !package->package().readEntry(content->id, bytes) || bytes.empty() ||
        bytes.size() > std::size_t(ReportTemplatePackage::kContentCap))
        return false;
    // The document owns its root node, so it has to live until the name has been compared; the
    // deleter frees it on every return.
    std::unique_ptr<xmlDoc, XmlDocDeleter> doc(
        parseReportXml(QByteArray(bytes.data(), int(bytes.size())), ReportTemplatePackage::kContentCap));
    const xmlNodePtr root = doc ? xmlDocGetRootElement(doc.get()) : nullptr;
    return root != nullptr && root->type == XML_ELEMENT_NODE && xmlStrcmp(root->name, BAD_CAST "Page") == 0;
}

// The whole page read aside, on the GUI thread.
bool pageReads(ReportTemplate* made)
{
    if (made == nullptr)
        return false;
    // A page of its own takes the content, so a failed read leaves no half-filled page in the
    // report. endRead follows beginRead whether or not the read worked.
    ContentPageItemObj aside;
    made->beginRead();
    const bool read = made->readContentPage(&aside);
    made->endRead();
    return read;
}

QIcon iconOf(const QImage& thumbnail)
{
    // QPixmap belongs to the GUI thread, which is why the loads carry a QImage and the conversion
    // waits until the row is made.
    return thumbnail.isNull() ? QIcon() : QIcon(QPixmap::fromImage(thumbnail));
}

// The tile of a template that cannot be read: a grey sheet struck through in red, so it is
// never taken for a blank page.
QIcon unreadableIcon()
{
    QPixmap sheet(kUnreadableSheet);
    sheet.fill(QColor(72, 76, 84));
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor red(232, 72, 72);
    painter.setPen(QPen(red, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(sheet.rect()).adjusted(1, 1, -1, -1));
    // On the 56 x 70 sheet the circle fills (14, 21) to (42, 49). The bar runs from (20, 27) to
    // (36, 43): starting 6 pixels in from the square's corners keeps its ends within the circle.
    const QRectF sign(sheet.width() / 2.0 - 14, sheet.height() / 2.0 - 14, 28, 28);
    painter.setPen(QPen(red, 3));
    painter.drawEllipse(sign);
    painter.drawLine(sign.topLeft() + QPointF(6, 6), sign.bottomRight() - QPointF(6, 6));
    painter.end();
    return QIcon(sheet);
}

} // namespace

// What one read hands from the delayed-task thread to the main thread. It owns the template until
// addLoaded releases it into the hash; if that does not happen, the template is freed with it.
struct ReportTemplateMgr::Loaded
{
    std::unique_ptr<ReportTemplate> made;
    QImage thumbnail;
    QString name;
    int version = 11;
    int kind = 1;
    bool readable = false;
};

ReportTemplateMgr::ReportTemplateMgr(QObject* parent)
    : QObject(parent), m_alive(std::make_shared<std::atomic<bool>>(true))
{
    ensureTemplateMgrResources();
    // Before the defaults are installed: installing creates the new folders, and a rename onto an
    // existing folder fails, so in the other order the old templates would stay behind.
    migrateOldTemplateFolders();
    installDefaultTemplates();
    buildCoverModel();
    // The loads parse the packages' XML on the delayed-task thread: the parser's globals are set
    // up here, on this thread, before any of them runs (setting them up is not thread-safe).
    xmlInitParser();
    postLoads();
    m_current = AccessibilitySetting().reportTemplate();
    // The models exist since postLoads. Their rows arrive on the main thread, which is busy here,
    // so no row slips in before the signals and menus are ready.
    initConnections();
    initMenus();
}

ReportTemplateMgr::~ReportTemplateMgr()
{
    // Done first, so that reads still queued stop at their check instead of holding up the shared
    // thread.
    m_alive->store(false);
    saveTemplateSelection();
    // The submenus have no parent and the main menu does not own them. Their action groups are
    // children of the submenus and the actions children of the groups, so deleting a submenu frees
    // all of these; clearing the group map just drops dead pointers.
    for (QMenu* menu : qAsConst(m_subMenus))
        delete menu;
    m_subMenus.clear();
    m_actionGroups.clear();
    delete m_templateMenu;
    m_templateMenu = nullptr;
    // The models go with the manager; their rows must not reach the menus any more.
    for (QStandardItemModel* model : qAsConst(m_templateModels))
        disconnect(model, nullptr, this, nullptr);
    for (auto& templates : m_templates)
        qDeleteAll(templates);
    m_templates.clear();
}

QString ReportTemplateMgr::templateFolder(int nPicNumType)
{
    return LocationsSetting::reportTemplatesDir(nPicNumType);
}

QString ReportTemplateMgr::defaultTemplateFolder(int nPicNumType)
{
    const QString edition = BrandkitSpace::Brandkit::isNeutral() ? QStringLiteral("Neutral") : QStringLiteral("Standard");
    // For kind 2 in the neutral edition this gives "DefaultReportTemplate/Neutral_2/" under the
    // application's folder; kind 1 has no suffix.
    return LocationsSetting::applicationDirWithSeparator() + QStringLiteral("DefaultReportTemplate/") + edition +
           defaultTemplateSubfolderSuffix(nPicNumType) + QLatin1Char('/');
}

void ReportTemplateMgr::migrateOldTemplateFolders()
{
    for (int kind : kKinds) {
        const QString old = oldTemplateFolder(kind);
        if (QFileInfo(old).isDir())
            QDir().rename(old, templateFolder(kind)); // fails when the new folder exists
    }
}

void ReportTemplateMgr::installDefaultTemplates()
{
    for (int kind : kKinds) {
        const QString target = templateFolder(kind);
        // Made even if there are no defaults to copy, because an import later refuses a kind whose
        // folder is missing.
        if (!QFileInfo(target).isDir())
            QDir().mkpath(target);
        const QString source = defaultTemplateFolder(kind);
        const QDir sourceDir(source);
        if (!sourceDir.exists()) {
            qWarning() << "DefaultReportTemplate folder dose not exist!!";
            continue;
        }
        const QStringList entries = sourceDir.entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden);
        if (entries.isEmpty()) {
            qWarning() << "DefaultReportTemplate folder is empty!";
            continue;
        }
        for (const QString& entry : entries)
            copyFileTo(source + entry, target + entry, true);
    }
}

void ReportTemplateMgr::buildCoverModel()
{
    m_coverModel = new QStandardItemModel(this);
    const QString defaultIcon = BrandkitSpace::Brandkit::isNeutral() ? QStringLiteral(":/Editor/Default/Images/Default/neutralCoverDefault.png")
                                                      : QStringLiteral(":/Editor/Default/Images/Default/coverDefault.png");
    const std::pair<QString, QString> rows[] = {
        {tr("Default"), defaultIcon},
        {tr("None"), QStringLiteral(":/Editor/Default/Images/Default/coverNone.png")},
    };
    for (const auto& row : rows) {
        auto* item = new QStandardItem(QIcon(row.second), row.first);
        item->setToolTip(row.first);
        item->setData(row.first, TemplateNameRole);
        // Type 5 keeps covers apart from the content kinds 1 to 3. The cover model is not among
        // m_templateModels, so its rows get no menu action and no template object.
        item->setData(5, TemplateTypeRole);
        item->setEditable(false);
        item->setSizeHint(kSavedRowSize);
        m_coverModel->appendRow(item);
    }
}

void ReportTemplateMgr::postLoads()
{
    QPointer<ReportTemplateMgr> self(this);
    // Each task holds its own share of the flag, so it can be asked after the manager is gone. The
    // QPointer cannot serve for that off the main thread: the manager could be deleted between the
    // test and the use.
    const std::shared_ptr<std::atomic<bool>> alive = m_alive;
    for (int kind : kKinds) {
        m_templateModels.insert(kind, new QStandardItemModel(this));
        m_templates[kind];
        const QString folder = templateFolder(kind);
        const QStringList entries = QDir(folder).entryList();
        for (const QString& entry : entries) {
            // The ".png" files are thumbnails of ".dat" templates, not templates themselves. Other
            // folders in the list are dropped in readTemplate, which takes files only.
            if (entry == QLatin1String(".") || entry == QLatin1String("..") ||
                entry.endsWith(QLatin1String("png"), Qt::CaseInsensitive))
                continue;
            const QString path = folder + entry;
            // The delayed-task thread is shared (report writing, logos, freed materials): the loads
            // of a manager that has gone read nothing, so that a new manager's loads, queued
            // behind them, are not kept waiting for files nobody will show.
            postDelayedTask([self, alive, path, kind] {
                if (!alive->load())
                    return;
                if (std::shared_ptr<Loaded> loaded = readTemplate(path, kind))
                    postLoaded(self, std::move(loaded));
            });
        }
    }
}

std::shared_ptr<ReportTemplateMgr::Loaded> ReportTemplateMgr::readTemplate(const QString& path, int nPicNumType)
{
    // Templates are files; a FIFO, device or socket of that name is never opened.
    if (!QFileInfo(path).isFile())
        return nullptr;
    g_templateReads.fetch_add(1);
    std::unique_ptr<ReportTemplate> made(ReportTemplate::createBySuffix(path.toStdString()));
    if (!made)
        return nullptr;
    auto loaded = std::make_shared<Loaded>();
    loaded->version = made->version();
    std::vector<char> bytes;
    // A missing or damaged thumbnail does not reject the template; its row just has no icon.
    if (made->readThumbnail(bytes) && !bytes.empty())
        loaded->thumbnail = decodeBoundedImage(QByteArray(bytes.data(), int(bytes.size())), "PNG");
    loaded->name = QString::fromStdString(made->name());
    loaded->kind = nPicNumType;
    loaded->readable = pageParses(made.get());
    loaded->made = std::move(made);
    return loaded;
}

int ReportTemplateMgr::Testing::reads()
{
    return g_templateReads.load();
}

// The result is shared rather than moved into the function, since a copyable function cannot hold
// the unique_ptr inside Loaded. The QPointer is tested on the main thread, where the manager
// lives, so the manager cannot go between the test and the call.
void ReportTemplateMgr::postLoaded(QPointer<ReportTemplateMgr> self, std::shared_ptr<Loaded> loaded)
{
    // When the manager has gone the step only frees the template (with the last copy of the
    // function, wherever that is destroyed).
    execOnMain([self, loaded] {
        if (self)
            self->addLoaded(*loaded);
    });
}

void ReportTemplateMgr::addLoaded(Loaded& loaded)
{
    QStandardItemModel* model = templateModel(loaded.kind);
    if (model == nullptr)
        return;
    auto* item = new QStandardItem(iconOf(loaded.thumbnail), loaded.name);
    // Templates of version 10 can be neither edited, renamed nor removed, and show a translated
    // text: "Electricity" stays in TemplateNameRole as the key to the hash while the row shows its
    // translation.
    if (loaded.version == 10) {
        item->setEditable(false);
        item->setText(templateTypeNames(loaded.name));
    }
    item->setData(loaded.name, TemplateNameRole);
    item->setData(loaded.kind, TemplateTypeRole);
    // After the text is final, because the tool tip quotes it.
    if (!loaded.readable)
        markUnreadable(item);
    QHash<QString, ReportTemplate*>& templates = m_templates[loaded.kind];
    // The hash keeps one template per name; an earlier one is freed before insert overwrites its
    // pointer.
    delete templates.value(loaded.name, nullptr);
    templates.insert(loaded.name, loaded.made.release());
    // Last, since appendRow emits rowsInserted at once: the menu action is made inside the call,
    // and a listener can already find the template.
    model->appendRow(item);
}

void ReportTemplateMgr::markUnreadable(QStandardItem* item)
{
    if (item == nullptr || item->data(TemplateUnreadableRole).toBool())
        return;
    item->setData(true, TemplateUnreadableRole);
    item->setIcon(unreadableIcon());
    item->setToolTip(tr("TemplateUnreadableTip").arg(item->text()));
}

bool ReportTemplateMgr::readsPage(const QString& name, int nPicNumType)
{
    ReportTemplate* found = findTemplate(name, nPicNumType);
    // Reads the page now, although the load has already tested it: a page can parse and still not
    // take its rows. On failure the rows of that name are marked, so the views show it from then
    // on. A name that is not loaded gives false and marks nothing.
    const bool read = pageReads(found);
    if (!read && found != nullptr)
        if (QStandardItemModel* model = templateModel(nPicNumType))
            for (int row = 0; row < model->rowCount(); ++row)
                if (QStandardItem* item = model->item(row, 0); item && item->data(TemplateNameRole).toString() == name)
                    markUnreadable(item);
    return read;
}

QStandardItemModel* ReportTemplateMgr::templateModel(int nPicNumType) const
{
    return m_templateModels.value(nPicNumType, nullptr);
}

QMenu* ReportTemplateMgr::templateSubMenu(int nPicNumType) const
{
    return m_subMenus.value(nPicNumType, nullptr);
}

ReportTemplate* ReportTemplateMgr::findTemplate(const QString& name, int nPicNumType) const
{
    // The pointer stays the manager's and dies when the template is removed or replaced, so
    // callers should look it up again rather than keep it.
    if (name.isEmpty())
        return nullptr;
    return m_templates.value(nPicNumType).value(name, nullptr);
}

ReportTemplate* ReportTemplateMgr::currentSingleTemplate() const
{
    return findTemplate(m_current.contentTemplates.value(1), 1);
}

QString ReportTemplateMgr::defaultTemplateName(int nPicNumType)
{
    switch (nPicNumType) {
    case 1:
        return QStringLiteral("DoubleRadioAndCommon");
    case 2:
        return QStringLiteral("DoubleRadiometric");
    case 3:
        return QStringLiteral("Electricity");
    default:
        return QString();
    }
}

QMap<int, ReportTemplate*> ReportTemplateMgr::defaultTemplates() const
{
    QMap<int, ReportTemplate*> found;
    // A kind whose default has not loaded yet, or is gone, is left out, so the map can be empty
    // shortly after the start.
    for (int kind : kKinds)
        if (ReportTemplate* shipped = findTemplate(defaultTemplateName(kind), kind))
            found.insert(kind, shipped);
    return found;
}

void ReportTemplateMgr::setCurrentTemplateInfo(const ReportTemplateInfo& info)
{
    // Changes memory alone; the settings follow with saveTemplateSelection, which the destructor
    // also calls.
    m_current = info;
}

void ReportTemplateMgr::saveTemplateSelection()
{
    AccessibilitySetting().setReportTemplate(m_current);
}

QString ReportTemplateMgr::templateTypeNames(const QString& name)
{
    // The macro marks the texts for translation and leaves them as they are; the lookup happens at
    // the call, in the language then loaded.
    static const std::pair<const char*, const char*> names[] = {
        {"DoubleRadioAndCommon", QT_TRANSLATE_NOOP("ReportTemplateMgr", "DoubleHeatMapDoubleVUtrCbjiW")},
        {"DoubleRadiometric", QT_TRANSLATE_NOOP("ReportTemplateMgr", "DoubleHeatMapEEbuMMxPb")},
        {"Electricity", QT_TRANSLATE_NOOP("ReportTemplateMgr", "ElectricPowerRKyMpUJjlJ")},
        {"LargeCommon", QT_TRANSLATE_NOOP("ReportTemplateMgr", "LargePicturecommonIUkaEqJeLq")},
        {"LargeRadiometric", QT_TRANSLATE_NOOP("ReportTemplateMgr", "BigPictureheatMapDVMLyFiJjg")},
        {"WithBackground", QT_TRANSLATE_NOOP("ReportTemplateMgr", "SingleHeatMapDualVisVcKWbWoM")},
        {"TemperatureDiff", QT_TRANSLATE_NOOP("ReportTemplateMgr", "TemperatureDifference")},
        {"Default", QT_TRANSLATE_NOOP("ReportTemplateMgr", "Default")},
        {"None", QT_TRANSLATE_NOOP("ReportTemplateMgr", "None")},
    };
    for (const auto& entry : names)
        if (name == QLatin1String(entry.first))
            return QCoreApplication::translate("ReportTemplateMgr", entry.second);
    return name;
}

bool ReportTemplateMgr::isValidTemplateName(const QString& name)
{
    // One to 64 characters from the set, matched to the very end: \z, unlike $, refuses a trailing
    // line break. Neither slash nor backslash is in the set, so a name cannot add a folder to the
    // path built from it.
    static const QRegularExpression valid(
        QStringLiteral("\\A[A-Za-z0-9\\x{4e00}-\\x{9fa5}.()!%{}#@$\\-_^~ ]{1,64}\\z"));
    return valid.match(name).hasMatch();
}

bool ReportTemplateMgr::isNameTaken(const QString& name, int nPicNumType) const
{
    if (QStandardItemModel* model = templateModel(nPicNumType))
        for (int row = 0; row < model->rowCount(); ++row)
            if (QStandardItem* item = model->item(row, 0); item && item->data(TemplateNameRole).toString() == name)
                return true;
    if (m_templates.value(nPicNumType).contains(name))
        return true;
    // The files are asked too, because a load may still be queued or have given no row. isSymLink
    // catches links whose target is gone, for which exists() is false.
    const QString folder = templateFolder(nPicNumType);
    const QFileInfo art(folder + name + QStringLiteral(".art"));
    const QFileInfo dat(folder + name + QStringLiteral(".dat"));
    return art.exists() || art.isSymLink() || dat.exists() || dat.isSymLink();
}

bool ReportTemplateMgr::saveAsTemplate(const QString& name, QGraphicsWidget* page, int nPicNumType)
{
    auto* content = qobject_cast<ContentPageItemObj*>(page);
    QStandardItemModel* model = templateModel(nPicNumType);
    if (content == nullptr || model == nullptr || !isValidTemplateName(name) || isNameTaken(name, nPicNumType))
        return false;
    const QString path = templateFolder(nPicNumType) + name + QStringLiteral(".art");
    std::unique_ptr<ReportTemplate> made(ReportTemplate::createBySuffix(path.toStdString()));
    if (!made || !made->save(content, path.toStdString()))
        return false;
    // The object stays in the hash for later reads, so it needs the path of the file just written.
    made->setFilePath(path.toStdString());
    std::vector<char> bytes;
    QImage thumbnail;
    if (made->readThumbnail(bytes) && !bytes.empty())
        thumbnail = decodeBoundedImage(QByteArray(bytes.data(), int(bytes.size())), "PNG");
    QHash<QString, ReportTemplate*>& templates = m_templates[nPicNumType];
    delete templates.value(name, nullptr);
    templates.insert(name, made.release());
    auto* item = new QStandardItem(iconOf(thumbnail), name);
    item->setSizeHint(kSavedRowSize);
    item->setData(name, TemplateNameRole);
    item->setData(nPicNumType, TemplateTypeRole);
    item->setEditable(true);
    model->appendRow(item);
    return true;
}

bool ReportTemplateMgr::exportTemplate(const QString& path, QGraphicsWidget* page)
{
    auto* content = qobject_cast<ContentPageItemObj*>(page);
    if (path.isEmpty() || content == nullptr)
        return false;
    // No removal first: the template writes beside the target and replaces it only when the
    // whole package was written, so a failed write leaves the old file.
    std::unique_ptr<ReportTemplate> made(ReportTemplate::createBySuffix(path.toStdString()));
    return made && made->save(content, path.toStdString());
}

bool ReportTemplateMgr::copyTemplateIntoFolder(const QString& path, int nPicNumType, QStringList& copied) const
{
    // The list of copied files has the template first and is filled even when the result is false:
    // importTemplate reads the first entry and, on failure, deletes them all.
    const QString folder = templateFolder(nPicNumType);
    const QFileInfo source(path);
    if (!QFileInfo(folder).isDir() || !source.isFile())
        return false;
    const QString target = folder + source.fileName();
    const QString suffix = source.suffix();
    if (suffix == QLatin1String("art")) {
        if (!copyFileTo(path, target, false))
            return false;
        copied << target;
        return true;
    }
    if (suffix != QLatin1String("dat"))
        return false;
    const QFileInfo thumbnail(thumbnailPathOf(path));
    if (!thumbnail.isFile())
        return false;
    const QString thumbnailTarget = folder + thumbnail.fileName();
    // The thumbnail's place is checked before anything is copied, so a clash there does not leave
    // half a pair.
    if (QFileInfo::exists(thumbnailTarget) || !copyFileTo(path, target, false))
        return false;
    // Listed before the second copy, so that the caller can remove it if that fails.
    copied << target;
    if (!copyFileTo(thumbnail.filePath(), thumbnailTarget, false))
        return false;
    copied << thumbnailTarget;
    return true;
}

bool ReportTemplateMgr::importTemplate(const QString& path, int nPicNumType, bool* unreadable)
{
    if (unreadable)
        *unreadable = false;
    if (path.isEmpty() || templateModel(nPicNumType) == nullptr)
        return false;
    const QString name = QString::fromStdString(ReportTemplate::nameOf(ReportTemplate::slashed(path.toStdString())));
    if (isNameTaken(name, nPicNumType))
        return false;
    QStringList copied;
    bool imported = copyTemplateIntoFolder(path, nPicNumType, copied);
    std::shared_ptr<Loaded> loaded;
    if (imported) {
        // The page is read whole before the template is taken: a template whose page is too
        // big, damaged, too deep or declares entities would only fail at the next page made.
        loaded = readTemplate(copied.first(), nPicNumType);
        // The light test from readTemplate comes first and saves the full read for files it has
        // refused. The full read builds a page, so imports have to run on the GUI thread.
        imported = loaded && loaded->readable && pageReads(loaded->made.get());
        // Set when the copy worked and the page did not; a failed copy leaves it false.
        if (!imported && unreadable)
            *unreadable = true;
    }
    if (!imported) {
        // A copy that is no template would load again at every start.
        for (const QString& file : qAsConst(copied))
            QFile::remove(file);
        return false;
    }
    postLoaded(this, std::move(loaded));
    return true;
}

bool ReportTemplateMgr::removeTemplate(const QModelIndex& index, int nPicNumType)
{
    QStandardItemModel* model = templateModel(nPicNumType);
    if (!index.isValid() || model == nullptr || index.model() != model)
        return false;
    QStandardItem* item = model->itemFromIndex(index);
    if (item == nullptr)
        return false;
    const QString name = item->data(TemplateNameRole).toString();
    QHash<QString, ReportTemplate*>& templates = m_templates[nPicNumType];
    ReportTemplate* found = templates.value(name, nullptr);
    if (found == nullptr || found->version() == 10)
        return false;
    QMenu* menu = templateSubMenu(nPicNumType);
    if (menu == nullptr)
        return false;
    // The file goes first: if it cannot be deleted, row, hash and menu still agree with the disk.
    if (!found->remove())
        return false;
    delete found;
    // Taken out before the row: removeRow calls onContentModelItemChanged, which frees what it
    // finds in the hash and would free this template a second time.
    templates.remove(name);
    const QString text = item->text();
    // The action is found by its data, which makeAction set to the row's text. actions() returns a
    // copy of the list, so taking one out does not disturb the loop.
    for (QAction* action : menu->actions())
        if (action->data().toString() == text) {
            menu->removeAction(action);
            delete action;
            break;
        }
    model->removeRow(index.row());
    return true;
}

bool ReportTemplateMgr::renameTemplate(const QString& oldName, const QString& newName, int nPicNumType)
{
    QHash<QString, ReportTemplate*>& templates = m_templates[nPicNumType];
    ReportTemplate* found = templates.value(oldName, nullptr);
    if (found == nullptr || found->version() == 10 || oldName == newName || !isValidTemplateName(newName) ||
        isNameTaken(newName, nPicNumType))
        return false;
    if (!found->rename(oldName.toStdString(), newName.toStdString(), nPicNumType))
        return false;
    // The same object moves to the new key, so pointers to it stay valid. The row itself is not
    // changed here: its text and TemplateNameRole are the caller's part.
    templates.remove(oldName);
    templates.insert(newName, found);
    if (QMenu* menu = templateSubMenu(nPicNumType))
        for (QAction* action : menu->actions())
            if (action->data().toString() == oldName) {
                action->setText(newName);
                action->setData(newName);
                action->setToolTip(newName);
                break;
            }
    return true;
}

void ReportTemplateMgr::initConnections()
{
    for (QStandardItemModel* model : qAsConst(m_templateModels)) {
        // The signal before the removal is used because the slot still needs the item's name and
        // text.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ReportTemplateMgr::onContentModelItemChanged);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ReportTemplateMgr::onTemplateItemInserted);
    }
}

void ReportTemplateMgr::initMenus()
{
    m_templateMenu = new BrixControl::CCheckMenu;
    m_templateMenu->setObjectName(QStringLiteral("SwitchTemplate"));
    m_templateMenu->setTitle(tr("ReplaceTheTemplateSaRgKRqzxR"));
    const QString titles[] = {tr("Single heat map"), tr("Two heat maps form a group"), tr("Three heat maps are a group")};
    for (int kind : kKinds) {
        auto* sub = new BrixControl::CCheckMenu;
        sub->setObjectName(QStringLiteral("SwitchTemplateSub%1").arg(kind));
        sub->setTitle(titles[kind - 1]);
        sub->menuAction()->setData(1);
        auto* group = new QActionGroup(sub);
        group->setExclusive(true);
        m_subMenus.insert(kind, sub);
        m_actionGroups.insert(kind, group);
        if (QStandardItemModel* model = templateModel(kind))
            for (int row = 0; row < model->rowCount(); ++row)
                makeAction(kind, model->item(row, 0));
        m_templateMenu->addMenu(sub);
    }
    // The signal passes just the action, so each kind has a slot of its own that adds the number.
    connect(m_actionGroups.value(1), &QActionGroup::triggered, this, &ReportTemplateMgr::onTemplateActionOneTriggered);
    connect(m_actionGroups.value(2), &QActionGroup::triggered, this, &ReportTemplateMgr::onTemplateActionTwoTriggered);
    connect(m_actionGroups.value(3), &QActionGroup::triggered, this, &ReportTemplateMgr::onTemplateActionThreeTriggered);
}

QAction* ReportTemplateMgr::makeAction(int nPicNumType, QStandardItem* item)
{
    QMenu* menu = templateSubMenu(nPicNumType);
    QActionGroup* group = m_actionGroups.value(nPicNumType, nullptr);
    if (item == nullptr || menu == nullptr || group == nullptr)
        return nullptr;
    const QString text = item->data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return nullptr;
    // The group is the parent, so taking an action out of the menu does not free it; the removals
    // delete it as well.
    auto* action = new QAction(item->icon(), text, group);
    action->setToolTip(text);
    action->setData(text);
    action->setCheckable(true);
    menu->addAction(action);
    return action;
}

int ReportTemplateMgr::kindOfModel(const QObject* model) const
{
    for (auto it = m_templateModels.cbegin(); it != m_templateModels.cend(); ++it)
        if (it.value() == model)
            return it.key();
    return 0;
}

void ReportTemplateMgr::onTemplateItemInserted(const QModelIndex& parent, int first, int)
{
    // sender() is null outside a signal call, and the slot then does nothing. It deals with the
    // row at first, which fits rows being appended one at a time.
    const int kind = kindOfModel(sender());
    if (kind == 0 || parent.isValid())
        return;
    makeAction(kind, templateModel(kind)->item(first, 0));
}

void ReportTemplateMgr::onContentModelItemChanged(const QModelIndex& parent, int first, int)
{
    const int kind = kindOfModel(sender());
    if (kind == 0 || parent.isValid())
        return;
    QStandardItem* item = templateModel(kind)->item(first, 0);
    if (item == nullptr)
        return;
    const QString name = item->data(TemplateNameRole).toString();
    QHash<QString, ReportTemplate*>& templates = m_templates[kind];
    // Nothing to free: the import tile, or a row whose template removeTemplate has already taken
    // out.
    if (!templates.contains(name))
        return;
    // Frees the object and leaves the file on disk; removeTemplate is the way to delete both.
    delete templates.take(name);
    if (QMenu* menu = templateSubMenu(kind)) {
        const QString text = item->text();
        for (QAction* action : menu->actions())
            if (action->data().toString() == text) {
                menu->removeAction(action);
                delete action;
            }
    }
}

void ReportTemplateMgr::onTemplateActionOneTriggered(QAction* pAction)
{
    if (pAction)
        selectTemplateByText(pAction->data().toString(), 1);
}

void ReportTemplateMgr::onTemplateActionTwoTriggered(QAction* pAction)
{
    if (pAction)
        selectTemplateByText(pAction->data().toString(), 2);
}

void ReportTemplateMgr::onTemplateActionThreeTriggered(QAction* pAction)
{
    if (pAction)
        selectTemplateByText(pAction->data().toString(), 3);
}

void ReportTemplateMgr::selectTemplateByText(const QString& text, int nPicNumType)
{
    QStandardItemModel* model = templateModel(nPicNumType);
    if (model == nullptr)
        return;
    // The text is matched against the rows at the moment of the click; the first match is taken,
    // and none means no signal.
    const QList<QStandardItem*> found = model->findItems(text, Qt::MatchExactly, 0);
    if (!found.isEmpty())
        emitTemplateSelected(found.first(), nPicNumType);
}

void ReportTemplateMgr::emitTemplateSelected(QStandardItem* item, int nPicNumType)
{
    emit signalReportTemplateSelected(item, nPicNumType);
}

} // namespace Tarvik
