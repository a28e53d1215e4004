#include "app/ui/ExportReport/dialogs/choosepageindexdialog.h"

#include "platform/brixcontrol/brixcontrols.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

ChoosePageIndexDialog::ChoosePageIndexDialog() : BrixControl::CBaseDialogWithBottom(nullptr)
{
    setupUi();
    setWindowFlag(Qt::Tool, true);
    setFixedSize(350, 180);
    SetConfirmBtnText(tr("Confirm"));
    SetCancelBtnText(tr("CancelButton"));
    SetCloseBtnVisible(true);
    SetTitle(tr("Go to pageName"));
    m_validator = new QIntValidator(1, 999, this);
    m_pageIndexEdit->setValidator(m_validator);
}

void ChoosePageIndexDialog::setupUi()
{
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("ChoosePageIndexDialog"));
    form->resize(280, 88);
    form->setWindowTitle(tr("ChoosePageIndexDialog"));
    auto* column = new QVBoxLayout(form);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setSpacing(6);
    column->setContentsMargins(11, 11, 11, 11);
    auto* row = new QHBoxLayout;
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    m_pageIndexLabel = new BrixControl::CLabel(tr("Input page numbersName"), form);
    m_pageIndexLabel->setObjectName(QStringLiteral("pageIndexLabel"));
    m_pageIndexLabel->setMinimumSize(0, 0);
    m_pageIndexLabel->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    row->addWidget(m_pageIndexLabel);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    column->addLayout(row);
    m_pageIndexEdit = new BrixControl::CFixedContentLineEdit(form);
    m_pageIndexEdit->setObjectName(QStringLiteral("pageIndexEdit"));
    m_pageIndexEdit->setFixedHeight(32);
    column->addWidget(m_pageIndexEdit);
}

QString ChoosePageIndexDialog::pagePattern(int n)
{
    const int h = n / 100 % 10;
    const int t = n / 10 % 10;
    const int u = n % 10;
    if (n < 10)
        return QStringLiteral("^([1-%1])$").arg(n);
    if (n < 20)
        return QStringLiteral("^([1-9]|(1[0-%1]))$").arg(u);
    if (n < 100)
        return QStringLiteral("^([1-9]|([1-%1][0-9])|([%2][0-%3]))$").arg(t - 1).arg(t).arg(u);
    if (n < 200) {
        if (t == 0)
            return QStringLiteral("^([1-9]|([1-9][0-9])|([1][0][0-%1]))$").arg(u);
        return QStringLiteral("^([1-9]|([1-9][0-9])|([1][0-%1][0-9])|([1][%2][0-%3]))$").arg(t - 1).arg(t).arg(u);
    }
    if (n < 1000) {
        if (t == 0)
            return QStringLiteral("^([1-9]|([1-9][0-9])|([1-%1][0-9][0-9])|([%2][0][0-%3]))$")
                .arg(h - 1)
                .arg(h)
                .arg(u);
        return QStringLiteral("^([1-9]|([1-9][0-9])|([1-%1][0-9][0-9])|([%2][0-%3][0-9])|([%4][%5][0-%6]))$")
            .arg(h - 1)
            .arg(h)
            .arg(t - 1)
            .arg(h)
            .arg(t)
            .arg(u);
    }
    return QStringLiteral("[0-9]+$");
}

void ChoosePageIndexDialog::setPageCount(int nPageCount)
{
    m_pageIndexLabel->setText(tr("Input page numbersName") + QStringLiteral("(1 - %1):").arg(nPageCount));
    m_pageIndexEdit->setValidator(nullptr);
    delete m_validator;
    m_validator = new QRegExpValidator(QRegExp(pagePattern(nPageCount), Qt::CaseSensitive), this);
    m_pageIndexEdit->setValidator(m_validator);
}

void ChoosePageIndexDialog::setPageIndex(int nPageIndex)
{
    m_pageIndexEdit->setText(QString::number(nPageIndex));
}

int ChoosePageIndexDialog::pageIndex() const
{
    return m_pageIndexEdit->text().toInt();
}

} // namespace Tarvik
