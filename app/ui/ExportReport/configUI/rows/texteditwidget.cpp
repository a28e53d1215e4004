/*
 * Provides three small edit panels, a multi-line text, a title line and a captioned single line,
 * each a caption above one editor. All follow the same path: the constructor builds the form and
 * connects the editor's finishing signal to a slot, which passes the text on through the panel's
 * own signal. Text set by the program goes in with the editor's signals blocked, so only the
 * user's edits travel outwards. The panels keep no copy of the text; the editor holds it.
 */
#include "app/ui/ExportReport/configUI/rows/texteditwidget.h"

#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

// Layout of the text panel: caption, editor and a stretching spacer in one column. The pointers
// are null until setupUi has run. The form's widgets belong to the form, so destroying this object
// deletes none of them.
class Ui_TextEditWidget
{
public:
    QGridLayout* gridLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    BrixControl::CFieldTextEdit* pTextEdit = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "TextEditWidget", QSize(270, 261));
        gridLayout = FormParts::layout<QGridLayout>(form, "gridLayout", 6);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        gridLayout->addWidget(label, 0, 0);
        pTextEdit = FormParts::child<BrixControl::CFieldTextEdit>(form, "pTextEdit");
        pTextEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        // The editor stops growing at 92 pixels; the expanding spacer in row 2 takes the remaining
        // height, which keeps caption and editor at the top of a tall panel.
        pTextEdit->setMaximumHeight(92);
        gridLayout->addWidget(pTextEdit, 1, 0);
        gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 0);
        // Runs after the label is created, because it sets the label's text.
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("TextEditWidget", "TextEditWidget"));
        label->setText(QCoreApplication::translate("TextEditWidget", "ContentFPJWQHEQ"));
    }
};

// Layout of the title panel, held to a height of 60. With no margins, the editor's 32 and the
// spacing of 6 leave 22 pixels for the caption row.
class Ui_TitleEditWidget
{
public:
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    BrixControl::CFixedContentLineEdit* pTitleEdit = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "TitleEditWidget", QSize(178, 60));
        form->setMaximumHeight(60);
        gridLayout = FormParts::child<QGridLayout>(form, "gridLayout");
        // Sets both spacings, so the horizontal 0 has to be applied after it.
        gridLayout->setSpacing(6);
        gridLayout->setHorizontalSpacing(0);
        gridLayout->setContentsMargins(0, 0, 0, 0);
        // Created without a parent because the form already has its grid as top-level layout;
        // addLayout below hands this one to the grid, which then owns it.
        horizontalLayout = FormParts::layout<QHBoxLayout>(nullptr, "horizontalLayout", 6);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        horizontalLayout->addWidget(label);
        // The expanding spacer takes the free width of the row and so keeps the caption at the
        // left edge.
        horizontalLayout->addItem(new QSpacerItem(393, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        gridLayout->addLayout(horizontalLayout, 0, 0, 1, 2);
        pTitleEdit = FormParts::child<BrixControl::CFixedContentLineEdit>(form, "pTitleEdit");
        pTitleEdit->setFixedHeight(32);
        gridLayout->addWidget(pTitleEdit, 1, 0, 1, 2);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("TitleEditWidget", "TitleEditWidget"));
        label->setText(QCoreApplication::translate("TitleEditWidget", "UnitTitleVKVfXifIBi"));
    }
};

// Layout of the captioned line. The caption gets no text here, as it is supplied by setTitle;
// running retranslateUi again therefore leaves the caption untouched.
class Ui_UnitCellWidget
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* unitTitle = nullptr;
    BrixControl::CLineEdit* contentLineEdt = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "UnitCellWidget", QSize(334, 80));
        verticalLayout = FormParts::layout<QVBoxLayout>(form, "verticalLayout", 6);
        unitTitle = FormParts::child<BrixControl::CLabel>(form, "unitTitle");
        unitTitle->setFixedHeight(24);
        verticalLayout->addWidget(unitTitle);
        contentLineEdt = FormParts::child<BrixControl::CLineEdit>(form, "contentLineEdt");
        verticalLayout->addWidget(contentLineEdt);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("UnitCellWidget", "UnitCellWidget"));
    }
};

