/*
 * Lets the user line a visible picture up with a thermal one, working on a copy of the material. A
 * change of the item passes through two timers: 10 ms after the last move the position is checked
 * and accepted or put back, and 500 ms later a pool task analyses the copy with the new alignment
 * and posts the picture back to the GUI thread. Dialog and tasks share MatchState, which the tasks
 * keep alive and whose locks guard the copy, the geometries and the pending count. Confirming
 * stops the tasks first and then stores the last accepted alignment.
 */
#include "app/ui/MaterialTakedAnalyze/fusion/dialog/adjustfusiondialog.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/library/database/filemgmtdatabase.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialparsefactory.h"
#include "app/control/material/materialrecords.h"
#include "app/control/material/materialviews.h"
#include "app/control/material/takedmaterial.h"
#include "app/ui/MaterialTakedAnalyze/fusion/adjustfusionscene.h"
#include "app/ui/MaterialTakedAnalyze/fusion/pixmapitemwidthnodes.h"
#include "app/ui/MaterialTakedAnalyze/fusion/pixmapitemwithcontrol.h"
#include "core/files/boundedimage.h"
#include "core/posting/posting.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "tasks/backgroundworkgroup.h"

#include <QFrame>
#include <QGraphicsView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPixmap>
#include <QSpacerItem>
#include <QThread>
#include <QVBoxLayout>
#include <QtMath>

#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace Tarvik {

// ---- conversions ----

bool geometryFromMatchParam(const ImageMatchParam& param, AlignGeometry& geometry)
{
    // A zero ratio would divide by zero and a zero scale would shrink the picture to nothing. On
    // false the caller's geometry is left as it was.
    if (param.basic_ratio == 0 || param.scale_ver == 0 || param.scale_hor == 0)
        return false;
    // With basic_ratio 1000, scale_hor 1200 and offset_hor 30, the scale is 1200 / 1000 = 1.2 and
    // x is -30. The record's offsets have the opposite sign to the item's position.
    const double ratio = double(param.basic_ratio);
    geometry.scaleHor = double(param.scale_hor) / ratio;
    geometry.scaleVer = double(param.scale_ver) / ratio;
    geometry.x = -double(param.offset_hor);
    geometry.y = -double(param.offset_ver);
    return true;
}

void matchParamFromGeometry(const AlignGeometry& geometry, ImageMatchParam& param)
{
    // basic_ratio is read, not written, so the caller must fill the record first. Rounding limits
    // the precision: with ratio 1000 a scale of 1.2344 becomes 1234, and x = -30.4 becomes offset
    // 30.
    const double ratio = double(param.basic_ratio);
    param.scale_hor = qRound(ratio * geometry.scaleHor);
    param.scale_ver = qRound(ratio * geometry.scaleVer);
    param.offset_hor = qRound(-geometry.x);
    param.offset_ver = qRound(-geometry.y);
}

