// The report editor's template dialogs over templates written for the gallery (user templates
// and shipped ones, each with a page-like thumbnail of its own): the compact template chooser
// and the save-as-template dialog, the template chooser and its cover and content dialogs.
#include "app/ui/ExportReport/template/reporttemplatepackage.h"
#include "app/ui/ExportReport/templateMgr/choosecontenttemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/choosetemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/mainexechoosetemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/ExportReport/templateMgr/saveastemplatedialog.h"
#include "app/ui/ExportReport/templateMgr/singletemplatewidget.h"
#include "app/ui/ExportReport/templateMgr/templatepreview.h"
#include "core/app/tserver.h"
#include "core/paths/locationssetting.h"
#include "core/posting/taskprocessers.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "tests/fixtures/posted_waits.h"
#include "tests/screens/gallery.h"
#include "tests/screens/reporttemplatefile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QItemSelectionModel>
#include <QListView>
#include <QPainter>
#include <QStandardItemModel>

#include <vector>

using namespace Tarvik;

namespace {

// A page picture: a header band, a picture block and table lines, coloured by the seed.
QImage pagePicture(int seed)
{
    QImage image(120, 168, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Stepping the hue by 67 keeps neighbouring seeds apart: seed 1 gives 67, seed 2 gives 134,
    // and seed 6 wraps from 402 to 42.
    const QColor accent = QColor::fromHsv((seed * 67) % 360, 170, 200);
    painter.fillRect(QRect(8, 8, 104, 14), accent);
    // The gradient is laid out in image coordinates, not per rectangle, so two picture blocks show
    // the left and right parts of one gradient instead of repeating it.
    QLinearGradient heat(QPointF(10, 30), QPointF(110, 90));
    heat.setColorAt(0, QColor(30, 20, 120));
    heat.setColorAt(0.5, QColor(220, 60, 40));
    heat.setColorAt(1, QColor(250, 230, 90));
    // An even seed gives one block 100 wide. An odd seed gives two of 100 / 2 - 2 = 48, at x 10
    // and 62, so both layouts end at the same right edge.
    const int pictures = 1 + seed % 2;
    const int width = 100 / pictures - (pictures - 1) * 2;
    for (int i = 0; i < pictures; ++i)
        painter.fillRect(QRect(10 + i * (width + 4), 30, width, 58), heat);
    painter.setPen(QColor(200, 204, 212));
    // Five to seven lines; the seventh is at y = 160, still inside the 168 pixel height.
    for (int row = 0; row < 5 + seed % 3; ++row)
        painter.drawLine(10, 100 + row * 10, 110, 100 + row * 10);
    return image;
}

} // namespace

namespace Screens {

// Writes a minimal template package: a bare page as content, a thumbnail drawn from the seed and,
// for a shipped template only, a system entry. Returns false as soon as the package cannot be
// opened or a part cannot be added.
bool writeReportTemplate(const QString& path, int seed, bool builtIn)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    ReportTemplatePackage package;
    package.setPath(path.toStdString());
    if (!package.openWriter())
        return false;
    QByteArray png;
    // The buffer writes straight into png, which is declared first and so outlives it.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    pagePicture(seed).save(&buffer, "PNG");
    const std::vector<char> content{'<', 'P', 'a', 'g', 'e', '/', '>'};
    const std::vector<char> thumbnail(png.constBegin(), png.constEnd());
    // An empty id from addEntry counts as failure. The && stops at the first one, so the thumbnail
    // is not tried after the content has failed.
    bool written = !package.addEntry(content, content.size(), ReportTemplatePackage::Content).id.empty() &&
                   !package.addEntry(thumbnail, thumbnail.size(), ReportTemplatePackage::Thumbnail).id.empty();
    if (builtIn) {
        const std::vector<char> system{'<', 's', '/', '>'};
        written = written && !package.addEntry(system, system.size(), ReportTemplatePackage::System).id.empty();
    }
    // The manifest comes after the last entry and closing comes last; the file counts as written
    // only if both succeed.
    return written && package.writeManifest() && package.closeWriter();
}

} // namespace Screens

