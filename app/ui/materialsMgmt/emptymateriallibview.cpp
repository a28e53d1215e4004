/*
 * Shows a centred picture with two hints and turns clicks and drops on the page into signals; it
 * imports nothing itself. The constructor loads the resources and sets the background before
 * initUi() creates the labels and nests them in layouts. A drag is judged once, on entry, by
 * acceptsUrls(), and the drop then gathers the local paths and sends them on in one signal.
 */
#include "app/ui/materialsMgmt/emptymateriallibview.h"

#include "app/ui/materialsMgmt/materialsmgmtresources.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixdialogs.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QVBoxLayout>

namespace Tarvik {

namespace {

// Equal expanding spacers on both sides keep the label in the middle. The returned row has no
// parent yet, so the caller must add it to a layout, which then owns it.
QHBoxLayout* centredRow(const char* name, QWidget* label)
{
    auto* row = new QHBoxLayout;
    row->setObjectName(QLatin1String(name));
    row->setSpacing(6);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row->addWidget(label);
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    return row;
}

} // namespace

EmptyMaterialLibView::EmptyMaterialLibView(QWidget* parent) : QWidget(parent)
{
    // Has to run before initUi(), which loads the picture from a resource path.
    ensureMaterialsMgmtResources();
    setAcceptDrops(true);
    // The page stands in for the material views: it keeps their dark ground.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, BrixControl::Look::window);
    setPalette(ground);
    // Without this a plain child widget would not fill itself with the palette's window colour.
    setAutoFillBackground(true);
    initUi();
}

void EmptyMaterialLibView::initUi()
{
    setObjectName(QStringLiteral("EmptyMaterialLibView"));
    resize(565, 394);
    setWindowTitle(QCoreApplication::translate("EmptyMaterialLibView", "EmptyMaterialLibView"));

    m_defaultPicLabel = new BrixControl::CLabel(this);
    m_defaultPicLabel->setObjectName(QStringLiteral("DefaultPicLabel"));
    m_defaultPicLabel->setAlignment(Qt::AlignCenter);
    m_tipsToleadLabel = new BrixControl::CLabel(this);
    m_tipsToleadLabel->setObjectName(QStringLiteral("TipsToleadLabel"));
    m_tipsToleadLabel->setAlignment(Qt::AlignCenter);
    m_hintLabel = new BrixControl::CLabel(this);
    m_hintLabel->setObjectName(QStringLiteral("pHintLabel"));
    m_hintLabel->setWordWrap(true);
    m_hintLabel->setAlignment(Qt::AlignCenter);

    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_3"));
    outer->setSpacing(6);
    outer->setContentsMargins(11, 11, 11, 11);
    // Together with its twin at the end of the layout, this keeps the content centred vertically
    // as the page grows.
    outer->addItem(new QSpacerItem(20, 111, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* content = new QVBoxLayout;
    content->setObjectName(QStringLiteral("verticalLayout_2"));
    content->setSpacing(9);
    auto* pictureAndTip = new QVBoxLayout;
    pictureAndTip->setObjectName(QStringLiteral("verticalLayout"));
    pictureAndTip->setSpacing(7);
    pictureAndTip->addLayout(centredRow("horizontalLayout", m_defaultPicLabel));
    pictureAndTip->addLayout(centredRow("horizontalLayout_2", m_tipsToleadLabel));
    content->addLayout(pictureAndTip);
    content->addLayout(centredRow("horizontalLayout_3", m_hintLabel));
    outer->addLayout(content);
    outer->addItem(new QSpacerItem(20, 111, QSizePolicy::Minimum, QSizePolicy::Expanding));

    m_defaultPicLabel->setPixmap(QPixmap(QStringLiteral(":/Editor/Default/Images/Default/default_upload.svg")));
    m_tipsToleadLabel->setText(QCoreApplication::translate("EmptyMaterialLibView", "PleaseclickonJPEGRVthisMsg"));
    m_hintLabel->setText(QCoreApplication::translate("EmptyMaterialLibView", "TosupporttheimporMsg"));
}

bool EmptyMaterialLibView::acceptsUrls(const QList<QUrl>& urls)
{
    // An empty list would otherwise pass the loop untouched and be accepted.
    if (urls.isEmpty())
        return false;
    for (const QUrl& url : urls) {
        // Only files on this machine can be imported: a remote URL would become an empty path.
        if (!url.isLocalFile())
            return false;
        // A name without a dot has no suffix at all (a file named "jpg" is no picture).
        const QString name = url.fileName();
        if (!name.contains(QLatin1Char('.')))
            return false;
        // Only the part after the last dot counts, in lower case: "site.old.JPG" gives "jpg" and
        // passes, while "site.jpg.png" gives "png" and fails. One failing name refuses the whole
        // drag, even if the others are pictures. The file's content is not looked at.
        const QString suffix = name.split(QLatin1Char('.')).last().toLower();
        if (suffix != QLatin1String("jpeg") && suffix != QLatin1String("jpg"))
            return false;
    }
    return true;
}

// Reacts to the press itself, not to the release, and the page's whole surface serves as the
// button.
void EmptyMaterialLibView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit signalLeadBtnClicked();
}

void EmptyMaterialLibView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    // The order of the tests matters: the data pointer is checked before it is used, and the URLs
    // are read only if there are some. An ignored enter event means that no drop follows on this
    // page.
    if (!data || !data->hasUrls() || !acceptsUrls(data->urls())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

void EmptyMaterialLibView::dropEvent(QDropEvent* event)
{
    QStringList paths;
    if (const QMimeData* data = event->mimeData()) {
        // Names are not tested again here, as dragEnterEvent() has already judged them; URLs that
        // give no local path are left out.
        for (const QUrl& url : data->urls()) {
            const QString path = url.toLocalFile();
            if (!path.isEmpty())
                paths.append(path);
        }
    }
    // The paths go out together in the order of the URLs, and nothing is emitted when none remain.
    if (!paths.isEmpty())
        emit signalDragMaterialsEnded(paths);
}

} // namespace Tarvik
