#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"

#include "app/ui/ExportReport/configUI/configuiresources.h"
#include "app/ui/ExportReport/document/reportlineitemobj.h"
#include "app/ui/ExportReport/reportCell/pseudocolorcellitem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "core/units/units.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QGraphicsLinearLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPixmap>
#include <QSpacerItem>

#include <cmath>
#include <type_traits>
#include <utility>

namespace Tarvik {

class Ui_WidthAndHeightSettingWidget
{
public:
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    BrixControl::CFixedContentLineEdit* pWidthEdit = nullptr;
    QLabel* pLockAspectRatioFlag = nullptr;
    BrixControl::CFixedContentLineEdit* pHeightEdit = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "WidthAndHeightSettingWidget", QSize(207, 52));
        form->setMaximumHeight(60);
        gridLayout = FormParts::layout<QGridLayout>(form, "gridLayout", 6);
        horizontalLayout = FormParts::layout<QHBoxLayout>(nullptr, "horizontalLayout", 6);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        horizontalLayout->addWidget(label);
        horizontalLayout->addItem(new QSpacerItem(393, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        gridLayout->addLayout(horizontalLayout, 0, 0, 1, 3);
        pWidthEdit = FormParts::child<BrixControl::CFixedContentLineEdit>(form, "pWidthEdit");
        pWidthEdit->setFixedHeight(24);
        gridLayout->addWidget(pWidthEdit, 1, 0);
        pLockAspectRatioFlag = FormParts::child<QLabel>(form, "pLockAspectRatioFlag");
        pLockAspectRatioFlag->setFixedSize(16, 16);
        gridLayout->addWidget(pLockAspectRatioFlag, 1, 1);
        pHeightEdit = FormParts::child<BrixControl::CFixedContentLineEdit>(form, "pHeightEdit");
        pHeightEdit->setFixedHeight(24);
        gridLayout->addWidget(pHeightEdit, 1, 2);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("WidthAndHeightSettingWidget", "WidthAndHeightSettingWidget"));
        label->setText(QCoreApplication::translate("WidthAndHeightSettingWidget", "SizeGCHK1ERN"));
    }
};

namespace {

QString hundredths(double pixels)
{
    return formatNumber(pixels / 100.0, 2);
}

// Lines that place a list of cells from a position and carry what no longer fits into the
// following lines.
template <class Line, class = void>
struct HasInsertCells : std::false_type
{
};
template <class Line>
struct HasInsertCells<Line, std::void_t<decltype(std::declval<Line&>().insertCells(
                                std::declval<QList<ReportCellItem*>>(), 0))>> : std::true_type
{
};

// Places the cell again at its index, so the cells after it that no longer fit move on.
template <class Line>
void reflowFrom(Line* line, ReportCellItem* cell, int index)
{
    if constexpr (HasInsertCells<Line>::value) {
        auto* layout = dynamic_cast<QGraphicsLinearLayout*>(line->layout());
        if (!layout)
            return;
        layout->removeItem(cell);
        line->insertCells(QList<ReportCellItem*>{cell}, index);
    } else {
        // A line without overflow lays itself out again on its own.
        (void)line;
        (void)cell;
        (void)index;
    }
}

} // namespace

WidthAndHeightSettingWidget::WidthAndHeightSettingWidget(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_WidthAndHeightSettingWidget>())
{
    initConfigUiResources();
    ui->setupUi(this);
    ui->pLockAspectRatioFlag->setPixmap(QPixmap(QStringLiteral(":/Editor/Button/Images/Button/common_lock.svg")));
    ui->pLockAspectRatioFlag->setVisible(keepAspectRatio);
    ui->pWidthEdit->SetLabelText(1, QStringLiteral("W"));
    ui->pHeightEdit->SetLabelText(1, QStringLiteral("H"));
    ui->pWidthEdit->setEnabled(false);
    ui->pHeightEdit->setEnabled(false);
    connect(ui->pWidthEdit, &BrixControl::CLineEdit::SignalEditingFinished, this,
            &WidthAndHeightSettingWidget::onWidthChanged);
    connect(ui->pHeightEdit, &BrixControl::CLineEdit::SignalEditingFinished, this,
            &WidthAndHeightSettingWidget::onHeightChanged);
}

WidthAndHeightSettingWidget::~WidthAndHeightSettingWidget()
{
    if (m_reportCell)
        m_reportCell->detach(this);
}

void WidthAndHeightSettingWidget::setReportCell(ReportCellItem* cell)
{
    if (m_reportCell)
        m_reportCell->detach(this);
    m_reportCell = cell;
    if (!cell)
        return;
    cell->attach(this);
    const QRectF rect = cell->rectInParent();
    m_cellWidth = rect.width();
    m_cellHeight = rect.height() == 0 ? 1.0 : rect.height();
    showSize();
    const int flags = cell->layoutNodeRectLayout() ? cell->layoutNodeRectLayout()->nodeFlags() : 0;
    if (flags & NodeRectLayout::CornerNodes) {
        ui->pWidthEdit->setEnabled(true);
        ui->pHeightEdit->setEnabled(true);
    } else if (flags & NodeRectLayout::SideNodes) {
        ui->pWidthEdit->setEnabled(true);
    } else if (flags & NodeRectLayout::TopBottomNodes) {
        ui->pHeightEdit->setEnabled(true);
    }
}

