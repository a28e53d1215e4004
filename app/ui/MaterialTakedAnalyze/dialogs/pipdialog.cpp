/*
 * Shows the matched visible picture of a copied material in a label and lays a movable window on
 * it that is filled with the same region of the display picture. The constructor builds the form,
 * loads the pictures, then connects the signals, each step using what the one before created.
 * Geometry is kept in label pixels; pipRect multiplies by m_sx and m_sy to get display-picture
 * pixels. Buttons, arrow keys and the window's own signal lead to onUpdateImg, which crops the
 * picture again and switches off the move buttons at the edges.
 */
#include "app/ui/MaterialTakedAnalyze/dialogs/pipdialog.h"

#include "app/control/analysis/control/TakedMaterialAnalyzControl.h"
#include "app/control/material/irtakedmaterial.h"
#include "app/control/material/materialparsefactory.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/pictureimages.h"
#include "app/ui/MaterialTakedAnalyze/dialogs/scalelabel.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <cmath>
#include <limits>
#include <memory>

namespace Tarvik {

namespace {

constexpr int kBoxLeft = 20;
constexpr int kBoxTop = 20;
constexpr int kBoxWidth = 640;
constexpr int kBoxHeight = 480;

// The form's texts are looked up in the context PIPDialog, the frame's texts in Tarvik::PIPDialog.
// A key asked for in a context that lacks it comes back untranslated, as the key itself.
QString pipFormText(const char* key)
{
    return QCoreApplication::translate("PIPDialog", key);
}

QString pipDialogText(const char* key)
{
    return QCoreApplication::translate("Tarvik::PIPDialog", key);
}

BrixControl::CLabel* pipLabel(QWidget* form, const char* name, const QRect& place, const char* key, bool wrap)
{
    auto* label = new BrixControl::CLabel(form);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    label->setWordWrap(wrap);
    if (key)
        label->setText(pipFormText(key));
    return label;
}

QFrame* pipLine(QWidget* form, const char* name, const QRect& place)
{
    auto* line = new QFrame(form);
    line->setObjectName(QLatin1String(name));
    line->setGeometry(place);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* moveButton(QWidget* form, const char* name, const QPoint& place, const char* tip, QStyle::StandardPixmap icon)
{
    auto* button = new QPushButton(form);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(QRect(place, QSize(62, 62)));
    button->setFixedSize(62, 62);
    // A focused QPushButton would use the arrow keys to move the focus; without focus it leaves
    // them to the dialog's keyPressEvent.
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(pipFormText(tip));
    button->setIcon(button->style()->standardIcon(icon));
    button->setIconSize(QSize(32, 32));
    // Held down, the button repeats after half a second, then every 20 ms.
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(500);
    button->setAutoRepeatInterval(20);
    return button;
}

// Saturates instead of casting blindly, because converting an out-of-range double to int32_t is
// undefined. NaN fails the first comparison and becomes 0; -3.7 becomes -3.
int32_t truncatedWord(double value)
{
    if (!(value > double(std::numeric_limits<int32_t>::min())))
        return value != value ? 0 : std::numeric_limits<int32_t>::min();
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return int32_t(std::trunc(value));
}

} // namespace

PIPDialog::PIPDialog(TakedMaterial* material, QWidget* parent)
    : BrixControl::CBaseDialogWithBottom(parent), m_material(material)
{
    setObjectName(QStringLiteral("PIPDialog"));
    buildForm();
    initDialog();
    initConnections();
}

PIPDialog::~PIPDialog() = default;

QRect PIPDialog::fittedLabelGeometry(const QSize& picture)
{
    QRect geometry(kBoxLeft, kBoxTop, 651, 511);
    if (picture.width() <= 0 || picture.height() <= 0)
        return geometry;
    const double r = double(picture.width()) / double(picture.height());
    if (picture.width() > picture.height()) {
        const double height = kBoxWidth / r;
        geometry.setSize(QSize(kBoxWidth, int(height)));
        const int down = int((kBoxHeight - height) * 0.5);
        if (down > 0)
            geometry.moveTop(kBoxTop + down);
    } else {
        const double width = r * kBoxHeight;
        geometry.setSize(QSize(int(width), kBoxHeight));
        const int right = int((kBoxWidth - width) * 0.5);
        if (right > 0)
            geometry.moveLeft(kBoxLeft + right);
    }
    return geometry;
}

// The size comes before the position in the stored words: {100, 80, 30, 40} is a 100 x 80
// rectangle at (30, 40).
QRect PIPDialog::rectOfStoredWords(const std::array<int32_t, 4>& words)
{
    return QRect(words[2], words[3], words[0], words[1]);
}

std::array<int32_t, 4> PIPDialog::storedWordsOfRect(const QRectF& rect)
{
    return {truncatedWord(rect.width()), truncatedWord(rect.height()), truncatedWord(rect.x()), truncatedWord(rect.y())};
}

void PIPDialog::buildForm()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("PIPDialogForm"));
    form->setMinimumSize(988, 650);

