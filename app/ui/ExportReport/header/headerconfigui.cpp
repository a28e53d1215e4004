/*
 * Builds and runs the editor for one header part: a check box, a picture/text choice and a
 * two-page stack with the logo list and the text field. setupUi must run first, because the rest
 * of the constructor configures and connects the widgets it creates. User actions go from
 * onHeaderCheckBoxClick to onHeaderTypeChange and on to a picture or text signal, or end in the
 * clear signal when the box is off. setHeaderInfo loads a record into the widgets and then takes
 * that same path once. The widgets themselves hold the choices, so the getters read straight from
 * them.
 */
#include "app/ui/ExportReport/header/headerconfigui.h"

#include "app/ui/ExportReport/header/documentheaderinfomgr.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixviews.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace Tarvik {

namespace {
constexpr int kHeaderTextLimit = 20;
}

HeaderConfigUI::HeaderConfigUI(QWidget* parent) : QWidget(parent)
{
    setupUi();
    m_textEdit->setMaxNum(kHeaderTextLimit);
    m_textEdit->setTextEditType(1);
    m_stackedWidget->setCurrentIndex(0);
    m_picRadioBtn->setChecked(true);
    m_listView = new QListView(m_comboBox);
    m_listView->setObjectName(QStringLiteral("logoListView"));
    m_listView->setIconSize(QSize(108, 32));
    m_comboBox->setView(m_listView);
    new BrixControl::CScrollBarDelegate(m_listView);

    connect(m_addLogoBtn, &QPushButton::clicked, this, &HeaderConfigUI::onAddLogo);
    // clicked fires for the user's clicks but not for setChecked, so setHeaderInfo can set the box
    // and the radio buttons without running these slots halfway through.
    connect(m_headerCheckBox, &QCheckBox::clicked, this, &HeaderConfigUI::onHeaderCheckBoxClick);
    connect(m_picRadioBtn, &QAbstractButton::clicked, this, &HeaderConfigUI::onHeaderTypeChange);
    connect(m_textRadioBtn, &QAbstractButton::clicked, this, &HeaderConfigUI::onHeaderTypeChange);
    connect(m_textEdit, &BrixControl::CFieldTextEdit::SignalTextChanged, this,
            [this] { onContentTextChange(m_textEdit->toPlainText()); });
    connect(m_comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &HeaderConfigUI::onComboboxClick);
}

void HeaderConfigUI::setupUi()
{
    setObjectName(QStringLiteral("HeaderConfigUI"));
    resize(334, 110);
    setMinimumWidth(334);
    setMaximumWidth(334);
    setWindowTitle(tr("HeaderConfigUI"));
    auto* column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto* top = new QHBoxLayout;
    top->setObjectName(QStringLiteral("horizontalLayout"));
    top->setSpacing(6);
    m_headerCheckBox = new QCheckBox(this);
    m_headerCheckBox->setObjectName(QStringLiteral("headerCheckBox"));
    m_headerCheckBox->setIconSize(QSize(16, 16));
    top->addWidget(m_headerCheckBox);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_headerTypeWidget = new QWidget(this);
    m_headerTypeWidget->setObjectName(QStringLiteral("HeaderTypeWidget"));
    auto* types = new QHBoxLayout(m_headerTypeWidget);
    types->setSpacing(30);
    types->setContentsMargins(0, 0, 10, 0);
    // The two buttons have to exclude each other: isPicture and onHeaderTypeChange look at the
    // picture button alone and take unchecked to mean text.
    m_picRadioBtn = new BrixControl::CRadioButton(tr("Picture"), m_headerTypeWidget);
    m_picRadioBtn->setObjectName(QStringLiteral("picRadioBtn"));
    m_picRadioBtn->setChecked(true);
    m_textRadioBtn = new BrixControl::CRadioButton(tr("TextButton"), m_headerTypeWidget);
    m_textRadioBtn->setObjectName(QStringLiteral("textRadioBtn"));
    types->addWidget(m_picRadioBtn);
    types->addWidget(m_textRadioBtn);
    top->addWidget(m_headerTypeWidget);
    column->addLayout(top);

    m_stackedWidget = new QStackedWidget(this);
    m_stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto* pageRow = new QHBoxLayout(page);
    pageRow->setSpacing(6);
    pageRow->setContentsMargins(0, 0, 0, 0);
    m_comboBox = new BrixControl::CComboBox(page);
    m_comboBox->setObjectName(QStringLiteral("relevancyPropertyTypeCombox"));
    m_comboBox->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_comboBox->setFixedHeight(32);
    m_comboBox->setIconSize(QSize(108, 32));
    m_comboBox->setMaxVisibleItems(6);
    pageRow->addWidget(m_comboBox);
    m_addLogoBtn = new QPushButton(tr("AddPictureButton"), page);
    m_addLogoBtn->setObjectName(QStringLiteral("addLogoBtn"));
    m_addLogoBtn->setMinimumWidth(50);
    pageRow->addWidget(m_addLogoBtn);
    // The order of insertion gives a page its index: the picture page is 0 and the text page 1,
    // the numbers onHeaderTypeChange switches by.
    m_stackedWidget->addWidget(page);

    auto* page2 = new QWidget;
    page2->setObjectName(QStringLiteral("page_2"));
    auto* page2Row = new QHBoxLayout(page2);
    page2Row->setContentsMargins(0, 0, 0, 0);
    m_textEdit = new BrixControl::CFieldTextEdit(page2);
    m_textEdit->setObjectName(QStringLiteral("pTextEdit"));
    m_textEdit->setFixedSize(334, 50);
    m_textEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    page2Row->addWidget(m_textEdit);
    m_stackedWidget->addWidget(page2);
    column->addWidget(m_stackedWidget);
    m_stackedWidget->setCurrentIndex(0);
}