namespace {

bool sameAlignment(const ImageMatchParam& a, const ImageMatchParam& b)
{
    // Compares the rounded record values, so a move too small to change them counts as no move.
    // basic_ratio is left out because the two records compared come from the same one.
    return a.offset_hor == b.offset_hor && a.offset_ver == b.offset_ver && a.scale_hor == b.scale_hor &&
           a.scale_ver == b.scale_ver;
}

// The hook is set by a caller and read by pool threads.
std::mutex hookMutex;
AdjustFusionDialog::MatchAnalysisHook& hookSlot()
{
    static AdjustFusionDialog::MatchAnalysisHook hook;
    return hook;
}

// Hands out a copy, so the hook itself runs without the lock and may even set another hook.
AdjustFusionDialog::MatchAnalysisHook currentHook()
{
    std::lock_guard<std::mutex> lock(hookMutex);
    return hookSlot();
}

QPushButton* repeatingButton(QWidget* form, const char* name, int side, const QString& tip, const QString& glyph)
{
    auto* button = new BrixControl::CPushButton(form);
    button->setObjectName(QLatin1String(name));
    // Square: the library's button rule (minimum width, padding) is applied when the button
    // is polished and would override a fixed size set here, so the size is a rule of its own.
    button->setStyleSheet(QStringLiteral("padding: 0; min-width: %1px; max-width: %1px; min-height: %1px; "
                                         "max-height: %1px; font-size: %2pt;")
                              .arg(side)
                              .arg(side > 40 ? 14 : 12));
    button->setFixedSize(side, side);
    button->setToolTip(tip);
    button->setText(glyph);
    // A held button clicks again after 500 ms and then every 20 ms, about 50 steps a second. Since
    // a step is one scene unit, a held arrow moves the picture by about 50 units a second.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(500);
    button->setAutoRepeatInterval(20);
    return button;
}

BrixControl::CLabel* fusionLabel(QWidget* form, const char* name, const QString& text, int margin)
{
    auto* label = new BrixControl::CLabel(form);
    label->setObjectName(QLatin1String(name));
    label->setFixedHeight(32);
    if (margin > 0)
        label->setMargin(margin);
    label->setText(text);
    label->setProperty("strPunctuation", QString());
    return label;
}

QFrame* fusionLine(QWidget* form, const char* name)
{
    auto* line = new QFrame(form);
    line->setObjectName(QLatin1String(name));
    line->setFixedHeight(1);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// ---- the state the re-analyses share ----

struct AdjustFusionDialog::MatchState
{
    // Works on the control before the members are destroyed: release() takes it from the
    // unique_ptr, which would otherwise delete it on the worker thread.
    ~MatchState()
    {
        // The last holder may be a worker: the control then goes with the GUI thread's
        // next turn.
        if (control && control->thread() != QThread::currentThread())
            control.release()->deleteLater();
    }

    // Where two locks are held together, this one is taken before geometryLock; the opposite order
    // could deadlock with a running re-analysis. pendingLock is taken with neither of them held.
    std::mutex analysisLock; // the copy and its control, one re-analysis at a time
    std::mutex geometryLock; // the geometries and the record mirror
    std::mutex pendingLock;  // the pending count
    // Replaced by setMaterial() under both locks. The GUI thread tests the pointer for null
    // without a lock, which works because that same thread does the replacing.
    std::unique_ptr<TakedMaterial> copy;
    std::unique_ptr<TakedMaterialAnalyzControl> control;
    // Where the item stands, possibly ahead of the record while the user is still adjusting.
    // lastAccepted is the place to go back to and the alignment that is confirmed.
    AlignGeometry current;
    AlignGeometry lastAccepted;
    // The copy's alignment record as last stored (read without the analysis lock).
    ImageMatchParam record;
    // Counts queued and running re-analyses. It goes up on the GUI thread and comes down there
    // too, by a posted notice.
    int pending = 0;
    // Cleared by the destructor (GUI thread); the posted notices (GUI thread) check it.
    bool alive = true;
};

// ---- construction ----

AdjustFusionDialog::AdjustFusionDialog(QWidget* parent)
    : BrixControl::CBaseDialogWithBottom(parent)
    , m_state(std::make_shared<MatchState>())
{
    m_state->control = std::make_unique<TakedMaterialAnalyzControl>(2);
    // Not a child of the dialog, which is why the destructor deletes it itself.
    m_scene = new AdjustFusionScene(parent);
    m_scene->setBackgroundBrush(QColor(0x20, 0x24, 0x2b));
    // Creates the view and the buttons, so it has to come before the lines that configure and
    // connect them.
    buildForm();
    SetTitle(tr("PDopVReWZYdrvVBTv"));
    SetCloseBtnVisible(true);
    HideBottom();
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);

    m_view->setFrameShape(QFrame::NoFrame);
    // The view takes no focus, so the arrow and zoom keys reach keyPressEvent() of the dialog.
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setCacheMode(QGraphicsView::CacheNone);
    m_view->setMouseTracking(true);
    m_view->setScene(m_scene);
    m_scene->setView(m_view);
    m_view->installEventFilter(this);

    // Starting a running single-shot timer again restarts it, so a burst of changes ends in one
    // timeout.
    m_analysisTimer.setSingleShot(true);
    m_itemChangedTimer.setSingleShot(true);
    connect(m_scene, &AdjustFusionScene::signalItemChange, this, &AdjustFusionDialog::onItemChange);
    connect(&m_analysisTimer, &QTimer::timeout, this, &AdjustFusionDialog::onImgAnalyzeTimer);
    connect(&m_itemChangedTimer, &QTimer::timeout, this, &AdjustFusionDialog::onItemChangedTimer);
    connect(m_confirm, &QPushButton::clicked, this, &AdjustFusionDialog::onConfirmBtnClicked);
    connect(m_cancel, &QPushButton::clicked, this, &AdjustFusionDialog::onCancelBtnClicked);
    connect(m_default, &QPushButton::clicked, this, &AdjustFusionDialog::onDefaultBtnClicked);
    connect(m_top, &QPushButton::clicked, this, &AdjustFusionDialog::onTopBtnClicked);
    connect(m_bottom, &QPushButton::clicked, this, &AdjustFusionDialog::onBottomBtnClicked);
    connect(m_left, &QPushButton::clicked, this, &AdjustFusionDialog::onLeftBtnClicked);
    connect(m_right, &QPushButton::clicked, this, &AdjustFusionDialog::onRightBtnClicked);
    connect(m_zoomIn, &QPushButton::clicked, this, &AdjustFusionDialog::onZoomInBtnClicked);
    connect(m_zoomOut, &QPushButton::clicked, this, &AdjustFusionDialog::onZoomOutBtnClicked);
    setFixedSize(1190, 768);
}

AdjustFusionDialog::AdjustFusionDialog(TakedMaterial* material, QWidget* parent)
    : AdjustFusionDialog(parent)
{
    // A refused material leaves the dialog without a copy; the buttons and timers test for that.
    if (material)
        setMaterial(material);
}

AdjustFusionDialog::~AdjustFusionDialog()
{
    // Cleared first, so that notices already waiting in the event queue do not touch the dialog
    // when their turn comes.
    m_state->alive = false;
    m_analysisTimer.stop();
    m_itemChangedTimer.stop();
    // Cut before the scene is taken down, so that a late change report cannot start the timers
    // again.
    disconnect(m_scene, nullptr, this, nullptr);
    // Waits for a running re-analysis, so no task works for this dialog beyond this line.
    stopMatchAnalyses();
    if (m_message)
        m_message->disconnect(this);
    m_view->removeEventFilter(this);
    // The view lets go of the scene before the scene is deleted.
    m_view->setScene(nullptr);
    delete m_scene;
    m_scene = nullptr;
    // The copy and its control go with the last holder of the shared state.
}

void AdjustFusionDialog::buildForm()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("AdjustFusionDialog"));
    auto* outer = new QHBoxLayout(form);
    outer->setObjectName(QStringLiteral("horizontalLayout_5"));
    outer->setSpacing(24);
    outer->setContentsMargins(24, 24, 24, 24);
    m_view = new QGraphicsView(form);
    m_view->setObjectName(QStringLiteral("graphicsView"));
    outer->addWidget(m_view, 1);

    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(12);
    column->addWidget(fusionLabel(form, "adjustVisImgLabel", tr("AdjustVisibleImagesYysTPxkDp"), 0));
    column->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));

    auto* zoomRow = new QHBoxLayout;
    zoomRow->setObjectName(QStringLiteral("horizontalLayout_4"));
    zoomRow->setSpacing(6);
    zoomRow->addWidget(fusionLabel(form, "zoomLabel", tr("TheZoomBonogHti"), 6));
    m_zoomIn = repeatingButton(form, "zoomInPushButton", 32, tr("Zoominyicqcthb"), QStringLiteral("+"));
    m_zoomOut = repeatingButton(form, "zoomOutPushButton", 32, tr("Zoomoutiuyfwlna"), QString(QChar(0x2212)));
    zoomRow->addWidget(m_zoomIn);
    zoomRow->addWidget(m_zoomOut);
    zoomRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(zoomRow);
    column->addWidget(fusionLine(form, "firstLine"));

    auto* moveColumn = new QVBoxLayout;
    moveColumn->setObjectName(QStringLiteral("verticalLayout_2"));
    moveColumn->setSpacing(6);
    moveColumn->addWidget(fusionLabel(form, "moveStepLable", tr("Mobile"), 6));
    auto* moveRow = new QHBoxLayout;
    moveRow->setObjectName(QStringLiteral("horizontalLayout_3"));
    moveRow->setSpacing(0);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(4);
    m_top = repeatingButton(form, "topPushButton", 62, tr("MoveUp"), QString(QChar(0x25B2)));
    m_left = repeatingButton(form, "leftPushButton", 62, tr("MoveLeft"), QString(QChar(0x25C0)));
    m_right = repeatingButton(form, "rightPushButton", 62, tr("MoveRight"), QString(QChar(0x25B6)));
    m_bottom = repeatingButton(form, "bottomPushButton", 62, tr("MoveDown"), QString(QChar(0x25BC)));
    // The arrows form a cross around an empty centre cell, which a spacer of the buttons' own size
    // keeps open.
    grid->addWidget(m_top, 0, 1);
    grid->addWidget(m_left, 1, 0);
    grid->addItem(new QSpacerItem(62, 62, QSizePolicy::Fixed, QSizePolicy::Fixed), 1, 1);
    grid->addWidget(m_right, 1, 2);
    grid->addWidget(m_bottom, 2, 1);
    moveRow->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    moveRow->addLayout(grid);
    moveRow->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    moveColumn->addLayout(moveRow);
    column->addLayout(moveColumn);
    column->addWidget(fusionLine(form, "secendLine"));

    auto* defaultRow = new QHBoxLayout;
    defaultRow->setObjectName(QStringLiteral("horizontalLayout"));
    m_default = new BrixControl::CLinkButton(form);
    m_default->setObjectName(QStringLiteral("defaultLinkButton"));
    m_default->setMode(1);
    m_default->setText(tr("RestoreTheDefaultFIA896K7"));
    defaultRow->addWidget(m_default);
    defaultRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(defaultRow);
    column->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(6);
    m_confirm = new BrixControl::CPushButton(form);
    m_confirm->setObjectName(QStringLiteral("confirmPushButton"));
    m_confirm->setFixedSize(96, 32);
    m_confirm->setText(tr("Confirm"));
    m_cancel = new BrixControl::CPushButton(form);
    m_cancel->setObjectName(QStringLiteral("cancelPushButton"));
    m_cancel->setFixedSize(96, 32);
    m_cancel->setText(tr("UndoMerge"));
    buttons->addWidget(m_confirm);
    buttons->addWidget(m_cancel);
    column->addLayout(buttons);
    outer->addLayout(column);
}

