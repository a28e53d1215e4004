/*
 * Builds the dialog's form by hand and fills its channel area in one of three ways: a code picture
 * for Chinese, a link when a contact address is set, or nothing. Texts come from two translation
 * contexts, and the link is produced as HTML by a helper that is called again with other colours
 * or underlining to restyle it. The resources have to be registered before the constructor loads
 * the picture.
 */
#include "app/ui/mainframe/feedbackdialog.h"

#include "core/settings/basesetting.h"
#include "platform/brandkit/brandkit.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// Q_INIT_RESOURCE declares an external function and so has to be used outside any namespace, which
// is why this helper stands before Tarvik.
static void initFeedbackResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(mainframe);
        return true;
    }();
    Q_UNUSED(done);
}

namespace Tarvik {

namespace {

// For the texts of the form. A key looked up in the wrong context finds no translation and is
// shown as it is, so keep this apart from dialogText.
QString formText(const char* key)
{
    return QCoreApplication::translate("FeedbackDialog", key);
}

QString dialogText(const char* key)
{
    return QCoreApplication::translate("Tarvik::FeedbackDialog", key);
}

BrixControl::CLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new BrixControl::CLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setText(text);
    l->setToolTip(QString());
    return l;
}

} // namespace

QString FeedbackDialog::contactUrl()
{
    // Trimming makes an address of nothing but blanks count as empty, which hides the channel
    // labels.
    return QString::fromStdString(BrandkitSpace::Brandkit::getContactUrl()).trimmed();
}

QString FeedbackDialog::linkHtml(const QString& colour, bool underline)
{
    // Escaped because the address lands both inside a quoted attribute and in the visible text.
    // The three values go into one arg call: chained calls would scan the inserted address again
    // and take the "%2" of a "%2F" in it for the colour's place.
    const QString address = contactUrl().toHtmlEscaped();
    return QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:%3;\">%1</a>")
        .arg(address, colour, underline ? QStringLiteral("underline") : QStringLiteral("none"));
}

FeedbackDialog::FeedbackDialog(QWidget* parent) : BrixControl::CBaseDialogWithBottom(parent)
{
    initFeedbackResources();
    QWidget* form = GetSetUpUiWidget();
    form->setObjectName(QStringLiteral("FeedbackDialog"));
    form->resize(560, 277);
    form->setWindowTitle(QStringLiteral("FeedbackDialog"));
    form->setToolTip(QString());
    auto* grid = new QGridLayout(form);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(78, 18, 78, 40);
    auto* column = new QVBoxLayout;
    column->setObjectName(QStringLiteral("verticalLayout_2"));
    column->setSpacing(6);
    column->addWidget(label(form, "label", formText("DearUserstbxzVCnShbAVtNDf")));
    auto* sorry = label(form, "label_3", formText("ImSorryForTheTroubleORMEhkpw"));
    sorry->setMinimumSize(288, 73);
    sorry->setWordWrap(true);
    column->addWidget(sorry);
    auto* channels = new QVBoxLayout;
    channels->setObjectName(QStringLiteral("verticalLayout"));
    channels->setSpacing(6);
    m_channelLabel = label(form, "label_2", formText("FeedbackChannelsBaiBzkeZEHJE"));
    channels->addWidget(m_channelLabel);
    m_qrcLabel = label(form, "qrcLabel", QString());
    m_qrcLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    channels->addWidget(m_qrcLabel);
    column->addLayout(channels);
    grid->addLayout(column, 0, 0);

    // 1.
    SetTitle(dialogText("FeedbackhiicnNpIpOiwscvV"));
    setFixedSize(480, 420);
    SetCloseBtnVisible(true);
    SetConfirmBtnVisible(false);
    SetCancelBtnText(dialogText("Close"));

    // 2.
    if (InternationalSetting().language() == QLocale::Chinese) {
        // Chinese is tested first, so a contact address that is also set is not shown here.
        const QPixmap code(QStringLiteral(":/Editor/TitleBar/Images/TitleBar/Distributor_QR_code.png"));
        // The picture keeps its proportions inside 100 by 100: one of 300 by 200 would become 100
        // by 67.
        m_qrcLabel->setPixmap(code.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        m_channelLabel->setText(dialogText("ScanleewlmQNam"));
    } else if (!contactUrl().isEmpty()) {
        // Set explicitly so that the markup does not depend on QLabel's guess about the text.
        m_qrcLabel->setTextFormat(Qt::RichText);
        m_qrcLabel->setOpenExternalLinks(true);
        m_qrcLabel->setText(linkHtml(QStringLiteral("#078DF5"), false));
    } else {
        // A build that names no contact address shows no channel at all.
        m_channelLabel->hide();
        m_qrcLabel->hide();
    }

    // 3.
    connect(m_qrcLabel, &QLabel::linkHovered, this,
            [this] { m_qrcLabel->setText(linkHtml(QStringLiteral("#078DF5"), true)); });
    connect(m_qrcLabel, &QLabel::linkActivated, this,
            [this] { m_qrcLabel->setText(linkHtml(QStringLiteral("#1A78C2"), true)); });
}

} // namespace Tarvik
