/*
 * Offers the show modes as tiles and, below them, the options of the chosen mode. The constructor
 * builds the form first, then fills the model from the tile table and connects the widgets. User
 * actions end in signals, while the calls meant for the owner change the display silently. Slider
 * and spin box show one blend value: whichever the user changes writes the other with its signals
 * blocked. The current tile is kept in m_current, apart from the view's own selection.
 */
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeSelectWidget.h"

#include "app/ui/MaterialTakedAnalyze/widgets/AnalysisWidgetResources.h"
#include "app/ui/MaterialTakedAnalyze/widgets/ShowModeDelegate.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QSpacerItem>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// Mode is the number used in calls and signals, not the tile's position: mode 4 stands third and
// mode 2 fourth. Look a tile up by its mode, not by its row.
struct Tile
{
    int mode;
    const char* key;
    const char* picture;
};

// The tiles in their order, left to right.
const Tile kTiles[] = {
    {0, QT_TRANSLATE_NOOP("Tarvik::ShowModeSelectWidget", "ThermalImaging"),
     ":/Editor/ToolBar/Images/ShowModeComboBox/NormalPic_IR.jpeg"},
    {1, QT_TRANSLATE_NOOP("Tarvik::ShowModeSelectWidget", "TheFusion"),
     ":/Editor/ToolBar/Images/ShowModeComboBox/FusionPic_IR.jpeg"},
    {4, QT_TRANSLATE_NOOP("Tarvik::ShowModeSelectWidget", "SxuJKAxCHonrvFuzH"),
     ":/Editor/ToolBar/Images/ShowModeComboBox/BlendingPic_IR.jpeg"},
    {2, QT_TRANSLATE_NOOP("Tarvik::ShowModeSelectWidget", "PictureInPicture"),
     ":/Editor/ToolBar/Images/ShowModeComboBox/PIPPic_IR.jpeg"},
    {3, QT_TRANSLATE_NOOP("Tarvik::ShowModeSelectWidget", "VisibleLight"),
     ":/Editor/ToolBar/Images/ShowModeComboBox/VisPic_IR.jpeg"},
};

// Looks texts up in the context without the namespace, unlike tr(), which uses
// "Tarvik::ShowModeSelectWidget". The context in QT_TRANSLATE_NOOP must match the lookup, or the
// translation is not found.
QString showModeFormText(const char* key)
{
    return QCoreApplication::translate("ShowModeSelectWidget", key);
}

// Only %1 is replaced and the second percent sign stays, so 35 gives "35%".
QString percentText(int value)
{
    return QStringLiteral("%1%").arg(value, 0, 10);
}

QHBoxLayout* rowLayout(QWidget* row, const char* name)
{
    auto* layout = new QHBoxLayout(row);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(6);
    layout->setContentsMargins(5, 0, 0, 0);
    return layout;
}