TakedMaterial* AdjustFusionDialog::copy() const
{
    // The shared state keeps ownership; the pointer is good until setMaterial() puts another copy
    // in place.
    return m_state->copy.get();
}

// ---- the material ----

void AdjustFusionDialog::setMaterial(TakedMaterial* material)
{
    if (!material || material->getFileType() != MaterialKind_OfflinePicture)
        return;
    // Alignments are tried on this copy, so the dialog's later changes of the alignment do not go
    // to the caller's material.
    std::unique_ptr<TakedMaterial> working(createMaterialCopy(material));
    if (!working)
        return;
    ImageMatchParam record;
    working->getImageMatchParam(record);
    {
        // Both locks, because a re-analysis of the previous material may still be using the copy
        // that is destroyed by this assignment.
        std::lock_guard<std::mutex> analysis(m_state->analysisLock);
        std::lock_guard<std::mutex> geometry(m_state->geometryLock);
        m_state->copy = std::move(working);
        m_state->record = record;
    }
    TakedMaterial* material_ = copy();
    // The first picture is made in show mode 0; the re-analyses switch the copy to mode 1. The
    // mode 0 picture is kept in m_thermalImage and shown again while the user drags.
    if (auto* ir = dynamic_cast<IRTakedMaterial*>(material_))
        ir->setShowMode(0);
    m_state->control->imgAnalyze(material_, false);

    const QImage display = rgbImageOverBlock(material_->getDisplayImage());
    if (display.isNull())
        return;
    m_thermalImage = display.convertToFormat(QImage::Format_RGB888).copy();
    ImageResolution resolution;
    material_->getImageResolution(resolution);
    m_scene->setThermalImage(thermalForDisplay(m_thermalImage, resolution));
    // Hidden until the visible picture is in place too, so that the two appear together.
    m_scene->thermalItem()->hide();
    // Fires on a later turn of the event loop, when this method has already taken the starting
    // geometry from the record.
    m_analysisTimer.start(0);

    const std::shared_ptr<PictureInfo> visible = material_->getVisiblePicture();
    if (!visible || visible->vecData.empty())
        return;
    QPixmap decoded;
    if (!loadBoundedPixmap(decoded, visible->vecData.data(), visible->vecData.size()))
        return;
    m_visibleImage = decoded.toImage().copy();

    if (record.basic_ratio != 0) {
        // The largest scale is the limit divided by the ratio: 2500 / 1000 = 2.5 for ratio 1000,
        // and 640 / 256 = 2.5 for a ratio of 256. A zero ratio leaves the range as it was.
        const double limit = record.basic_ratio == 1000 ? 2500.0 : 640.0;
        m_maxScaleHor = m_maxScaleVer = limit / double(record.basic_ratio);
        m_minX = -4864.0;
        m_minY = -3184.0;
    }
    AlignGeometry start;
    if (!geometryFromMatchParam(record, start))
        return;
    {
        // Accepting the recorded alignment at once gives the first out-of-range move a place to go
        // back to.
        std::lock_guard<std::mutex> geometry(m_state->geometryLock);
        m_state->current = start;
        m_state->lastAccepted = start;
    }
    // The picture is brought to the size the record's scales refer to, so scale 1.0 means exactly
    // this size. Without a usable size the decoded picture is taken as it is.
    const PictureSize size = resolution.visibleSize;
    m_scene->setVisibleImage(size.width > 0 && size.height > 0
                                 ? m_visibleImage.scaled(size.width, size.height, Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation)
                                 : m_visibleImage);
    PixmapItemWithControl* item = m_scene->visibleItem();
    item->hide();
    item->setMaxScale(m_maxItemScale);
    item->setMinScale(m_minItemScale);
    // The item has a single scale, taken from the horizontal one. After the first change
    // onItemChangedTimer() writes the item's scale into both directions.
    item->setScale(start.scaleHor);
    item->moveTo(QPointF(start.x, start.y));
    item->setLimitRect(m_scene->thermalItem()->sceneBoundingRect());
    // The dialog is the context object, so the call is dropped if the dialog goes first.
    QTimer::singleShot(0, this, [this] {
        if (m_scene->thermalItem())
            m_scene->thermalItem()->show();
        if (m_scene->visibleItem())
            m_scene->visibleItem()->show();
    });
}

