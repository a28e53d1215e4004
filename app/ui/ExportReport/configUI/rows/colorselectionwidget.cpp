#include "app/ui/ExportReport/configUI/rows/colorselectionwidget.h"

#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStandardItemModel>

namespace Tarvik {

class Ui_ColorSelectionWidget
{
public:
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* pTitleLab = nullptr;
    BrixControl::CComboBox* fontColorComobBox = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "ColorSelectionWidget", QSize(237, 24));
        horizontalLayout = new QHBoxLayout(form);
        horizontalLayout->setSpacing(6);
        horizontalLayout->setContentsMargins(0, 0, 0, 0);
        pTitleLab = FormParts::child<BrixControl::CLabel>(form, "pTitleLab");
        pTitleLab->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        horizontalLayout->addWidget(pTitleLab);
        fontColorComobBox = FormParts::child<BrixControl::CComboBox>(form, "fontColorComobBox");
        fontColorComobBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        fontColorComobBox->setFixedHeight(24);
        fontColorComobBox->setIconSize(QSize(18, 18));
        horizontalLayout->addWidget(fontColorComobBox);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("ColorSelectionWidget", "ColorSelectionWidget"));
        pTitleLab->setText(QCoreApplication::translate("ColorSelectionWidget", "TextColorName"));
    }
};

namespace {

const QRgb kSwatches[] = {0xFFFFFFFF, 0xFF000000, 0xFF7F7F7F, 0xFFFF0000, 0xFFFE7503,
                          0xFFFFBD00, 0xFF7ED233, 0xFF00B3F6, 0xFF0072C6, 0xFF792BA6};

const QColor kFrameBlue(7, 141, 245);

QPixmap swatchIcon(QRgb colour)
{
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setBrush(QColor::fromRgba(colour));
    painter.setPen(QColor(255, 255, 255, 200));
    painter.drawRect(QRect(QPoint(0, 0), QPoint(16, 16)));
    return pixmap;
}

bool isHeader(const QModelIndex& index)
{
    return !index.data(Qt::DisplayRole).toString().isEmpty();
}

} // namespace

ColorSelectionDelegate::ColorSelectionDelegate(QObject* parent) : QStyledItemDelegate(parent)
{
}

void ColorSelectionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    painter->save();
    const QPoint topLeft = option.rect.topLeft();
    if (isHeader(index)) {
        QFont font = painter->font();
        font.setPixelSize(12);
        painter->setFont(font);
        painter->setPen(QColor(255, 255, 255, 255));
        painter->drawText(QRect(topLeft, QSize(235, 20)), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data(Qt::DisplayRole).toString());
    } else {
        const QRect square(topLeft, QSize(16, 16));
        if ((option.state & QStyle::State_MouseOver) || (option.state & QStyle::State_Selected)) {
            painter->setPen(QPen(kFrameBlue, 2));
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(square);
        }
        painter->setPen(Qt::NoPen);
        painter->fillRect(square, QColor::fromRgba(index.data(ColorSelectionWidget::ColorRole).toUInt()));
    }
    painter->restore();
}

QSize ColorSelectionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    Q_UNUSED(option)
    return isHeader(index) ? QSize(235, 20) : QSize(18, 18);
}

ColorSelectionWidget::ColorSelectionWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_ColorSelectionWidget>())
{
    ui->setupUi(this);
    m_model = new QStandardItemModel(this);
    auto* header = new QStandardItem(QCoreApplication::translate("Tarvik::ColorSelectionWidget", "StandardColorName"));
    m_model->appendRow(header);
    for (QRgb colour : kSwatches) {
        auto* item = new QStandardItem(QIcon(swatchIcon(colour)), QString());
        item->setData(static_cast<uint>(colour), ColorRole);
        m_model->appendRow(item);
    }
    QComboBox* combo = ui->fontColorComobBox;
    m_listView = new QListView(combo);
    m_listView->setObjectName(QStringLiteral("colorListView"));
    combo->setView(m_listView);
    combo->setModel(m_model);
    m_listView->setViewMode(QListView::IconMode);
    m_listView->setFlow(QListView::LeftToRight);
    m_listView->setMovement(QListView::Static);
    m_listView->setResizeMode(QListView::Adjust);
    m_listView->setSpacing(6);
    m_listView->setMinimumWidth(250);
    m_listView->setStyleSheet(QStringLiteral("QListView{background-color: #313742;}"));
    m_listView->setItemDelegate(new ColorSelectionDelegate(this));
    combo->setMaxVisibleItems(2);
    // The combo box sizes its popup for a list of rows, one per entry: the swatches stand side
    // by side in one, so the popup is cut down to what its rows show.
    if (QWidget* container = m_listView->parentWidget())
        container->installEventFilter(this);
    {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(0);
    }
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ColorSelectionWidget::onCurrentIndexChanged);
}

ColorSelectionWidget::~ColorSelectionWidget() = default;

bool ColorSelectionWidget::eventFilter(QObject* watched, QEvent* event)
{
    auto* container = qobject_cast<QWidget*>(watched);
    if (event->type() != QEvent::Show || !container || container != m_listView->parentWidget())
        return QWidget::eventFilter(watched, event);
    m_listView->doItemsLayout();
    int bottom = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        bottom = qMax(bottom, m_listView->visualRect(m_model->index(row, 0)).bottom() + m_listView->verticalScrollBar()->value());
    // The rows, the spacing below the last and the frames of the list and of its window.
    const int wanted = bottom + 1 + m_listView->spacing() + 2 * m_listView->frameWidth()
        + (container->height() - m_listView->height());
    if (bottom > 0 && wanted < container->height()) {
        // A popup that opened above the box keeps its lower edge at the box.
        const QWidget* combo = ui->fontColorComobBox;
        const bool above = container->geometry().top() < combo->mapToGlobal(QPoint(0, 0)).y();
        QRect geometry = container->geometry();
        if (above)
            geometry.setTop(geometry.bottom() - wanted + 1);
        else
            geometry.setHeight(wanted);
        container->setGeometry(geometry);
    }
    return QWidget::eventFilter(watched, event);
}

void ColorSelectionWidget::setCurrentColor(const QColor& color)
{
    const uint wanted = 0xFF000000u | (color.rgba() & 0x00FFFFFFu);
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QVariant value = m_model->item(row)->data(ColorRole);
        if (value.isValid() && value.toUInt() == wanted) {
            const QSignalBlocker blocker(ui->fontColorComobBox);
            ui->fontColorComobBox->setCurrentIndex(row);
            m_shownRow = row;
            return;
        }
    }
}

void ColorSelectionWidget::setTitle(const QString& title)
{
    ui->pTitleLab->setText(title);
}

int ColorSelectionWidget::currentRow() const
{
    return ui->fontColorComobBox->currentIndex();
}

QListView* ColorSelectionWidget::listView() const
{
    return m_listView;
}

void ColorSelectionWidget::onCurrentIndexChanged(int index)
{
    if (index < 0 || index >= m_model->rowCount())
        return;
    if (isHeader(m_model->index(index, 0))) {
        // Back to the colour chosen last, or to the colour shown before when none was chosen.
        const QSignalBlocker blocker(ui->fontColorComobBox);
        ui->fontColorComobBox->setCurrentIndex(lastColorRow >= 0 ? lastColorRow : m_shownRow);
        return;
    }
    lastColorRow = index;
    m_shownRow = index;
    emit signalsCurrentColorChanged(QColor::fromRgba(m_model->item(index)->data(ColorRole).toUInt()));
}

} // namespace Tarvik
