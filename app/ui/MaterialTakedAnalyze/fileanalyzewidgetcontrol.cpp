/*
 * Wires the thumbnail strips of both pages, the two page controllers and the shared working set
 * together. A pick in either page arrives at onMaterialGroupChanged(), which looks the group up in
 * the set, turns the window to the matching page and tells the page controllers what to open or
 * drop. Batch saving from both strips is handled by the picture controller, which reports its
 * button states back to both. The connections are made in the constructor, but pages turn only
 * after initPageWidgets() has stored the window.
 */
#include "app/ui/MaterialTakedAnalyze/fileanalyzewidgetcontrol.h"

#include "app/control/library/collection/collectionmanager.h"
#include "app/model/materialgroup.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/filelistscene.h"
#include "app/ui/MaterialTakedAnalyze/ThumbnailWidget/thumbnailwidget.h"
#include "app/ui/MaterialTakedAnalyze/fileanalysistabwindow.h"
#include "app/ui/MaterialTakedAnalyze/matetakedanlyzwidgetmag.h"
#include "app/ui/MaterialTakedAnalyze/pagelookups.h"
#include "app/ui/MaterialTakedAnalyze/workareawidget.h"
#include "app/ui/publicWidget/CheckBoxDialogWithButton/checkboxdialogwithbutton.h"
#include "app/ui/videoAnalyz/videoanalyzwidgetmag.h"
#include "app/ui/videoAnalyz/vidieoPlayerWidget/videoplayerwidget.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QDialog>
#include <QPointer>

