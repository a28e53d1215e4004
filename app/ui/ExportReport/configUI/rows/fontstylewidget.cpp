/*
 * Lets the user pick weight, size and colour of report text and sends a choice on as one signal
 * with its kind. The bold and size selectors are combo boxes whose entries carry the value as item
 * data, so a choice is read back by row. It travels from the combo box through the selector's own
 * signal to FontStyleWidget, which wraps it in a QVariant. Weight and size set by the program go
 * the other way with the combo box's signals blocked, so showing a stored style does not come back
 * as an edit.
 */
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"

#include "app/ui/ExportReport/configUI/rows/colorselectionwidget.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace Tarvik {

// Creates and holds the form's parts. The pointers do not own them, since the widgets are children
// of the form. setupUi() has to run before the pointers are used.
class Ui_FontStyleWidget
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    FontBoldWidget* pFontBoldWidget = nullptr;
    FontSizeWidget* pFontSizeWidget = nullptr;
    ColorSelectionWidget* pFontColorWidget = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "FontStyleWidget", QSize(330, 96));
        verticalLayout = FormParts::layout<QVBoxLayout>(form, "verticalLayout", 6);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        label->setMaximumHeight(20);
        label->setStyleSheet(QString());
        verticalLayout->addWidget(label);
        // Made without a widget, as the form already has its layout; addLayout() below gives it a
        // place and a parent.
        horizontalLayout = FormParts::layout<QHBoxLayout>(nullptr, "horizontalLayout", 6);
        pFontBoldWidget = FormParts::child<FontBoldWidget>(form, "pFontBoldWidget");
        pFontBoldWidget->setMaximumHeight(60);
        horizontalLayout->addWidget(pFontBoldWidget);
        pFontSizeWidget = FormParts::child<FontSizeWidget>(form, "pFontSizeWidget");
        pFontSizeWidget->setMaximumHeight(60);
        horizontalLayout->addWidget(pFontSizeWidget);
        verticalLayout->addLayout(horizontalLayout);
        pFontColorWidget = FormParts::child<ColorSelectionWidget>(form, "pFontColorWidget");
        pFontColorWidget->setMaximumHeight(60);
        verticalLayout->addWidget(pFontColorWidget);
        retranslateUi(form);
        // The slots of FontStyleWidget do not follow Qt's naming pattern for this call and are
        // connected in its constructor.
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("FontStyleWidget", "FontStyleWidget"));
        label->setText(QCoreApplication::translate("FontStyleWidget", "fontSetupName"));
    }
};

namespace {

// The owner must have no layout yet: the one made here is installed on it and holds just the combo
// box.
BrixControl::CComboBox* newRowComboBox(QWidget* owner, const char* name)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* combo = new BrixControl::CComboBox(owner);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setFixedHeight(24);
    layout->addWidget(combo);
    return combo;
}

} // namespace

FontBoldWidget::FontBoldWidget(QWidget* parent) : QWidget(parent)
{
    m_comboBox = newRowComboBox(this, "fontBoldComboBox");
    // Row 0 is regular and row 1 bold, an order that setBold() and setRegularHidden() depend on.
    // The first item added becomes current at once, so the signal is connected after both.
    m_comboBox->addItem(QCoreApplication::translate("Tarvik::FontBoldWidget", "GeneralName"), false);
    m_comboBox->addItem(QCoreApplication::translate("Tarvik::FontBoldWidget", "BFName"), true);
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FontBoldWidget::onCurrentIndexChanged);
}

void FontBoldWidget::setBold(bool bold)
{
    const QSignalBlocker blocker(m_comboBox);
    m_comboBox->setCurrentIndex(bold ? 1 : 0);
}

void FontBoldWidget::setRegularHidden(bool hidden)
{
    // The row is hidden in the list but stays in the model, so setBold(false) can still make it
    // current. A view that is not a QListView is left as it is.
    if (auto* list = qobject_cast<QListView*>(m_comboBox->view()))
        list->setRowHidden(0, hidden);
}

BrixControl::CComboBox* FontBoldWidget::comboBox() const
{
    return m_comboBox;
}

void FontBoldWidget::onCurrentIndexChanged(int index)
{
    // The index is -1 when the box has no current entry, and then there is no weight to report.
    if (index >= 0)
        emit signalFontBlodChanged(m_comboBox->itemData(index).toBool());
}