    m_pictureLabel = new QLabel(form);
    m_pictureLabel->setObjectName(QStringLiteral("label"));
    m_pictureLabel->setGeometry(kBoxLeft, kBoxTop, 651, 511);

    pipLabel(form, "label_2", QRect(690, 20, 291, 24), "RigningName", false);
    auto* hint = pipLabel(form, "label_3", QRect(690, 60, 291, 60), "PassthecursortotName", true);
    hint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pipLine(form, "line_2", QRect(680, 130, 290, 1));
    pipLabel(form, "label_4", QRect(690, 140, 291, 24), "StandmoveName", false);
    pipLabel(form, "label_5", QRect(690, 170, 291, 32), "Modern1paintingName", true);
    pipLabel(form, "label_6", QRect(690, 220, 291, 32), "Modern2finetunedMsg", true);
    pipLabel(form, "label_7", QRect(690, 270, 291, 32), "ModernnumberthreeMsg", true);

    m_topButton = moveButton(form, "topPushButton", QPoint(790, 310), "MoveUp", QStyle::SP_ArrowUp);
    m_leftButton = moveButton(form, "leftPushButton", QPoint(730, 372), "MoveLeft", QStyle::SP_ArrowLeft);
    m_rightButton = moveButton(form, "rightPushButton", QPoint(850, 372), "MoveRight", QStyle::SP_ArrowRight);
    m_bottomButton = moveButton(form, "bottomPushButton", QPoint(790, 434), "MoveDown", QStyle::SP_ArrowDown);

    pipLine(form, "line", QRect(680, 500, 290, 1));
    m_defaultButton = new BrixControl::CLinkButton(form);
    m_defaultButton->setObjectName(QStringLiteral("defaultLinkButton"));
    m_defaultButton->setGeometry(890, 510, 75, 23);
    m_defaultButton->setMode(1);
    m_defaultButton->setText(pipFormText("RestoreTheDefaultFIA896K7"));
}