QImage AdjustFusionDialog::thermalForDisplay(const QImage& image, const ImageResolution& resolution) const
{
    const PictureSize size = resolution.displaySize;
    if (size.width <= 0 || size.height <= 0)
        return image;
    // Nearest-pixel scaling, which repeats or drops pixels and does not blend neighbouring
    // colours.
    return image.scaled(size.width, size.height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

ImageMatchParam AdjustFusionDialog::getImageMatchParam() const
{
    std::lock_guard<std::mutex> geometry(m_state->geometryLock);
    // Reads the mirror and not the copy, so the caller does not wait for a running re-analysis.
    // Without a copy the answer is a default record.
    return m_state->copy ? m_state->record : ImageMatchParam();
}

void AdjustFusionDialog::setImageMatchParam(const ImageMatchParam& param)
{
    // Waits until a running re-analysis has finished. The item on screen stays where it is; only
    // the copy and the mirror change.
    std::lock_guard<std::mutex> analysis(m_state->analysisLock);
    if (!m_state->copy)
        return;
    m_state->copy->setImageMatchParam(param);
    std::lock_guard<std::mutex> geometry(m_state->geometryLock);
    m_state->record = param;
}

// With a limit of 2.5 a scale of 2.5000005 passes and 2.51 does not. There is no lower bound here;
// the smallest scale is a limit set on the item.
bool AdjustFusionDialog::isScaleInRange(const AlignGeometry& geometry) const
{
    // The tolerance is added to the limit, so that a scale of exactly the limit plus the
    // tolerance still counts as in range.
    return !(geometry.scaleHor > m_maxScaleHor + 1e-6) && !(geometry.scaleVer > m_maxScaleVer + 1e-6);
}

bool AdjustFusionDialog::isGeometryInRange(const AlignGeometry& geometry) const
{
    // The bounds themselves are allowed: with m_minX at -4864, x = -4864 passes and -4864.5 fails.
    // Positions to the right and below have no bound here.
    return !(geometry.x < m_minX) && !(geometry.y < m_minY) && isScaleInRange(geometry);
}

int AdjustFusionDialog::pendingMatchAnalyses() const
{
    std::lock_guard<std::mutex> pending(m_state->pendingLock);
    // May stay above zero for a moment after the work is done, until the event loop has run the
    // posted notice.
    return m_state->pending;
}

AlignGeometry AdjustFusionDialog::currentGeometry() const
{
    std::lock_guard<std::mutex> geometry(m_state->geometryLock);
    return m_state->current;
}

AlignGeometry AdjustFusionDialog::lastAcceptedGeometry() const
{
    std::lock_guard<std::mutex> geometry(m_state->geometryLock);
    return m_state->lastAccepted;
}

void AdjustFusionDialog::setMatchAnalysisHook(MatchAnalysisHook hook)
{
    // One hook serves the dialogs of the whole process. It is called on the thread of the
    // re-analysis, with true at the start and false at the end.
    std::lock_guard<std::mutex> lock(hookMutex);
    hookSlot() = std::move(hook);
}

// ---- the change cycle ----

void AdjustFusionDialog::onItemChange(QRectF rectf)
{
    if (!copy() || copy()->getFileType() != MaterialKind_OfflinePicture)
        return;
    // Only noted here; the position is judged when the timer fires, so a fast drag does not run
    // the check at each step.
    m_lastRect = rectf;
    // The first change of an adjustment puts the plain thermal picture back at the adjusting
    // opacity, in place of the last analysed result, which no longer fits the new position.
    // onItemChangedTimer() arms this again.
    if (m_firstChange) {
        m_firstChange = 0;
        if (PixmapItemWidthNodes* thermal = m_scene->thermalItem()) {
            thermal->setOpacity(m_adjustingOpacity);
            ImageResolution resolution;
            {
                // A re-analysis may be changing the copy right now, so the size is read under its
                // lock, even if the GUI has to wait.
                std::lock_guard<std::mutex> analysis(m_state->analysisLock);
                copy()->getImageResolution(resolution);
            }
            m_scene->updateThermalImage(thermalForDisplay(m_thermalImage, resolution));
        }
    }
    m_itemChangedTimer.start(10);
}

void AdjustFusionDialog::onItemChangedTimer()
{
    PixmapItemWithControl* item = m_scene->visibleItem();
    if (!copy() || !item)
        return;
    const double scale = item->scale();
    bool inRange = false;
    {
        std::lock_guard<std::mutex> geometry(m_state->geometryLock);
        // The rectangle's corner is in scene coordinates, the same frame as the geometry's x and
        // y.
        m_state->current = AlignGeometry{m_lastRect.left(), m_lastRect.top(), scale, scale};
        // With m_minX at -4864, a left edge of -4900 is refused and current goes back to the last
        // accepted place; a left edge of -100, other values being in range, becomes the new
        // accepted one.
        inRange = isGeometryInRange(m_state->current);
        if (inRange)
            m_state->lastAccepted = m_state->current;
        else
            m_state->current = m_state->lastAccepted; // where the item goes back to
    }
    // Outside the lock on purpose: restoreLastAccepted() takes geometryLock itself, and a
    // std::mutex cannot be taken twice by one thread.
    if (!inRange) {
        showOutOfRangeMessage();
        restoreLastAccepted();
    }
    // Each settled change starts the wait again, so the costly analysis runs after the user has
    // paused for half a second.
    m_analysisTimer.start(500);
    m_firstChange = 1;
    updateControlButtons();
}

void AdjustFusionDialog::restoreLastAccepted()
{
    PixmapItemWithControl* item = m_scene->visibleItem();
    if (!item)
        return;
    // A copy taken under the lock, which is free again before the item is moved.
    const AlignGeometry back = lastAcceptedGeometry();
    // The restore is a programmatic change: no corner or zoom rule of the last press applies.
    item->resetControlArea();
    item->setScale(back.scaleHor);
    item->moveTo(QPointF(back.x, back.y));
}

void AdjustFusionDialog::onImgAnalyzeTimer()
{
    if (!copy())
        return;
    ImageMatchParam record;
    bool inRange = false;
    {
        std::lock_guard<std::mutex> geometry(m_state->geometryLock);
        // Starts from the stored record to keep its ratio and the other fields; the conversion
        // then replaces the two scales and two offsets.
        record = m_state->record;
        matchParamFromGeometry(m_state->current, record);
        inRange = isGeometryInRange(m_state->current);
    }
    if (!inRange) {
        showOutOfRangeMessage();
        restoreLastAccepted();
        return;
    }
    Quillon::BackgroundWorkGroup* pool = Quillon::BackgroundWorkGroup::instance();
    if (!pool)
        return;
    {
        std::lock_guard<std::mutex> pending(m_state->pendingLock);
        // Counted before queueing; the catch below takes it back when the pool accepts no more
        // work.
        ++m_state->pending;
    }
    const int sequence = ++m_sequence;
    // Drops handles of finished tasks so the list does not grow with each adjustment. The rest are
    // the ones stopMatchAnalyses() has to cancel.
    m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(),
                                 [](const std::shared_ptr<Quillon::GeneralTaskHandle>& task) {
                                     return task->state() == Quillon::TaskHandle::stateFinished;
                                 }),
                  m_tasks.end());
    try {
        // The task gets its own share of the state, so the copy and the locks outlast the dialog
        // if need be. The dialog pointer is passed along for the GUI thread and is not used on the
        // worker.
        m_tasks.push_back(pool->enqueueSynable(&AdjustFusionDialog::runMatchAnalysis, m_state, record, sequence, this));
    } catch (const std::exception&) {
        // The pool is stopping: nothing will run.
        std::lock_guard<std::mutex> pending(m_state->pendingLock);
        m_state->pending = qMax(0, m_state->pending - 1);
    }
}