FontSizeWidget::FontSizeWidget(QWidget* parent) : QWidget(parent)
{
    m_comboBox = newRowComboBox(this, "fontSizeComboBox");
    m_model = new QStandardItemModel(this);
    struct SizeEntry
    {
        QString text;
        int size;
        int previewPoints;
    };
    // Text, report size and preview points. The size is what the signal carries; the points just
    // style the entry, so the 148 entry is previewed at 42 points.
    const SizeEntry entries[] = {
        {QCoreApplication::translate("Tarvik::FontSizeWidget", "TitleMQxxRuKW"), 148, 42},
        {QCoreApplication::translate("Tarvik::FontSizeWidget", "TitlegSJwsbuFFE"), 85, 24},
        {QCoreApplication::translate("Tarvik::FontSizeWidget", "TitledBlpCdDojO"), 42, 12},
        {QCoreApplication::translate("Tarvik::FontSizeWidget", "Content"), 32, 9},
    };
    for (const SizeEntry& entry : entries) {
        auto* item = new QStandardItem(entry.text);
        item->setData(entry.size, SizeRole);
        QFont font = defaultReportFont();
        font.setPointSize(entry.previewPoints);
        item->setData(font, Qt::FontRole);
        // The 42 point preview gets a size of its own; the other entries leave theirs to the list.
        if (entry.size == 148)
            item->setSizeHint(QSize(100, 55));
        m_model->appendRow(item);
    }
    // Taking the model makes its first row current, so this comes before the connection too.
    m_comboBox->setModel(m_model);
    if (auto* list = qobject_cast<QListView*>(m_comboBox->view())) {
        list->setMinimumWidth(200);
        list->setSpacing(4);
        list->setStyleSheet(QStringLiteral("QListView{background-color: #313742;}"));
    }
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &FontSizeWidget::onCurrentIndexChanged);
}

// Deleting a child also takes it off this widget's child list, so it is not deleted again later.
FontSizeWidget::~FontSizeWidget()
{
    // The box goes before the model it shows.
    delete m_comboBox;
}

void FontSizeWidget::setFontSize(int size)
{
    for (int row = 0; row < m_model->rowCount(); ++row) {
        // Sizes must match exactly: 85 selects row 1, while 86 matches no row and leaves the
        // current one.
        if (m_model->item(row)->data(SizeRole).toInt() == size) {
            const QSignalBlocker blocker(m_comboBox);
            m_comboBox->setCurrentIndex(row);
            return;
        }
    }
}

BrixControl::CComboBox* FontSizeWidget::comboBox() const
{
    return m_comboBox;
}

void FontSizeWidget::onCurrentIndexChanged(int index)
{
    if (index >= 0 && index < m_model->rowCount())
        emit signalFontSizeChanged(m_model->item(index)->data(SizeRole).toInt());
}

FontStyleWidget::FontStyleWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui_FontStyleWidget>())
{
    // Registered under the name used in the signal's declaration, which queued connections look
    // up.
    qRegisterMetaType<FontChangeType>("Tarvik::FontChangeType");
    ui->setupUi(this);
    connect(ui->pFontColorWidget, &ColorSelectionWidget::signalsCurrentColorChanged, this,
            &FontStyleWidget::onFontColorChanged);
    connect(ui->pFontSizeWidget, &FontSizeWidget::signalFontSizeChanged, this, &FontStyleWidget::onFontSizeChanged);
    connect(ui->pFontBoldWidget, &FontBoldWidget::signalFontBlodChanged, this, &FontStyleWidget::onFontBoldChanged);
}

// Defined here, where Ui_FontStyleWidget is complete, because the unique_ptr has to delete it.
FontStyleWidget::~FontStyleWidget() = default;

void FontStyleWidget::setFontBold(bool bold)
{
    ui->pFontBoldWidget->setBold(bold);
}

void FontStyleWidget::setFontSize(int size)
{
    ui->pFontSizeWidget->setFontSize(size);
}

void FontStyleWidget::setFontColor(const QColor& color)
{
    ui->pFontColorWidget->setCurrentColor(color);
}

void FontStyleWidget::setRegularHidden(bool hidden)
{
    ui->pFontBoldWidget->setRegularHidden(hidden);
}

FontBoldWidget* FontStyleWidget::boldWidget() const
{
    return ui->pFontBoldWidget;
}

FontSizeWidget* FontStyleWidget::sizeWidget() const
{
    return ui->pFontSizeWidget;
}

ColorSelectionWidget* FontStyleWidget::colorWidget() const
{
    return ui->pFontColorWidget;
}

void FontStyleWidget::onFontColorChanged(const QColor& color)
{
    emit signalFontChanged(FontChangeType::ColorChanged, color);
}

void FontStyleWidget::onFontSizeChanged(int size)
{
    emit signalFontChanged(FontChangeType::SizeChanged, size);
}

// Choosing row 1 of the bold box arrives here as true and leaves as BoldChanged with a bool of
// true.
void FontStyleWidget::onFontBoldChanged(bool bold)
{
    emit signalFontChanged(FontChangeType::BoldChanged, bold);
}

} // namespace Tarvik