void PIPDialog::initDialog()
{
    setFixedSize(990, 690);
    SetCloseBtnVisible(true);
    SetCancelBtnVisible(true);
    SetConfirmBtnText(pipDialogText("Confirm"));
    SetCancelBtnText(pipDialogText("UndoMerge"));
    SetTitle(pipDialogText("Technology adjustmenName"));
    // The dialog itself must be able to hold the focus, or the arrow keys would not reach
    // keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // Until a window exists, nothing acts on it.
    enableWindowControls(false);

    if (!m_material)
        return;
    // The working copy lives for this loading only.
    const std::shared_ptr<TakedMaterial> copy(createMaterialCopy(m_material));
    // Null for a material of another class; the stored and default rectangles below then stay
    // empty. The show mode is set on the copy before the analyses run.
    auto* radiometric = dynamic_cast<IRTakedMaterial*>(copy.get());
    if (radiometric)
        radiometric->setShowMode(1);
    if (copy) {
        TakedMaterialAnalyzControl control(0);
        control.imgAnalyze(copy.get(), false);
        control.imgMatchAnalyze(copy.get());
    }
    const QImage visible = copy ? analysedPictureImage(*copy) : QImage();
    if (visible.isNull())
        return;

    // The label gets its final size first, because the pictures and both scale factors are derived
    // from it. Ignoring the aspect ratio makes each picture fill the label exactly, so one image
    // pixel is one label pixel.
    m_pictureLabel->setGeometry(fittedLabelGeometry(visible.size()));
    const QSize labelSize = m_pictureLabel->size();
    m_visibleImage = visible.scaled(labelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_pictureLabel->setPixmap(QPixmap::fromImage(m_visibleImage));

    ImageResolution resolution;
    copy->getImageResolution(resolution);
    // Display-picture pixels per label pixel: a display width of 1280 on a 640 wide label gives
    // 2.0.
    m_sx = double(resolution.displaySize.width) / double(labelSize.width());
    m_sy = double(resolution.displaySize.height) / double(labelSize.height());

    const QImage display = displayPictureImage(*copy);
    // The scales are divisors below, so a resolution without a size must end the loading here.
    if (display.isNull() || m_sx <= 0.0 || m_sy <= 0.0)
        return;
    m_displayImage = display.scaled(labelSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    const QRect stored = radiometric ? rectOfStoredWords(radiometric->getFusionRect()) : QRect();
    m_window = new ScaleLabel(m_pictureLabel);
    m_window->setObjectName(QStringLiteral("pipWindow"));
    // Stored display pixels are divided by the scale and rounded to whole label pixels: x = 201
    // with m_sx = 2 lands on 101, which pipRect reports as 202.
    m_window->setGeometry(
        QRectF(stored.x() / m_sx, stored.y() / m_sy, stored.width() / m_sx, stored.height() / m_sy).toRect());
    m_window->setLimitRect(QRect(0, 0, labelSize.width(), labelSize.height()));
    m_window->show();
    // Must precede onUpdateImg, which disables the move buttons for the edges the window touches;
    // the other way round they would be enabled again.
    enableWindowControls(true);
    onUpdateImg();

    // Taken from the loaded state, not from the current fusion rectangle, so the default link
    // undoes earlier changes too. It is held unrounded in label pixels.
    const QRect loaded = radiometric ? rectOfStoredWords(radiometric->loadedState().fusionRect) : QRect();
    m_defaultRect = QRectF(loaded.x() / m_sx, loaded.y() / m_sy, loaded.width() / m_sx, loaded.height() / m_sy);
}

void PIPDialog::initConnections()
{
    // The window exists only if loading got that far. The buttons are connected regardless, since
    // their slots check for it themselves.
    if (m_window)
        connect(m_window, &ScaleLabel::signalUpdateImg, this, &PIPDialog::onUpdateImg);
    connect(m_defaultButton, &QPushButton::clicked, this, &PIPDialog::onDefaultBtnClicked);
    connect(m_topButton, &QPushButton::clicked, this, &PIPDialog::onTopBtnClicked);
    connect(m_bottomButton, &QPushButton::clicked, this, &PIPDialog::onBottomBtnClicked);
    connect(m_leftButton, &QPushButton::clicked, this, &PIPDialog::onLeftBtnClicked);
    connect(m_rightButton, &QPushButton::clicked, this, &PIPDialog::onRightBtnClicked);
    connect(GetConfirmBtn(), &QPushButton::clicked, this, &PIPDialog::onConfirmBtnClicked);
}

// Covers Confirm as well, so a dialog without a window cannot be accepted through that button. The
// cast is needed because the list must have a single element type.
void PIPDialog::enableWindowControls(bool enabled)
{
    for (QPushButton* button : {m_topButton, m_leftButton, m_rightButton, m_bottomButton,
                                static_cast<QPushButton*>(m_defaultButton), GetConfirmBtn()})
        button->setEnabled(enabled);
}

QRectF PIPDialog::pipRect() const
{
    if (!m_window)
        return QRectF();
    // The reverse of the division in initDialog: a window at (100, 50) of 160 x 120 with both
    // scales 2 gives (200, 100) and 320 x 240. Fractions are kept; storedWordsOfRect cuts them
    // off.
    const QRect g = m_window->geometry();
    return QRectF(g.x() * m_sx, g.y() * m_sy, g.width() * m_sx, g.height() * m_sy);
}

void PIPDialog::onUpdateImg()
{
    if (!m_window)
        return;
    // The crop leaves one pixel free on each side of the window: 160 x 120 at (100, 50) takes 158
    // x 118 from (101, 51). No scaling is needed, as m_displayImage already has the label's size.
    const QRect inner = m_window->geometry().adjusted(1, 1, -1, -1);
    m_window->setImage(QPixmap::fromImage(m_displayImage.copy(inner)));
    const QRect g = m_window->geometry();
    const QSize label = m_pictureLabel->size();
    // QRect::right() is left + width - 1, so a 160 wide window at 480 ends at 639, the last column
    // of a 640 wide label, and can go no further right.
    m_topButton->setEnabled(g.top() > 0);
    m_leftButton->setEnabled(g.left() > 0);
    m_rightButton->setEnabled(g.right() < label.width() - 1);
    m_bottomButton->setEnabled(g.bottom() < label.height() - 1);
}

// Repeats the edge tests of onUpdateImg because the slots are public and can be called while a
// button is disabled. Only the present position is tested, not the target, so the limit holds for
// steps of one pixel, as the four slots pass them.
void PIPDialog::moveWindow(int dx, int dy)
{
    if (!m_window)
        return;
    const QRect g = m_window->geometry();
    const QSize label = m_pictureLabel->size();
    if ((dy < 0 && g.top() <= 0) || (dx < 0 && g.left() <= 0) || (dx > 0 && g.right() >= label.width() - 1)
        || (dy > 0 && g.bottom() >= label.height() - 1))
        return;
    m_window->move(g.topLeft() + QPoint(dx, dy));
    onUpdateImg();
}

void PIPDialog::onTopBtnClicked()
{
    moveWindow(0, -1);
}

void PIPDialog::onBottomBtnClicked()
{
    moveWindow(0, 1);
}

void PIPDialog::onLeftBtnClicked()
{
    moveWindow(-1, 0);
}

void PIPDialog::onRightBtnClicked()
{
    moveWindow(1, 0);
}

void PIPDialog::onDefaultBtnClicked()
{
    if (!m_window)
        return;
    // setGeometry changes position and size together, so the crop and the state of the move
    // buttons have to be worked out anew.
    m_window->setGeometry(m_defaultRect.toRect());
    onUpdateImg();
}

void PIPDialog::onConfirmBtnClicked()
{
    // The base dialog accepts; the opener reads pipRect.
}

void PIPDialog::keyPressEvent(QKeyEvent* event)
{
    // An arrow key goes through the matching button, so it obeys the same limits as a mouse click.
    QPushButton* button = nullptr;
    switch (event->key()) {
    case Qt::Key_Up:
        button = m_topButton;
        break;
    case Qt::Key_Down:
        button = m_bottomButton;
        break;
    case Qt::Key_Left:
        button = m_leftButton;
        break;
    case Qt::Key_Right:
        button = m_rightButton;
        break;
    default:
        break;
    }
    // A disabled button ignores the click.
    if (button && m_window)
        button->click();
    // The event is passed on even after an arrow key was used, so the base dialog's own key
    // handling stays in force.
    BrixControl::CBaseDialogWithBottom::keyPressEvent(event);
}

} // namespace Tarvik