void AdjustFusionDialog::runMatchAnalysis(std::shared_ptr<MatchState> state, ImageMatchParam param, int sequence,
                                          AdjustFusionDialog* dialog)
{
    // Fetched once, so the start and end calls of a run go to the same hook even if another is set
    // in between.
    const MatchAnalysisHook hook = currentHook();
    // Does the closing work in its destructor, so that it happens on the early returns and when
    // cancelling unwinds the function. It is declared before the locks below and therefore runs
    // after they are released.
    struct Finish
    {
        const MatchAnalysisHook& hook;
        std::shared_ptr<MatchState>& state;
        int sequence;
        ~Finish()
        {
            // The completion notice, also for a cancelled re-analysis.
            std::shared_ptr<MatchState> held = state;
            // The count is lowered on the GUI thread. Keeping the state in the lambda makes the
            // flag and the lock valid whenever the notice runs.
            execOnMain([held] {
                if (!held->alive)
                    return;
                std::lock_guard<std::mutex> pending(held->pendingLock);
                held->pending = qMax(0, held->pending - 1);
            });
            if (hook)
                hook(sequence, false);
        }
    } finish{hook, state, sequence};
    if (hook)
        hook(sequence, true);

    QImage image;
    ImageResolution resolution;
    // Copied from param to carry the same basic_ratio, which the conversion below needs.
    ImageMatchParam now = param;
    {
        std::lock_guard<std::mutex> analysis(state->analysisLock);
        // Checked after the wait for the lock, so a run cancelled while waiting ends before it
        // changes the copy.
        Quillon::BackgroundWorkGroup::cancelPoint();
        TakedMaterial* material = state->copy.get();
        material->setImageMatchParam(param);
        {
            // The mirror is changed together with the copy's record, so that readers without the
            // analysis lock see the same alignment.
            std::lock_guard<std::mutex> geometry(state->geometryLock);
            state->record = param;
        }
        if (auto* ir = dynamic_cast<IRTakedMaterial*>(material))
            ir->setShowMode(1);
        material->setModified(true, true);
        state->control->imgAnalyze(material, false);
        const QImage display = rgbImageOverBlock(material->getDisplayImage());
        if (!display.isNull())
            image = display.convertToFormat(QImage::Format_RGB888).copy();
        material->getImageResolution(resolution);
        std::lock_guard<std::mutex> geometry(state->geometryLock);
        // Takes the alignment the user has reached by the end of the analysis. If the run used
        // offset 30 and the picture now stands at x = -31, the offset is 31, the two differ and
        // the result is dropped.
        matchParamFromGeometry(state->current, now);
    }
    if (!sameAlignment(now, param) || image.isNull())
        return; // the user has moved on: the next re-analysis shows the picture
    {
        std::lock_guard<std::mutex> geometry(state->geometryLock);
        AlignGeometry analysed;
        if (!geometryFromMatchParam(param, analysed))
            return;
        // The rounded alignment replaces the exact one: a position of -30.4 that was analysed as
        // offset 30 is now accepted as -30, which is what the picture shows.
        state->lastAccepted = analysed;
    }
    // The flag is read on the GUI thread, where the destructor also clears it, so the dialog
    // cannot vanish between the test and the call.
    execOnMain([state, dialog, image, resolution] {
        // The dialog lives while the state is alive (its destructor clears the flag).
        if (state->alive)
            dialog->applyAnalysedImage(image, resolution);
    });
}