// An option row with one underlined link and a spacer of the given width behind it.
QWidget* linkRow(QWidget* parent, const char* rowName, const char* layoutName, const char* buttonName,
                 const QString& text, int spacerWidth, BrixControl::CLinkButton** button)
{
    // The link is a child of the row, so hiding the row hides it too. The caller gets it through
    // the button argument to connect it.
    auto* row = new QWidget(parent);
    row->setObjectName(QString::fromLatin1(rowName));
    QHBoxLayout* layout = rowLayout(row, layoutName);
    *button = new BrixControl::CLinkButton(row);
    (*button)->setObjectName(QString::fromLatin1(buttonName));
    (*button)->setMode(1);
    (*button)->setText(text);
    layout->addWidget(*button);
    layout->addItem(new QSpacerItem(spacerWidth, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

} // namespace

ShowModeSelectWidget::ShowModeSelectWidget(QWidget* parent) : QWidget(parent)
{
    ensureAnalysisWidgetResources();
    // Must come first: the view, links, slider and spin box used below are created there.
    buildForm();
    m_model = new QStandardItemModel(this);
    for (const Tile& tile : kTiles) {
        auto* item = new QStandardItem(QIcon(QString::fromLatin1(tile.picture)), tr(tile.key));
        // The mode travels with the item; tileOf() and showMode() read it back from this role.
        item->setData(tile.mode, Qt::UserRole);
        item->setEditable(false);
        m_model->appendRow(item);
    }
    m_view->setModel(m_model);
    // The view does not take ownership of a delegate, so the parent given here is what frees it.
    m_view->setItemDelegate(new ShowModeDelegate(m_view));

    connect(m_pipButton, &QPushButton::clicked, this, &ShowModeSelectWidget::signalPipDlgShow);
    connect(m_fuseButton, &QPushButton::clicked, this, &ShowModeSelectWidget::signalFuseAlignOpend);
    // Dragging reports while the handle moves. The spin box reports on editingFinished instead,
    // that is on Enter or when it loses focus, so half-typed numbers are not sent.
    connect(m_slider, &QSlider::sliderMoved, this, &ShowModeSelectWidget::onSliderMoved);
    connect(m_slider, &QSlider::sliderPressed, this, &ShowModeSelectWidget::onSliderPressed);
    connect(m_spinBox, &QSpinBox::editingFinished, this, &ShowModeSelectWidget::onOpcCopEdited);
    connect(m_view, &QListView::clicked, this, &ShowModeSelectWidget::onShowModeSelected);
}

void ShowModeSelectWidget::buildForm()
{
    setObjectName(QStringLiteral("ShowModeSelectWidget"));
    resize(498, 300);
    setWindowTitle(showModeFormText(QT_TRANSLATE_NOOP("ShowModeSelectWidget", "ShowModeSelectWidget")));
    // A popup window of the dark tool bar: the lists' colour and a thin border.
    setAttribute(Qt::WA_StyledBackground);
    // Style sheets write the namespace separator :: as two hyphens; with the colons the selector
    // would not match this class.
    setStyleSheet(QStringLiteral("Tarvik--ShowModeSelectWidget { background: #282B30; border: 1px solid #3A3F48; }"
                                 "QPushButton#pInfoBtn { min-width: 24px; max-width: 24px; min-height: 24px;"
                                 " max-height: 24px; padding: 0; background: transparent; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setSpacing(6);
    // Only the side margins are fixed; top and bottom keep what the style gives.
    const QMargins styleMargins = layout->contentsMargins();
    layout->setContentsMargins(4, styleMargins.top(), 4, styleMargins.bottom());

    m_view = new QListView(this);
    m_view->setObjectName(QStringLiteral("pShowModeView"));
    m_view->setMinimumSize(400, 119);
    m_view->setStyleSheet(QString());
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setDragDropMode(QAbstractItemView::NoDragDrop);
    m_view->setIconSize(QSize(75, 64));
    // Static keeps the user from moving tiles about, which icon mode would otherwise allow.
    m_view->setMovement(QListView::Static);
    m_view->setResizeMode(QListView::Adjust);
    m_view->setSpacing(0);
    m_view->setViewMode(QListView::IconMode);
    layout->addWidget(m_view);

    m_blendRow = new QWidget(this);
    m_blendRow->setObjectName(QStringLiteral("pShowModeWidget"));
    QHBoxLayout* blend = rowLayout(m_blendRow, "horizontalLayout");
    m_label = new BrixControl::CLabel(m_blendRow);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_label->setText(showModeFormText(QT_TRANSLATE_NOOP("ShowModeSelectWidget", "Thermo-imaging ingreName")));
    blend->addWidget(m_label);
    m_infoButton = new BrixControl::CPushButton(m_blendRow);
    m_infoButton->setObjectName(QStringLiteral("pInfoBtn"));
    m_infoButton->setFixedSize(24, 24);
    m_infoButton->setIcon(QIcon(QStringLiteral(":/Editor/Button/Images/Button/icon_tanhao_nor.svg")));
    // The button gets hover events only with this attribute, and eventFilter() waits for one to
    // show the hint.
    m_infoButton->setAttribute(Qt::WA_Hover);
    m_infoButton->installEventFilter(this);
    blend->addWidget(m_infoButton);
    m_slider = new BrixControl::CSlider(Qt::Horizontal, m_blendRow);
    m_slider->setObjectName(QStringLiteral("pBlendingDegressSlider"));
    m_slider->setRange(0, 100);
    blend->addWidget(m_slider);
    m_spinBox = new QSpinBox(m_blendRow);
    m_spinBox->setObjectName(QStringLiteral("pBlendingDegreeEdit"));
    m_spinBox->setFixedSize(57, 32);
    m_spinBox->setButtonSymbols(QAbstractSpinBox::NoButtons);
    m_spinBox->setRange(0, 100);
    m_spinBox->setSuffix(QStringLiteral("%"));
    m_spinBox->setToolTip(locale().toString(0));
    blend->addWidget(m_spinBox);
    layout->addWidget(m_blendRow);

    m_fuseRow = linkRow(this, "pFuseWidget", "horizontalLayout_2", "pFuseAlignBtn",
                        showModeFormText(QT_TRANSLATE_NOOP("ShowModeSelectWidget", "PDopVReWZYdrvVBTv")), 366, &m_fuseButton);
    layout->addWidget(m_fuseRow);
    m_pipRow = linkRow(this, "pipWidget", "horizontalLayout_3", "pipButton",
                       showModeFormText(QT_TRANSLATE_NOOP("ShowModeSelectWidget", "Ringing the paintingButton")), 330,
                       &m_pipButton);
    m_pipRow->setMinimumHeight(23);
    layout->addWidget(m_pipRow);

    // No mode is chosen yet; showModeRow() brings up the row that fits.
    m_blendRow->hide();
    m_fuseRow->hide();
    m_pipRow->hide();
}

// Searches the rows for the stored mode and returns the first match, or null when no tile carries
// it. Callers must check for null.
QStandardItem* ShowModeSelectWidget::tileOf(int mode) const
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        QStandardItem* item = m_model->item(row);
        if (item->data(Qt::UserRole).toInt() == mode)
            return item;
    }
    return nullptr;
}

// The delegate reads the enabled flag to fade the tile, and onShowModeSelected() refuses a
// disabled one. Disabling the current tile does not change m_current, so showMode() still reports
// it. An unknown mode is ignored.
void ShowModeSelectWidget::setModeEnabled(int mode, bool enabled)
{
    if (QStandardItem* item = tileOf(mode)) {
        item->setEnabled(enabled);
        item->setSelectable(enabled);
    }
}

// 0 is also the mode of the first tile, so the result alone does not tell "none chosen" from that
// mode.
int ShowModeSelectWidget::showMode() const
{
    return m_current ? m_current->data(Qt::UserRole).toInt() : 0;
}

void ShowModeSelectWidget::setMixAlpha(int value)
{
    // 130 becomes 100 and -5 becomes 0.
    const int clamped = qBound(0, value, 100);
    writeSlider(clamped);
    writeSpinBox(clamped);
}

void ShowModeSelectWidget::selectMode(int mode)
{
    if (QStandardItem* item = tileOf(mode)) {
        m_view->setCurrentIndex(item->index());
        m_current = item;
    }
}

// Modes 0 and 3 have no options, so for them all three rows are hidden.
void ShowModeSelectWidget::showModeRow(int mode)
{
    m_fuseRow->setVisible(mode == 1);
    m_pipRow->setVisible(mode == 2);
    m_blendRow->setVisible(mode == 4);
}

QString ShowModeSelectWidget::modeText(int mode) const
{
    const QStandardItem* item = tileOf(mode);
    return item ? item->text() : QString();
}

// Sets both tool tips, since a drag changes the spin box here but not the slider, whose tip would
// otherwise keep the old percentage.
void ShowModeSelectWidget::writeSpinBox(int value)
{
    const QSignalBlocker blocker(m_spinBox);
    m_spinBox->setValue(value);
    m_spinBox->setToolTip(percentText(value));
    m_slider->setToolTip(percentText(value));
}

void ShowModeSelectWidget::writeSlider(int value)
{
    // While the handle is held down, setValue() can emit sliderMoved, which would come back
    // through onSliderMoved(). Blocking stops the signals only; the handle still moves.
    const QSignalBlocker blocker(m_slider);
    m_slider->setValue(value);
    m_slider->setToolTip(percentText(value));
    m_spinBox->setToolTip(percentText(value));
}

void ShowModeSelectWidget::onSliderMoved(int iValue)
{
    const int value = qBound(0, iValue, 100);
    writeSpinBox(value);
    emit signalOpticalComponentSetting(value);
}

// Reports the value as soon as the handle is pressed, even if no movement follows: a press at 40
// sends 40.
void ShowModeSelectWidget::onSliderPressed()
{
    const int value = qBound(0, m_slider->value(), 100);
    writeSpinBox(value);
    emit signalOpticalComponentSetting(value);
}

void ShowModeSelectWidget::onOpcCopEdited()
{
    const int value = qBound(0, m_spinBox->value(), 100);
    // The spin box already holds the typed value, so only the slider has to follow.
    writeSlider(value);
    emit signalOpticalComponentSetting(value);
}

void ShowModeSelectWidget::onShowModeSelected(QModelIndex index)
{
    if (!index.isValid())
        return;
    QStandardItem* item = m_model->itemFromIndex(index);
    if (!item || !item->isEnabled())
        return;
    const int mode = item->data(Qt::UserRole).toInt();
    showModeRow(mode);
    // Set before the signal, so a slot that asks showMode() gets the new mode.
    m_current = item;
    emit signalShowModeSetting(mode, item->text());
}

// Watches the info button and shows the hint as the mouse moves over it. The event is passed on to
// the base class and not consumed here.
bool ShowModeSelectWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_infoButton && event->type() == QEvent::HoverMove)
        BrixControl::CToolTip::showText(QPoint(0, 0), QCoreApplication::translate("Tarvik::ShowModeSelectWidget", "Adjust the effect ofMsg"), m_infoButton);
    return QWidget::eventFilter(watched, event);
}

} // namespace Tarvik