ReportCellItem* WidthAndHeightSettingWidget::reportCell() const
{
    return m_reportCell;
}

void WidthAndHeightSettingWidget::lockAspectRatio()
{
    keepAspectRatio = true;
    ui->pLockAspectRatioFlag->setVisible(true);
}

bool WidthAndHeightSettingWidget::isAspectRatioLocked() const
{
    return keepAspectRatio;
}

QSizeF WidthAndHeightSettingWidget::maximumCellSize() const
{
    double width = kLinePixelWidth;
    if (auto* picture = dynamic_cast<RadiometricCellItem*>(m_reportCell)) {
        PseudoColorCellItem* bar = picture->paletteCell();
        if (bar && picture->isPaletteVisible() && bar->isVisible())
            width -= static_cast<int>(bar->rectInParent().width());
    }
    return QSizeF(width, kMaximumHeight);
}

double WidthAndHeightSettingWidget::aspectRatio() const
{
    if (m_cellHeight <= 0)
        return 1.0;
    if (!m_reportCell)
        return m_cellWidth / m_cellHeight;
    const double ratio = m_reportCell->aspectRatio();
    return ratio != 0 ? ratio : m_cellWidth / m_cellHeight;
}

double WidthAndHeightSettingWidget::cellWidth() const
{
    return m_cellWidth;
}

double WidthAndHeightSettingWidget::cellHeight() const
{
    return m_cellHeight;
}

BrixControl::CFixedContentLineEdit* WidthAndHeightSettingWidget::widthEdit() const
{
    return ui->pWidthEdit;
}

BrixControl::CFixedContentLineEdit* WidthAndHeightSettingWidget::heightEdit() const
{
    return ui->pHeightEdit;
}

void WidthAndHeightSettingWidget::update(ReportCellItem* subject)
{
    Q_UNUSED(subject)
    if (!m_reportCell)
        return;
    const QRectF rect = m_reportCell->rectInParent();
    m_cellWidth = rect.width();
    m_cellHeight = rect.height();
    showSize();
}

void WidthAndHeightSettingWidget::subjectDestroyed(ReportCellItem* subject)
{
    if (subject != m_reportCell)
        return;
    m_reportCell = nullptr;
    m_cellWidth = 0;
    m_cellHeight = 0;
    showSize();
}

void WidthAndHeightSettingWidget::showSize()
{
    const QSignalBlocker widthBlocker(ui->pWidthEdit);
    const QSignalBlocker heightBlocker(ui->pHeightEdit);
    ui->pWidthEdit->setText(hundredths(m_cellWidth));
    ui->pHeightEdit->setText(hundredths(m_cellHeight));
}

bool WidthAndHeightSettingWidget::readSize(const QString& text, double& pixels)
{
    bool ok = false;
    double value = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value) || value <= 0)
        return false;
    pixels = value * 100.0;
    return true;
}

void WidthAndHeightSettingWidget::onWidthChanged(const QString& text)
{
    double width = 0;
    if (!readSize(text, width)) {
        showSize();
        return;
    }
    const double limit = maximumCellSize().width();
    if (width > limit) {
        const QSignalBlocker blocker(ui->pWidthEdit);
        ui->pWidthEdit->setText(hundredths(limit));
        width = limit;
    }
    if (std::abs(width - m_cellWidth) <= 1e-6)
        return;
    if (keepAspectRatio) {
        const double ratio = aspectRatio();
        m_cellWidth = width;
        m_cellHeight = width / ratio;
        const QSignalBlocker blocker(ui->pHeightEdit);
        ui->pHeightEdit->setText(hundredths(m_cellHeight));
    } else {
        m_cellWidth = width;
    }
    applyToCell(true);
}

void WidthAndHeightSettingWidget::onHeightChanged(const QString& text)
{
    double height = 0;
    if (!readSize(text, height)) {
        showSize();
        return;
    }
    if (height > kMaximumHeight) {
        const QSignalBlocker blocker(ui->pHeightEdit);
        ui->pHeightEdit->setText(hundredths(kMaximumHeight));
        height = kMaximumHeight;
    }
    if (std::abs(height - m_cellHeight) <= 1e-6)
        return;
    if (keepAspectRatio) {
        const double ratio = aspectRatio();
        double width = ratio * height;
        const double limit = maximumCellSize().width();
        if (width > limit) {
            width = limit;
            height = limit / ratio;
        }
        m_cellWidth = width;
        m_cellHeight = height;
        showSize();
    } else {
        m_cellHeight = height;
    }
    applyToCell(keepAspectRatio);
}

void WidthAndHeightSettingWidget::applyToCell(bool reflowLine)
{
    ReportCellItem* cell = m_reportCell;
    if (!cell)
        return;
    QRectF rect = cell->rectInParent();
    rect.setSize(QSizeF(std::trunc(m_cellWidth), std::trunc(m_cellHeight)));
    cell->setRectInParent(rect, false);
    if (!reflowLine || !m_reportCell)
        return;
    auto* line = dynamic_cast<ReportLineItemObj*>(cell->parentItem());
    if (!line)
        return;
    const int index = line->indexOfCell(cell);
    if (index >= 0)
        reflowFrom(line, cell, index);
}

} // namespace Tarvik