void AdjustFusionDialog::applyAnalysedImage(const QImage& image, const ImageResolution& resolution)
{
    PixmapItemWidthNodes* thermal = m_scene->thermalItem();
    if (!thermal)
        return;
    // Ends the see-through look that onItemChange() set for the adjustment.
    thermal->setOpacity(m_resultOpacity);
    m_scene->updateThermalImage(thermalForDisplay(image, resolution));
}

void AdjustFusionDialog::stopMatchAnalyses()
{
    // A queued re-analysis is skipped by the pool; cancelling a running one waits for its
    // end (the wait processes no events).
    for (const std::shared_ptr<Quillon::GeneralTaskHandle>& task : m_tasks)
        task->cancel();
    m_tasks.clear();
    std::lock_guard<std::mutex> pending(m_state->pendingLock);
    // Notices of the cancelled runs may still arrive; their qMax keeps the count from going below
    // zero.
    m_state->pending = 0;
}

// ---- buttons ----

void AdjustFusionDialog::onConfirmBtnClicked()
{
    // With no material there is nothing to store, so the dialog closes with the same result as a
    // cancel.
    if (!copy()) {
        done(0);
        return;
    }
    // A move made less than 10 ms ago is judged now, so it is either part of what is stored or put
    // back.
    if (m_scene->visibleItem() && m_itemChangedTimer.isActive()) {
        m_itemChangedTimer.stop();
        onItemChangedTimer();
    }
    // Has to follow the call above, because onItemChangedTimer() starts this timer again.
    m_analysisTimer.stop();
    // Done before the locks are taken, since it waits for a task that needs them.
    stopMatchAnalyses();
    ImageMatchParam confirmed;
    ImageMatchParam defaults;
    std::string serial;
    {
        std::lock_guard<std::mutex> analysis(m_state->analysisLock);
        std::lock_guard<std::mutex> geometry(m_state->geometryLock);
        // Without a visible item the record is stored as it stands; with one, its scales and
        // offsets are replaced by the accepted ones.
        confirmed = m_state->record;
        if (m_scene->visibleItem()) {
            // What is stored is what the user sees, not the last re-analysed alignment.
            matchParamFromGeometry(m_state->lastAccepted, confirmed);
            m_state->copy->setImageMatchParam(confirmed);
            m_state->record = confirmed;
        }
        m_state->copy->getDefaultImageMatchParam(defaults);
        serial = m_state->copy->deviceInfo().serialNumber;
    }
    FileMgmtDatabase* database = findFileMgmtDatabase();
    // No database, a closed one and a failed save end in the same message. The dialog still closes
    // with 1, because the copy already carries the confirmed alignment.
    const bool stored =
        database && database->isOpened() && database->saveFusionMatchParam(confirmed, serial, defaults);
    if (!stored)
        BrixControl::CModalTipDialog::ShowMessageInfo(tr("FusionAlignmentNotStoredMsg"), 0, this);
    done(1);
}