TextEditWidget::TextEditWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui_TextEditWidget>())
{
    ui->setupUi(this);
    ui->pTextEdit->setTextEditType(1);
    // Connected explicitly, since connectSlotsByName matches only slots named after a child object
    // and one of its signals, which onEditFinished is not.
    connect(ui->pTextEdit, &BrixControl::CTextEdit::SignalFousOut, this, &TextEditWidget::onEditFinished);
}

// Defaulted here, where the form class is a complete type, as deleting it through the smart
// pointer requires. The same holds for the other two panels.
TextEditWidget::~TextEditWidget() = default;

void TextEditWidget::setText(const QString& text)
{
    // Keeps a text set by the program from being reported as an edit. The editor's signals are
    // held back for everyone connected to it, including those who reached it through textEdit(),
    // until the blocker goes out of scope.
    const QSignalBlocker blocker(ui->pTextEdit);
    ui->pTextEdit->setPlainText(text);
}

BrixControl::CFieldTextEdit* TextEditWidget::textEdit() const
{
    return ui->pTextEdit;
}

void TextEditWidget::onEditFinished(const QString& text)
{
    // Passes on the text the editor's signal delivered, without comparing it to an earlier one, so
    // unchanged or empty text is reported too.
    emit signalEditFinished(text);
}

TitleEditWidget::TitleEditWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui_TitleEditWidget>())
{
    ui->setupUi(this);
    // The signal is declared in the base line edit, so its address is taken from there although
    // the editor is the derived fixed-content type.
    connect(ui->pTitleEdit, &BrixControl::CLineEdit::SignalEditingFinished, this, &TitleEditWidget::onEditFinished);
}

TitleEditWidget::~TitleEditWidget() = default;

void TitleEditWidget::setText(const QString& text)
{
    const QSignalBlocker blocker(ui->pTitleEdit);
    ui->pTitleEdit->setText(text);
}

BrixControl::CFixedContentLineEdit* TitleEditWidget::lineEdit() const
{
    return ui->pTitleEdit;
}

void TitleEditWidget::onEditFinished(const QString& text)
{
    emit signalEditingFinished(text);
}

UnitCellWidget::UnitCellWidget(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui_UnitCellWidget>())
{
    ui->setupUi(this);
    // Set once at construction and not by retranslateUi, so a later retranslation of the form does
    // not renew the placeholder.
    ui->contentLineEdt->setPlaceholder(QCoreApplication::translate("Tarvik::UnitCellWidget", "PleaseEnterThe"));
    connect(ui->contentLineEdt, &BrixControl::CLineEdit::SignalEditingFinished, this,
            &UnitCellWidget::onEditingFinished);
}

UnitCellWidget::~UnitCellWidget() = default;

void UnitCellWidget::setTitle(const QString& title)
{
    ui->unitTitle->setText(title);
}

QString UnitCellWidget::title() const
{
    // The label is the only place the title is kept, so this returns what setTitle last put there.
    return ui->unitTitle->text();
}

void UnitCellWidget::setText(const QString& text)
{
    // Blocks only the line edit, and only for this call; the edit's previous blocking state
    // returns at the end of the scope.
    const QSignalBlocker blocker(ui->contentLineEdt);
    ui->contentLineEdt->setText(text);
}

QString UnitCellWidget::text() const
{
    return ui->contentLineEdt->text();
}

BrixControl::CLineEdit* UnitCellWidget::lineEdit() const
{
    return ui->contentLineEdt;
}

void UnitCellWidget::onEditingFinished(const QString& text)
{
    emit signalEditFinished(text);
}

} // namespace Tarvik