namespace Tarvik {

namespace {

// Compared with MaterialGroup::getKind(). The kinds start at 1 while the page indexes start at 0,
// so a kind cannot serve as a page index.
constexpr int kPictureGroup = 1;
constexpr int kVideoGroup = 2;

// Null when the video controller or its player widget does not exist; callers test the result
// before they connect or use it.
ThumbnailWidget* videoStrip(VideoAnalyzWidgetMag* video)
{
    return video && video->playerWidget() ? video->playerWidget()->thumbnailWidget() : nullptr;
}

} // namespace

FileAnalyzeWidgetControl::FileAnalyzeWidgetControl(QObject* parent)
    : QObject(parent), m_picture(new MateTakedAnlyzWidgetMag(this)), m_video(new VideoAnalyzWidgetMag(this))
{
    // Used without a null test below, so the picture controller must have its work area and strip
    // as soon as it is constructed. The video strip may be absent, and its connections are then
    // left out.
    ThumbnailWidget* pictureStrip = m_picture->workArea()->thumbnailWidget();
    ThumbnailWidget* movieStrip = videoStrip(m_video);
    connect(pictureStrip, &ThumbnailWidget::signalClearAll, this, &FileAnalyzeWidgetControl::onClearAll);
    if (movieStrip)
        connect(movieStrip, &ThumbnailWidget::signalClearAll, this, &FileAnalyzeWidgetControl::onClearAll);
    connect(m_picture, &MateTakedAnlyzWidgetMag::signalItemChanged, this,
            &FileAnalyzeWidgetControl::onMaterialGroupChanged);
    connect(m_video, &VideoAnalyzWidgetMag::signalItemChanged, this, &FileAnalyzeWidgetControl::onMaterialGroupChanged);
    TakedCollection* set = pageWorkingSet();
    if (set)
        connect(set, &TakedCollection::signalRepeatFile, this, &FileAnalyzeWidgetControl::onRepeatTip);
    connect(pictureStrip, &ThumbnailWidget::signalFilesBeDragedIn, m_picture, &MateTakedAnlyzWidgetMag::onFilesBeDragIn);
    connect(pictureStrip, &ThumbnailWidget::signalBatchSaveBtnClicked, m_picture, &MateTakedAnlyzWidgetMag::onBatchSave);
    connect(pictureStrip, &ThumbnailWidget::signalBatchSaveAsBtnClicked, m_picture,
            &MateTakedAnlyzWidgetMag::onBatchSaveAs);
    if (movieStrip) {
        // The video strip's batch buttons go to the picture controller too, so one object does the
        // saving for both pages.
        connect(movieStrip, &ThumbnailWidget::signalBatchSaveBtnClicked, m_picture, &MateTakedAnlyzWidgetMag::onBatchSave);
        connect(movieStrip, &ThumbnailWidget::signalBatchSaveAsBtnClicked, m_picture,
                &MateTakedAnlyzWidgetMag::onBatchSaveAs);
    }
    // The way back: the picture controller sets the batch buttons of both strips, which keeps them
    // in the same state.
    connect(m_picture, &MateTakedAnlyzWidgetMag::signalUpdateBatchSaveBtn, pictureStrip,
            &ThumbnailWidget::onUpdateBatchSaveBtn);
    if (movieStrip)
        connect(m_picture, &MateTakedAnlyzWidgetMag::signalUpdateBatchSaveBtn, movieStrip,
                &ThumbnailWidget::onUpdateBatchSaveBtn);
    connect(m_picture, &MateTakedAnlyzWidgetMag::signalUpdateBatchSaveAsBtn, pictureStrip,
            &ThumbnailWidget::onUpdateBatchSaveAsBtn);
    if (movieStrip)
        connect(m_picture, &MateTakedAnlyzWidgetMag::signalUpdateBatchSaveAsBtn, movieStrip,
                &ThumbnailWidget::onUpdateBatchSaveAsBtn);
    // The set may outlive this controller, hence the guarded pointer. Once the controller is gone
    // the handler answers true, which means that no further question is needed.
    if (set)
        set->setRepeatedFileHandler([self = QPointer<FileAnalyzeWidgetControl>(this)](
                                        const std::vector<std::string>& paths) {
            return self ? self->promptRepeatedFiles(paths) : true;
        });
}

FileAnalyzeWidgetControl::~FileAnalyzeWidgetControl()
{
    // Deleted by hand to fix the order, which the parent's own cleanup would otherwise decide. The
    // pointer is cleared before the video controller goes, so the null tests in this class hold
    // during that second step.
    delete m_picture;
    m_picture = nullptr;
    delete m_video;
    m_video = nullptr;
}

void FileAnalyzeWidgetControl::initPageWidgets(FileAnalysisTabWindow* window)
{
    // Stored even when null, which turns page switching in onMaterialGroupChanged() off again.
    m_window = window;
    if (!window)
        return;
    if (m_picture)
        m_picture->initPageWidgets(window->picturePage());
    if (m_video)
        m_video->attachWindow(window->videoPage());
}

void FileAnalyzeWidgetControl::installIntoTabWindow(FileAnalysisTabWindow* window)
{
    // Without a picture controller the video docks are not installed either.
    if (!window || !m_picture)
        return;
    m_picture->installIntoTabWindow(window->picturePage());
    if (m_video)
        m_video->addDockWidgets(window->videoPage());
}

void FileAnalyzeWidgetControl::setFileListScene(QGraphicsScene* scene)
{
    // The cast also gives null for a null scene, so one test covers both refusals.
    auto* strip = qobject_cast<FileListScene*>(scene);
    if (!strip)
        return;
    m_picture->setFileListScene(strip);
    if (ThumbnailWidget* movieStrip = videoStrip(m_video))
        movieStrip->setFileListScene(strip);
    MateTakedAnlyzWidgetMag* picture = m_picture;
    // The picture controller is the context object, so the connection ends with it and the
    // captured pointer is not used afterwards. The slot is found by name at run time: renaming
    // onModelChanged breaks this without a compile error. Call this method once for a scene, since
    // a second call would connect the count signal again.
    connect(strip, &FileListScene::signalItemsNumChanged, picture, [picture](int) {
        QMetaObject::invokeMethod(picture, "onModelChanged", Qt::DirectConnection);
    });
    connect(strip, &FileListScene::signalItemsNumChanged, m_video, &VideoAnalyzWidgetMag::onFileCountChanged);
}

// In both pairs, first is the group's index in the working set and second the material's position
// in that group. Example: moving from position 2 of picture group 0 to video group 3 gives
// previousId the id at position 2 and currentId 0, turns to page 1, opens group 3 there and calls
// switchCurrentMaterial(previousId, 0).
void FileAnalyzeWidgetControl::onMaterialGroupChanged(QPair<int, int> preGroup, QPair<int, int> curtGroup)
{
    TakedCollection* set = pageWorkingSet();
    MaterialGroup* previous = set ? set->getMaterialGroup(preGroup.first) : nullptr;
    MaterialGroup* current = set ? set->getMaterialGroup(curtGroup.first) : nullptr;
    // Id 0 stands for "no picture": no working set, no such group, or a group of another kind.
    const uint32_t previousId =
        previous && previous->getKind() == kPictureGroup ? previous->materialIdAt(preGroup.second) : 0;
    const uint32_t currentId =
        current && current->getKind() == kPictureGroup ? current->materialIdAt(curtGroup.second) : 0;
    // Before the pages exist there is no page to switch; the picture page still follows.
    if (current && m_window) {
        if (current->getKind() == kPictureGroup) {
            // The video page drops its groups before the picture page comes up; in the other
            // direction the video page is brought up first and then opens the group.
            if (m_video)
                m_video->onRemoveAllMaterialGroup();
            m_window->setCurrentPage(0);
        } else if (current->getKind() == kVideoGroup) {
            m_window->setCurrentPage(1);
            if (m_video)
                m_video->openGroupMaterial(current, curtGroup.first);
        }
    }
    // Runs for video groups as well, so that the picture page lets go of its material when the
    // user moves to a video.
    if (m_picture)
        m_picture->switchCurrentMaterial(previousId, currentId);
}

void FileAnalyzeWidgetControl::onClearAll()
{
    if (TakedCollection* set = pageWorkingSet())
        set->clearMaterials();
}

QWidget* FileAnalyzeWidgetControl::dialogParent() const
{
    // Null before the window is known; the dialogs then open without a parent.
    return m_window ? m_window->window() : nullptr;
}

void FileAnalyzeWidgetControl::onRepeatTip(std::string strPath)
{
    // exec() blocks in its own event loop until the user closes the tip. One button is enough, as
    // there is nothing to choose.
    BrixControl::CModalTipDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("RepeatedFileTip"));
    dialog.SetCloseBtnVisible(true);
    dialog.setDialogSize(1);
    dialog.setDialogModel(2);
    dialog.SetTitle(tr("RepealName"));
    dialog.setContentText(tr("SyntheticMaterialMsg").arg(QString::fromStdString(strPath)));
    dialog.SetConfirmBtnVisible(true);
    dialog.SetConfirmBtnText(tr("Confirm"));
    dialog.SetCancelBtnVisible(false);
    dialog.exec();
}