void AdjustFusionDialog::onCancelBtnClicked()
{
    // Nothing is written to the database; the tried alignment stays in the copy.
    done(0);
}

void AdjustFusionDialog::onDefaultBtnClicked()
{
    if (!copy())
        return;
    ImageMatchParam defaults;
    ImageResolution resolution;
    {
        // The locks end with this block, before the item is moved below. The item's change report
        // leads to onItemChange(), which may take analysisLock, and holding it here would block
        // the GUI thread on itself.
        std::lock_guard<std::mutex> analysis(m_state->analysisLock);
        m_state->copy->getDefaultImageMatchParam(defaults);
        m_state->copy->setImageMatchParam(defaults);
        m_state->copy->getImageResolution(resolution);
        std::lock_guard<std::mutex> geometry(m_state->geometryLock);
        m_state->record = defaults;
    }
    AlignGeometry geometry;
    PixmapItemWithControl* item = m_scene->visibleItem();
    // Without a visible item, or with unusable defaults, the record is changed but nothing moves
    // on screen.
    if (!item || !geometryFromMatchParam(defaults, geometry))
        return;
    const PictureSize size = resolution.visibleSize;
    // Scaled from the decoded picture again, so repeated resets do not add up scaling losses.
    m_scene->updateVisibleImage(size.width > 0 && size.height > 0
                                    ? m_visibleImage.scaled(size.width, size.height, Qt::IgnoreAspectRatio,
                                                            Qt::SmoothTransformation)
                                    : m_visibleImage);
    item->resetControlArea();
    // The shared current geometry is not written here; it follows when the item's change has
    // passed through onItemChangedTimer().
    item->setScale(geometry.scaleHor);
    item->moveTo(QPointF(geometry.x, geometry.y));
}

