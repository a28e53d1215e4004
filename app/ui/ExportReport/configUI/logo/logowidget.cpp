/*
 * Shows a report logo in a square tile that is either empty, with a caption and an upload button,
 * or filled with a scaled picture that paintEvent draws. Whether m_logo is null decides between
 * the two: it controls the painting and whether hovering brings up the LogoShadeFrame with its
 * delete and upload buttons. Deleting empties the tile at once and then reports it. Uploading is
 * only reported by signal; the receiver chooses the file and hands it back through setLogoPath or
 * setLogoPixmap.
 */
#include "app/ui/ExportReport/configUI/logo/logowidget.h"

#include "app/model/reportModel/boundedpicture.h"
#include "app/ui/ExportReport/header/documentheaderinfomgr.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpacerItem>
#include <QStyleOption>

namespace Tarvik {

namespace {
// Side of the square tile, set at construction and again whenever the tile is emptied.
constexpr int kLogoTileSide = 95;

QPushButton* logoButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    // The style sheet in LogoWidget selects buttons by this name, so a renamed button loses its
    // rules there.
    button->setObjectName(QString::fromLatin1(name));
    button->setFixedSize(64, 20);
    return button;
}

QSpacerItem* expandingSpacer(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum)
                                         : new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
}
} // namespace

// ---- LogoShadeFrame ----

LogoShadeFrame::LogoShadeFrame(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LogoShadeFrame"));
    resize(364, 106);
    setWindowTitle(QCoreApplication::translate("LogoShadeFrame", "LogoShadeFrame"));
    m_gridLayout = new QGridLayout(this);
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout_2 = new QGridLayout();
    m_gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    m_gridLayout_2->setSpacing(0);
    m_pDeleteBtn = logoButton(this, "m_pDeleteBtn");
    m_pDeleteBtn->setText(QCoreApplication::translate("LogoShadeFrame", "Delete9MAFC19R"));
    m_gridLayout_2->addWidget(m_pDeleteBtn, 0, 0);
    m_gridLayout_2->addItem(new QSpacerItem(20, 24, QSizePolicy::Minimum, QSizePolicy::Fixed), 1, 0);
    m_pUploadBtn = logoButton(this, "m_pUploadBtn");
    m_pUploadBtn->setText(QCoreApplication::translate("LogoShadeFrame", "ReUpload"));
    m_gridLayout_2->addWidget(m_pUploadBtn, 2, 0);
    // Spacers on all four sides keep the button column centred. In a tile of 95 the column takes
    // 20 + 24 + 20 = 64 in height and 64 in width, which leaves 31 each way to share.
    m_gridLayout->addItem(expandingSpacer(Qt::Vertical), 0, 1);
    m_gridLayout->addItem(expandingSpacer(Qt::Horizontal), 1, 0);
    m_gridLayout->addLayout(m_gridLayout_2, 1, 1);
    m_gridLayout->addItem(expandingSpacer(Qt::Horizontal), 1, 2);
    m_gridLayout->addItem(expandingSpacer(Qt::Vertical), 2, 1);
    setObjectName(QStringLiteral("m_pLogoShadeFrame"));
    setStyleSheet(QStringLiteral("background: rgba(0,0,0,0.50)"));
    connect(m_pDeleteBtn, &QPushButton::clicked, this, &LogoShadeFrame::signalDelete);
    connect(m_pUploadBtn, &QPushButton::clicked, this, &LogoShadeFrame::signalUpload);
}

// ---- LogoWidget ----

LogoWidget::LogoWidget(QWidget* parent) : QWidget(parent)
{
    setupUi();
    // Created after setupUi so that the frame stacks above the tile's other children; Qt puts
    // later siblings on top.
    m_shadeFrame = new LogoShadeFrame(this);
    m_shadeFrame->hide();
    setStyleSheet(QStringLiteral(
        "QWidget{background:#2E3136;}QLabel#label{font-size: 12px;color: #6d6f72;text-align: right;font-weight:bold;}"
        "QPushButton#m_pUploadBtn{border-radius: 10px;font-size: 12px;color: #E6E6E6;background:#202225;}"
        "QPushButton#m_pDeleteBtn{border-radius: 10px;font-size: 12px;color: #E6E6E6;background:#202225;}"
        "QPushButton#m_pUploadBtn:hover{border-radius: 10px;font-size: 12px;color: #E6E6E6;background:#3E3E40;}"));
    const QString upload = QCoreApplication::translate("LogoWidget", "UploadPicture");
    m_pUploadBtn->setText(upload);
    m_pUploadBtn->setToolTip(upload);
    // Replaces the size limits from setupUi, whose minimum width of 120 would otherwise keep the
    // tile from being square at 95.
    setFixedSize(kLogoTileSide, kLogoTileSide);
    // Both upload buttons, the tile's own and the one on the frame, end in the same signal, so a
    // receiver need not tell them apart.
    connect(m_pUploadBtn, &QPushButton::clicked, this, &LogoWidget::signalUpload);
    connect(m_shadeFrame, &LogoShadeFrame::signalDelete, this, &LogoWidget::onDelete);
    connect(m_shadeFrame, &LogoShadeFrame::signalUpload, this, &LogoWidget::signalUpload);
}