namespace {

// A manager over a data folder of the state's own: shipped templates of the three kinds and
// a few user templates of kind 1. Its rows have arrived when it is returned.
ReportTemplateMgr* galleryManager(Screens::GalleryContext& context, const QString& state, QObject* parent,
                                  bool withUnreadable = false)
{
    // The templates load on the delayed-task thread, as in the program.
    if (!DelayedProcesser::exists())
        if (auto* server = qobject_cast<TServer*>(QCoreApplication::instance())) {
            // Reached only when no processer exists yet, so later states reuse the threads of the
            // first one. If the application object is not a TServer, the cast gives null and
            // nothing is started.
            server->startContextThreads();
            server->createProcessers();
        }
    // The data folder is a process-wide setting. It is remembered here and put back before
    // returning, so that screens built later do not inherit this state's folder.
    const QString previous = LocationsSetting::publicUsersDir();
    // The state name is part of the folder name, which keeps the templates of one screen out of
    // another's list. Two screens with the same state name would share their files.
    LocationsSetting::setPublicUsersDir(context.homePath() + QStringLiteral("templates-") + state);
    const struct {
        int kind;
        const char* name;
        bool builtIn;
    } files[] = {
        {1, "LargeCommon", true},   {1, "WithBackground", true}, {1, "TemperatureDiff", true},
        {1, "Switch cabinet", false}, {1, "Roof survey", false}, {2, "DoubleRadiometric", true},
        {2, "Before and after", false}, {3, "Electricity", true},
    };
    // The eight files get seeds 1 to 8, each with a different accent hue, so the tiles can be told
    // apart.
    int seed = 1;
    for (const auto& file : files)
        Screens::writeReportTemplate(LocationsSetting::reportTemplatesDir(file.kind) + QLatin1String(file.name) + QStringLiteral(".art"),
                      seed++, file.builtIn);
    if (withUnreadable) {
        // A template whose page declares an entity: it cannot be read, and its tile says so.
        ReportTemplatePackage package;
        package.setPath((LocationsSetting::reportTemplatesDir(1) + QStringLiteral("Damaged survey.art")).toStdString());
        // The package around this text is complete, with content entry and manifest, so the fault
        // lies in the page itself. It has no thumbnail entry.
        const QByteArray text = "<!DOCTYPE Page [<!ENTITY a \"a\">]><Page>&a;</Page>";
        const std::vector<char> content(text.constBegin(), text.constEnd());
        if (package.openWriter()) {
            package.addEntry(content, content.size(), ReportTemplatePackage::Content);
            package.writeManifest();
            package.closeWriter();
        }
    }
    // Created only after the folder is set and the files are written, so that its listing finds
    // them whenever it starts.
    auto* manager = new ReportTemplateMgr(parent);
    // The current info is read, changed and set again, so the fields not named here keep the
    // manager's values. The two names match files written above, without their extension.
    ReportTemplateInfo info = manager->currentTemplateInfo();
    info.contentTemplates = {{1, QStringLiteral("Switch cabinet")}, {2, QStringLiteral("DoubleRadiometric")}};
    manager->setCurrentTemplateInfo(info);
    // Kind 1 has five files in the table above, and the damaged one makes six. These counts and
    // the 2 and 1 below belong to that table: after a change there, the wait could end too early
    // or run into its time limit.
    const int kindOne = withUnreadable ? 6 : 5;
    Screens::setUpStep(PostedWaits::waitFor([manager, kindOne] { return manager->templateModel(1)->rowCount() >= kindOne &&
                                            manager->templateModel(2)->rowCount() >= 2 &&
                                            manager->templateModel(3)->rowCount() >= 1; },
                         10000), QStringLiteral("the templates of the three kinds listed"));
    // Restored after the wait, so the folder stays in force while the templates are still being
    // listed.
    LocationsSetting::setPublicUsersDir(previous);
    return manager;
}

// The manager is made a child of the dialog and goes with it. The content-only switch is set
// before the dialog receives its manager.
QWidget* compactChooser(Screens::GalleryContext& context, const QString& state, bool contentOnly)
{
    auto* dialog = new MainExeChooseTemplateDialog;
    if (contentOnly)
        dialog->showContentTemplatesOnly();
    dialog->setTemplateMgr(galleryManager(context, state, dialog));
    return dialog;
}

QWidget* saveAs(Screens::GalleryContext& context, const QString& state, SaveAsTemplateDialog::Mode mode)
{
    auto* dialog = new SaveAsTemplateDialog(mode);
    ReportTemplateMgr* manager = galleryManager(context, state, dialog);
    dialog->setTemplateMgr(manager);
    dialog->setQuantityHint({0, 1});
    // Save mode fills in what the user would provide, a picture and a name; the other mode selects
    // an existing template instead.
    if (mode == SaveAsTemplateDialog::SaveMode) {
        // Seed 11 is outside the 1 to 8 used for the files, so this picture has its own look: two
        // blocks, seven lines and hue 17.
        dialog->setThumbnail(QPixmap::fromImage(pagePicture(11)));
        dialog->nameEdit()->setText(QStringLiteral("Inspection page"));
    } else {
        // The last row exists because galleryManager has waited for at least five rows of kind 1.
        // The index comes from the manager's model, so the selection works only while the view
        // shows that model directly, without a proxy between.
        QStandardItemModel* model = manager->templateModel(1);
        dialog->templateView()->selectionModel()->select(model->index(model->rowCount() - 1, 0),
                                                         QItemSelectionModel::Select);
    }
    return dialog;
}

// Prepares the chooser in either mode. The template info, mode and kind are all settled before the
// dialog gets the manager, and the single view is initialised last, when it can rely on all of
// them.
QWidget* chooser(Screens::GalleryContext& context, const QString& state, bool single)
{
    auto* dialog = new ChooseTemplateDialog;
    dialog->setRememberSelectionVisible(true);
    dialog->enableContentContextMenu();
    ReportTemplateMgr* manager = galleryManager(context, state, dialog);
    ReportTemplateInfo info = manager->currentTemplateInfo();
    info.withSummary = true;
    info.withAppendix = false;
    manager->setCurrentTemplateInfo(info);
    dialog->setSingleTemplateMode(single ? 1 : 0);
    dialog->setSingleTemplateKind(2);
    dialog->setTemplateMgr(manager);
    if (single)
        dialog->initSingleTemplateView();
    return dialog;
}

// The dialog with the mouse resting on a tile of the list: the dialog and the preview beside
// the tile (a window of its own) drawn together where they stand on the screen.
QWidget* withPreview(QDialog* dialog, QListView* list, TemplatePreview* preview)
{
    // A fixed position and a real show are needed because the preview is placed in screen
    // coordinates; processing the events lets the list lay out its tiles before visualRect is
    // asked for one.
    dialog->move(40, 40);
    dialog->show();
    QCoreApplication::processEvents();
    // The first tile with a template (the import tile has no preview).
    QModelIndex tile = list->model()->index(0, 0);
    // If no row has a text, the tile stays at row 0.
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (!list->model()->index(row, 0).data(Qt::DisplayRole).toString().isEmpty()) {
            tile = list->model()->index(row, 0);
            break;
        }
    const QRect rect = list->visualRect(tile);
    // Stands in for the tooltip event Qt sends when the mouse rests. It carries the same point
    // twice, in viewport coordinates to find the tile and in screen coordinates.
    QHelpEvent hover(QEvent::ToolTip, rect.center(), list->viewport()->mapToGlobal(rect.center()));
    QCoreApplication::sendEvent(list->viewport(), &hover);
    QCoreApplication::processEvents();
    QWidget* popover = preview->popover();
    const QRect dialogRect = dialog->frameGeometry();
    // A hidden preview gives a null rectangle, which leaves the union equal to the dialog's and
    // skips the second drawing below.
    const QRect popoverRect = popover->isVisible() ? popover->frameGeometry() : QRect();
    const QRect all = dialogRect.united(popoverRect);
    QPixmap picture(all.size());
    picture.fill(QColor(0x20, 0x25, 0x2D));
    {
        // The inner block ends the painter before the pixmap is handed to the label. Subtracting
        // the union's corner turns screen positions into picture positions: with the dialog
        // leftmost at x 40, a preview at x 500 is drawn at 460.
        QPainter painter(&picture);
        painter.drawPixmap(dialogRect.topLeft() - all.topLeft(), dialog->grab());
        if (popoverRect.isValid())
            painter.drawPixmap(popoverRect.topLeft() - all.topLeft(), popover->grab());
    }
    auto* host = new QLabel;
    host->setObjectName(QStringLiteral("PreviewPicture"));
    host->setPixmap(picture);
    host->resize(picture.size());
    // Both windows have been grabbed by now. This also deletes the manager, the dialog's child, so
    // list and preview must not be used from here on.
    delete dialog;
    return host;
}

// Initialising this constant runs the registrations at start-up. The lambdas build their dialogs
// only when a screen is asked for, and each passes a state name of its own to galleryManager.
const bool reporttemplatesRegistered = [] {
    Screens::registerScreen("MainExeChooseTemplateDialog", "tile-preview", [](Screens::GalleryContext& context) {
        auto* dialog = new MainExeChooseTemplateDialog;
        dialog->setTemplateMgr(galleryManager(context, QStringLiteral("compact-preview"), dialog));
        return withPreview(dialog, dialog->contentList()->listView(), dialog->contentList()->preview());
    });
    Screens::registerScreen("ChooseTemplateDialog", "tile-preview", [](Screens::GalleryContext& context) {
        // The cast holds because chooser creates a ChooseTemplateDialog in both modes; it has to
        // change along with that function.
        auto* dialog = static_cast<ChooseTemplateDialog*>(chooser(context, QStringLiteral("chooser-preview"), false));
        return withPreview(dialog, dialog->contentList(), dialog->preview());
    });
    Screens::registerScreen("ChooseTemplateDialog", "multi", [](Screens::GalleryContext& context) {
        return chooser(context, QStringLiteral("chooser"), false);
    });
    Screens::registerScreen("ChooseTemplateDialog", "single-kind-2", [](Screens::GalleryContext& context) {
        return chooser(context, QStringLiteral("chooser-single"), true);
    });
    Screens::registerScreen("ChooseContentTemplateDialog", "default", [](Screens::GalleryContext& context) {
        auto* dialog = new ChooseContentTemplateDialog;
        dialog->setTemplateMgr(galleryManager(context, QStringLiteral("content"), dialog));
        return dialog;
    });
    Screens::registerScreen("ChooseCoverTemplateDialog", "default", [](Screens::GalleryContext& context) {
        auto* dialog = new ChooseCoverTemplateDialog;
        dialog->setTemplateMgr(galleryManager(context, QStringLiteral("cover"), dialog), QStringLiteral("Default"));
        return dialog;
    });
    Screens::registerScreen("MainExeChooseTemplateDialog", "default", [](Screens::GalleryContext& context) {
        return compactChooser(context, QStringLiteral("compact"), false);
    });
    Screens::registerScreen("MainExeChooseTemplateDialog", "content-only", [](Screens::GalleryContext& context) {
        return compactChooser(context, QStringLiteral("compact-content"), true);
    });
    Screens::registerScreen("MainExeChooseTemplateDialog", "unreadable-template", [](Screens::GalleryContext& context) {
        auto* dialog = new MainExeChooseTemplateDialog;
        dialog->setTemplateMgr(galleryManager(context, QStringLiteral("compact-unreadable"), dialog, true));
        return dialog;
    });
    Screens::registerScreen("MainExeChooseTemplateDialog", "no-content-note", [](Screens::GalleryContext& context) {
        // Confirm without a content template: the note inside the dialog, below its title.
        auto* dialog = new MainExeChooseTemplateDialog;
        ReportTemplateMgr* manager = galleryManager(context, QStringLiteral("compact-note"), dialog);
        ReportTemplateInfo info = manager->currentTemplateInfo();
        // Replaces the whole map, so neither of the two templates chosen by galleryManager
        // remains.
        info.contentTemplates = {{1, QString()}};
        manager->setCurrentTemplateInfo(info);
        dialog->setTemplateMgr(manager);
        // The dialog is shown and laid out first, then the confirm handler is called directly in
        // place of a click. The second round of events lets the note appear before the dialog is
        // returned.
        dialog->show();
        QCoreApplication::processEvents();
        dialog->onConfirmBtnClicked();
        QCoreApplication::processEvents();
        return dialog;
    });
    Screens::registerScreen("SaveAsTemplateDialog", "save", [](Screens::GalleryContext& context) {
        return saveAs(context, QStringLiteral("save"), SaveAsTemplateDialog::SaveMode);
    });
    Screens::registerScreen("SaveAsTemplateDialog", "choose", [](Screens::GalleryContext& context) {
        return saveAs(context, QStringLiteral("choose"), SaveAsTemplateDialog::ChooseMode);
    });
    return true;
}();

} // namespace