void AdjustFusionDialog::moveVisibleBy(double dx, double dy)
{
    if (!m_scene)
        return;
    // Moves relative to where the item is now, and the scene clears the last press's rule before
    // it moves.
    m_scene->setVisibleItemPos(m_scene->visibleItemPos() + QPointF(dx, dy));
}

void AdjustFusionDialog::onTopBtnClicked()
{
    moveVisibleBy(0, -1);
}

void AdjustFusionDialog::onBottomBtnClicked()
{
    moveVisibleBy(0, 1);
}

void AdjustFusionDialog::onLeftBtnClicked()
{
    moveVisibleBy(-1, 0);
}

void AdjustFusionDialog::onRightBtnClicked()
{
    moveVisibleBy(1, 0);
}

void AdjustFusionDialog::onZoomInBtnClicked()
{
    if (PixmapItemWithControl* item = m_scene->visibleItem())
        item->zoomStep(1);
}

void AdjustFusionDialog::onZoomOutBtnClicked()
{
    if (PixmapItemWithControl* item = m_scene->visibleItem())
        item->zoomStep(-1);
}

void AdjustFusionDialog::updateControlButtons()
{
    // Without an item the six buttons are switched off; otherwise the item says which steps it
    // still allows.
    PixmapItemWithControl* item = m_scene ? m_scene->visibleItem() : nullptr;
    m_zoomIn->setEnabled(item && item->canZoomIn());
    m_zoomOut->setEnabled(item && item->canZoomOut());
    m_left->setEnabled(item && item->canMoveLeft());
    m_right->setEnabled(item && item->canMoveRight());
    m_top->setEnabled(item && item->canMoveUp());
    m_bottom->setEnabled(item && item->canMoveDown());
}

void AdjustFusionDialog::showOutOfRangeMessage()
{
    // One message is reused while it is open, so repeated range errors do not pile up windows.
    if (!m_message) {
        m_message = new BrixControl::CNomalMessage(this);
        m_message->setObjectName(QStringLiteral("outOfRangeMessage"));
        m_message->setShadowIsShow(true);
        // Closing deletes the message later, as it is still inside its own signal, and clears the
        // pointer so that the next error builds a new one.
        connect(m_message, &BrixControl::CNomalMessage::nomalMessageClose, this, [this] {
            if (m_message)
                m_message->deleteLater();
            m_message = nullptr;
        });
    }
    m_message->setState(2);
    m_message->setMsgText(tr("ParameterOutOfRange"));
    m_message->setCloseEable(true);
    const QRect frame = window()->geometry();
    // The width is needed for centring. In a window at x = 100 that is 1190 wide, a message of 300
    // goes to 100 + (1190 - 300) / 2 = 545, and 64 below the window's top.
    m_message->adjustSize();
    m_message->customMove(QPoint(frame.x() + (frame.width() - m_message->width()) / 2, frame.y() + 64));
    m_message->show();
}

// ---- keys ----

void AdjustFusionDialog::keyPressEvent(QKeyEvent* event)
{
    QPushButton* target = nullptr;
    // Plus and equals, like minus and underscore, share a key on many keyboards, so zooming works
    // with or without Shift.
    switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        target = m_zoomIn;
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        target = m_zoomOut;
        break;
    case Qt::Key_Left:
        target = m_left;
        break;
    case Qt::Key_Up:
        target = m_top;
        break;
    case Qt::Key_Right:
        target = m_right;
        break;
    case Qt::Key_Down:
        target = m_bottom;
        break;
    default:
        break;
    }
    // Whatever the button's enabled state: the item's own rules stop it.
    if (target)
        emit target->clicked();
    // The base class gets the event as well, also for keys that have just moved or zoomed the
    // picture.
    BrixControl::CBaseDialogWithBottom::keyPressEvent(event);
}

void AdjustFusionDialog::keyReleaseEvent(QKeyEvent* event)
{
    // Goes straight to QWidget, passing over any key release handling of the dialog classes in
    // between.
    QWidget::keyReleaseEvent(event);
}

bool AdjustFusionDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The view's events come through here because the constructor installed the dialog as its
    // filter; the decision is left to the base class.
    return BrixControl::CBaseDialogWithBottom::eventFilter(watched, event);
}

} // namespace Tarvik