// Builds the empty state. The rows add up to 54 for the picture label, 16 for the caption, 4 for
// the gap and 20 for the button, 94 in all, so they just fit the tile's 95 and the vertical
// spacers shrink to almost nothing.
void LogoWidget::setupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("LogoWidget"));
    resize(120, 120);
    setMinimumSize(120, 94);
    setMaximumSize(120, 120);
    setWindowTitle(QCoreApplication::translate("LogoWidget", "LogoWidget"));
    m_gridLayout_3 = new QGridLayout(this);
    m_gridLayout_3->setObjectName(QStringLiteral("gridLayout_3"));
    m_gridLayout_3->setSpacing(0);
    m_gridLayout_3->setContentsMargins(0, 0, 0, 0);
    m_gridLayout_2 = new QGridLayout();
    m_gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
    m_gridLayout_2->setSpacing(0);
    m_gridLayout = new QGridLayout();
    m_gridLayout->setObjectName(QStringLiteral("gridLayout"));
    m_gridLayout->setSpacing(0);
    m_pLogoLabel = new QLabel(this);
    m_pLogoLabel->setObjectName(QStringLiteral("m_pLogoLabel"));
    m_pLogoLabel->setFixedSize(64, 54);
    m_gridLayout->addWidget(m_pLogoLabel, 0, 0, Qt::AlignCenter);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setMinimumSize(36, 16);
    m_label->setMaximumSize(80, 16);
    m_label->setAlignment(Qt::AlignCenter);
    m_gridLayout->addWidget(m_label, 1, 0, Qt::AlignCenter);
    m_gridLayout_2->addItem(expandingSpacer(Qt::Vertical), 0, 1);
    m_gridLayout_2->addLayout(m_gridLayout, 1, 1);
    m_gridLayout_2->addItem(new QSpacerItem(20, 4, QSizePolicy::Minimum, QSizePolicy::Fixed), 2, 1);
    m_gridLayout_2->addItem(expandingSpacer(Qt::Horizontal), 3, 0);
    m_pUploadBtn = logoButton(this, "m_pUploadBtn");
    m_gridLayout_2->addWidget(m_pUploadBtn, 3, 1);
    m_gridLayout_2->addItem(expandingSpacer(Qt::Horizontal), 3, 2);
    m_gridLayout_2->addItem(expandingSpacer(Qt::Vertical), 4, 1);
    m_gridLayout_3->addLayout(m_gridLayout_2, 0, 0);
}

void LogoWidget::setLogoPath(const QString& path)
{
    m_logoFile = path;
    // A chosen file is held to the header logos' bounds (bytes, a readable size of at most
    // 16384 a side) before anything is decoded, and is then read once at the tile's size.
    const QImage logo =
        DocumentHeaderInfoMgr::isAcceptableLogoFile(path) ? decodeBoundedPicture(path, size()) : QImage();
    // A refused file and one that fails to decode both end in the empty state, so an earlier logo
    // does not stay visible.
    if (logo.isNull())
        showEmpty();
    else
        setLogoPixmap(QPixmap::fromImage(logo));
}

void LogoWidget::setLogoPixmap(const QPixmap& pixmap)
{
    m_logo = pixmap;
    if (m_logo.isNull())
        return;
    // The picture is fitted into the tile with its proportions kept, so at least one side fills
    // it: 200 x 100 becomes 95 x 47. The labels and button are then hidden, as child widgets would
    // cover what paintEvent draws.
    m_logo = pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    m_pLogoLabel->hide();
    m_label->hide();
    m_pUploadBtn->hide();
    update();
    setFixedSize(width(), height());
}

QPoint LogoWidget::logoPosition() const
{
    // Centres the logo along the side it does not fill. A logo of 95 x 47 in a tile of 95 goes to
    // (0, 24), as (95 - 47) / 2 is 24; one of 47 x 95 goes to (24, 0).
    if (m_logo.width() == width())
        return QPoint(0, (height() - m_logo.height()) / 2);
    return QPoint((width() - m_logo.width()) / 2, 0);
}

void LogoWidget::onMouseEnter()
{
    // An empty tile gets no frame, since its own upload button is showing.
    if (m_logo.isNull())
        return;
    m_shadeFrame->move(0, 0);
    m_shadeFrame->show();
    // The frame is in no layout, so it is fitted to the tile each time it is shown.
    m_shadeFrame->resize(size());
}

void LogoWidget::onMouseLeave()
{
    // The frame is a child of the tile, so moving onto its buttons does not count as leaving and
    // does not hide it.
    m_shadeFrame->hide();
}

void LogoWidget::showEmpty()
{
    m_shadeFrame->hide();
    // With m_logo null, paintEvent draws the background alone and hovering no longer brings up the
    // frame.
    m_logo = QPixmap();
    m_pLogoLabel->show();
    m_label->show();
    m_pUploadBtn->show();
    setFixedSize(kLogoTileSide, kLogoTileSide);
    update();
}

void LogoWidget::onDelete()
{
    // Emptied before the signal, so receivers already find the tile in its empty state and may set
    // a new logo from their slot.
    showEmpty();
    emit signalDelete();
}

void LogoWidget::onUpload()
{
    emit signalUpload();
}

void LogoWidget::enterEvent(QEvent* event)
{
    onMouseEnter();
    QWidget::enterEvent(event);
}

void LogoWidget::leaveEvent(QEvent* event)
{
    onMouseLeave();
    QWidget::leaveEvent(event);
}

void LogoWidget::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass does not paint its style sheet background by itself, so the style is
    // asked to do it. It has to come before the logo, which it would otherwise cover.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    if (!m_logo.isNull())
        painter.drawPixmap(logoPosition(), m_logo);
}

} // namespace Tarvik