bool FileAnalyzeWidgetControl::promptRepeatedFiles(const std::vector<std::string>& paths)
{
    if (paths.empty())
        return true;
    CheckBoxDialogWithButton dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("RepeatedFilesQuestion"));
    // A box for "the next ones" makes sense from two paths on. With three paths the text speaks of
    // 3 - 1 = 2 more, while the tip names the first path.
    const bool offerBox = paths.size() >= 2;
    // The count is passed twice: as the number that picks the plural form of the translation, and
    // as the text put in by arg().
    dialog.setCheckBoxText(offerBox,
                           tr("DoThisForTheNextStorcWfxqrsL", nullptr, int(paths.size()) - 1)
                               .arg(QString::number(paths.size() - 1))
                               .trimmed());
    dialog.setTipText(tr("SyntheticMaterialMsg").arg(QString::fromStdString(paths.front())));
    dialog.setIconType(CheckBoxDialogWithButton::Info);
    dialog.SetCancelBtnVisible(false);
    const int answer = dialog.exec();
    // Confirming without the tick gives false, so the caller has to ask again for the next file.
    return answer == QDialog::Accepted && dialog.isCheckBoxChecked();
}

MateTakedAnlyzWidgetMag* FileAnalyzeWidgetControl::createPictureController(QObject* parent)
{
    return new MateTakedAnlyzWidgetMag(parent);
}

VideoAnalyzWidgetMag* FileAnalyzeWidgetControl::createVideoController(QObject* parent)
{
    return new VideoAnalyzWidgetMag(parent);
}

void FileAnalyzeWidgetControl::startDockHeaders(int page)
{
    if (page == 0 && m_picture)
        m_picture->showDocks();
    else if (page == 1 && m_video)
        m_video->startDockHeaders();
}

void FileAnalyzeWidgetControl::stopDockHeaders(int page)
{
    if (page == 0 && m_picture)
        m_picture->hideDocks();
    else if (page == 1 && m_video)
        m_video->stopDockHeaders();
}

bool FileAnalyzeWidgetControl::canStopPlayback()
{
    // Without a video controller nothing can be playing, so the answer is yes.
    return !m_video || m_video->confirmStopPlaying();
}

CollectionManager* FileAnalyzeWidgetControl::collectionManagerByClass()
{
    QCoreApplication* app = QCoreApplication::instance();
    // Looks at direct children of the application object only; a manager placed deeper in the
    // object tree is not found.
    return app ? app->findChild<CollectionManager*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace Tarvik