void HeaderConfigUI::setTitle(const QString& title)
{
    m_headerCheckBox->setText(title);
}

void HeaderConfigUI::setLogoModel(QAbstractItemModel* model)
{
    m_comboBox->setModel(model);
}

void HeaderConfigUI::setHeaderInfo(bool enabled, bool picture, const QString& logoName, const QString& text)
{
    // Names are compared exactly and the first match wins. Selecting a row can already fire
    // currentIndexChanged while the box and buttons hold the previous record; the closing
    // onHeaderCheckBoxClick sends the state that counts.
    if (QAbstractItemModel* model = m_comboBox->model()) {
        for (int row = 0; row < model->rowCount(); ++row) {
            if (model->index(row, 0).data(DocumentHeaderInfoMgr::kNameRole).toString() == logoName) {
                m_comboBox->setCurrentIndex(row);
                break;
            }
        }
    }
    if (picture)
        m_picRadioBtn->setChecked(true);
    else
        m_textRadioBtn->setChecked(true);
    m_textEdit->setPlainText(text);
    m_headerCheckBox->setChecked(enabled);
    onHeaderCheckBoxClick();
}

bool HeaderConfigUI::isHeaderChecked() const
{
    return m_headerCheckBox->isChecked();
}

bool HeaderConfigUI::isPicture() const
{
    return m_picRadioBtn->isChecked();
}

QString HeaderConfigUI::currentLogoName() const
{
    if (m_comboBox->currentIndex() < 0)
        return QString();
    return m_comboBox->itemData(m_comboBox->currentIndex(), DocumentHeaderInfoMgr::kNameRole).toString();
}

QString HeaderConfigUI::contentText() const
{
    return m_textEdit->toPlainText();
}

void HeaderConfigUI::watchNewLogo(bool on)
{
    // Dropping the old connection first keeps a repeated call from connecting twice; for an empty
    // connection it does nothing. The watch is tied to the model set at this moment, so
    // setLogoModel has to come first.
    disconnect(m_watchConnection);
    m_watchConnection = QMetaObject::Connection();
    if (on && m_comboBox->model() != nullptr)
        m_watchConnection = connect(m_comboBox->model(), &QAbstractItemModel::rowsInserted, this,
                                    &HeaderConfigUI::onShowFirstHeaderLogo);
}

void HeaderConfigUI::onAddLogo()
{
    // The import is left to the receiver. Nothing in this class turns the watch on, so the
    // receiver calls watchNewLogo(true) before the row is inserted if the new logo is to become
    // current.
    emit signalAddHeaderLogo();
}

void HeaderConfigUI::onHeaderTypeChange()
{
    if (m_picRadioBtn->isChecked()) {
        m_stackedWidget->setCurrentIndex(0);
        // Called directly, since switching the type leaves the combo index as it was and so fires
        // no currentIndexChanged.
        onComboboxClick(m_comboBox->currentIndex());
    } else {
        m_stackedWidget->setCurrentIndex(1);
        // signalTextChange takes a non-const reference and so needs a named variable; a receiver
        // that changes it alters this copy, not the field.
        QString text = m_textEdit->toPlainText();
        emit signalTextChange(text);
    }
}

void HeaderConfigUI::onHeaderCheckBoxClick()
{
    if (m_headerCheckBox->isChecked()) {
        m_headerTypeWidget->show();
        m_stackedWidget->show();
        onHeaderTypeChange();
    } else {
        // Hiding leaves the radio choice, logo row and text untouched, so ticking the box again
        // brings them back and sends them again.
        m_headerTypeWidget->hide();
        m_stackedWidget->hide();
        emit signalClearHeader();
    }
}

void HeaderConfigUI::onComboboxClick(int index)
{
    // The combo index can change while the part is off or shows text, for example from
    // setHeaderInfo; a picture sent then would not match the chosen state.
    if (!m_headerCheckBox->isChecked() || !m_picRadioBtn->isChecked())
        return;
    QAbstractItemModel* model = m_comboBox->model();
    // With 3 rows, 0 to 2 pass; 3, or the -1 of a combo without a current row, sends nothing.
    if (model == nullptr || index < 0 || index >= model->rowCount())
        return;
    emit signalPictureChange(model->index(index, 0).data(DocumentHeaderInfoMgr::kPictureRole).value<QPixmap>());
}

void HeaderConfigUI::onContentTextChange(const QString& text)
{
    QString copy = text;
    emit signalTextChange(copy);
}

void HeaderConfigUI::onShowFirstHeaderLogo()
{
    // Row 0 is taken wherever the rows were inserted, so the model is expected to put a new logo
    // first. Ending the watch makes later insertions leave the selection alone.
    m_comboBox->setCurrentIndex(0);
    watchNewLogo(false);
}

} // namespace Tarvik
