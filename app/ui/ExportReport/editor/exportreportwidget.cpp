/*
 * Builds and wires up the report editor: a tool bar on top, and beneath it the fold-away bar, the
 * picture basket, the page list, the page being edited and the settings column. The constructor
 * makes the models, generators and widgets; init() has to run once afterwards to add the scene,
 * menus, signal connections and shared hooks. From then on the state turns on m_eMode and
 * m_pCurrentEntry: currentPage() derives the page from the entry, and updateToolBarState() and
 * updateMenuState() work out from these what may be clicked. Neither setter triggers those
 * updates, so callers do. Destruction withdraws the hooks before the pages go.
 */
#include "app/ui/ExportReport/editor/exportreportwidget.h"

#include "app/model/reportModel/customcellpropertymodel.h"
#include "app/ui/ExportReport/basket/reportmatebasketwidget.h"
#include "app/ui/ExportReport/configUI/configuicontentwidget.h"
#include "app/ui/ExportReport/configUI/reporttemplatesettingwidget.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "app/ui/ExportReport/dialogs/choosehotpicdialog.h"
#include "app/ui/ExportReport/document/clientreportgenerator.h"
#include "app/ui/ExportReport/document/reportgenerator.h"
#include "app/ui/ExportReport/document/reportpageclipboard.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/editor/editorresources.h"
#include "app/ui/ExportReport/editor/reporteditview.h"
#include "app/ui/ExportReport/editor/toolbarwidget.h"
#include "app/ui/ExportReport/header/documentheaderinfomgr.h"
#include "app/ui/ExportReport/header/packupnavigationwidget.h"
#include "app/ui/ExportReport/reportCell/reportcellhooks.h"
#include "app/ui/ExportReport/reportCell/reportcellitem.h"
#include "app/ui/ExportReport/reportscene.h"
#include "app/ui/ExportReport/templateMgr/reporttemplatemgr.h"
#include "app/ui/graphicsItem/entrycontainer.h"
#include "app/ui/mainframe/editormainframe.h"
#include "app/ui/publicWidget/ProgressWidget/progresswidget.h"
#include "core/app/tserver.h"
#include "platform/brixcontrol/brixcontrols.h"
#include "platform/brixcontrol/brixmessages.h"
#include "platform/brixcontrol/brixviews.h"

#include <QAction>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QPlainTextEdit>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace Tarvik {

namespace {

// Resource path prefixes. Both end in a slash, because file names are appended to them directly.
const QString kImages = QStringLiteral(":/Editor/ExportReportWidget/Images/ExportReportWidget/");
const QString kToolBarImages = QStringLiteral(":/Editor/ExportReportWidget/Images/ExportReportWidget/toolBar/");

// Builds an icon from one picture per state. With an empty disabled path no second picture is
// added, and Qt then derives the greyed look from the normal one.
QIcon iconOf(const QString& normal, const QString& disabled, const QSize& size)
{
    QIcon icon;
    icon.addFile(normal, size, QIcon::Normal, QIcon::Off);
    if (!disabled.isEmpty())
        icon.addFile(disabled, size, QIcon::Disabled, QIcon::Off);
    return icon;
}

// The object name is more than a label: the style sheet set in init() picks its frames by these
// names, as in QFrame#m_pToolBarFrame, so renaming a frame here silently loses its colour there.
QFrame* newFrame(QWidget* parent, const char* name, QFrame::Shape shape, QFrame::Shadow shadow)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(shape);
    frame->setFrameShadow(shadow);
    return frame;
}

// Passing the parent to the constructor installs the layout as that widget's own top layout. A
// widget can have just one, which is why setupForm() creates its nested layouts with plain new and
// adds them to an outer layout.
template<typename Layout>
Layout* newLayout(QWidget* parent, const char* name, int spacing, int margins)
{
    auto* layout = new Layout(parent);
    layout->setObjectName(QString::fromLatin1(name));
    layout->setSpacing(spacing);
    // A negative value keeps the margins the style supplies; 0 is a real request for no margins.
    if (margins >= 0)
        layout->setContentsMargins(margins, margins, margins, margins);
    return layout;
}

// The library's icon buttons paint the pictures named by their paths.
void setButtonIcons(BrixControl::CIconPushButton* button, const QString& normal, const QString& disabled,
                    const QSize& size)
{
    // The pictures go in twice: as paths for the library's own painting and, further down, as a
    // QIcon for Qt's button code. The hover picture is the normal one, so hovering does not change
    // the image.
    button->setNormalIcon(normal);
    button->setHoverIcon(normal);
    if (!disabled.isEmpty())
        button->setProperty("m_disabledIcon", disabled);
    button->setIcon(iconOf(normal, disabled, size));
    button->setIconSize(size);
}

BrixControl::CIconPushButton* newIconButton(QWidget* parent, const char* name, int side)
{
    auto* button = new BrixControl::CIconPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    // The fixed square size sets minimum and maximum alike, so it decides the button's size
    // whatever the size policy above would allow.
    button->setFixedSize(side, side);
    return button;
}

// The action of a menu that carries the object name.
QAction* namedAction(const QMenu* menu, const QString& name)
{
    // A null menu is accepted, so callers can pass a menu that may not exist and test just the
    // result. The search covers the menu's direct actions, not those inside its submenus, and
    // returns the first match.
    if (!menu)
        return nullptr;
    for (QAction* action : menu->actions()) {
        if (action->objectName() == name)
            return action;
    }
    return nullptr;
}

} // namespace

ExportReportWidget::ExportReportWidget(QWidget* parent) : QWidget(parent)
{
    initEditorResources();
    // Both generators exist from construction on, but their signals lead nowhere until
    // initConnections() has run.
    m_pReportGenerator = new ReportGenerator(this);
    m_pClientReportGenerator = new ClientReportGenerator(this);
    m_pMessage = new BrixControl::CNomalMessage(this);
    m_pMessage->hide();
    m_pHeaderInfoMgr = new DocumentHeaderInfoMgr(this);
    m_pPropertyModel = new CustomCellPropertyModel(this);
    m_singleTemplate = SingleTemplateInfo{1, 1};
    m_nInsertIndex = 0;
    // Set directly instead of through setMode(), since the page list view that setMode() would
    // inform is not created until setupForm() below.
    m_eMode = TemplateMode;
    m_bParseEnded = false;
    m_bRegeneratePending = false;
    m_bWithSummary = true;
    m_pTemplateNotice = nullptr;
    // Has to come before the lines below, which write into the label, the text box and the stacked
    // widget it creates.
    setupForm();
    setWindowTitle(QStringLiteral("ExportReportWidget"));
    pPageTotalNumLabel->setText(QStringLiteral("0"));
    // The guide text must be in place before init(), because initGuideText() measures it to work
    // out the height of the box.
    plainTextEdit->setPlainText(editorText("ClickUpperRightExporMsg"));
    // Index 0 is the page with the edit view; index 1 holds the guide text. The numbers follow the
    // order of the addWidget() calls in setupForm().
    stackedWidget->setCurrentIndex(0);
}

ExportReportWidget::~ExportReportWidget()
{
    // No cell may reach this editor once its members start to go, and no panel may be shown
    // for a cell that its page takes with it.
    unregisterProviders();
    releaseConfigArea();
    // Cleared before the entries are removed. The container's signals are still connected here,
    // and a slot that runs during the removal then gets null from currentPage() instead of a page
    // that is being destroyed.
    m_pCurrentEntry = nullptr;
    // The view lets go of its page before the container removes it, so it is not left holding a
    // pointer to a deleted item.
    if (pWorkPreview)
        pWorkPreview->setCurrentPage(nullptr);
    // Done by hand in this body because the child widgets are deleted later, by the QWidget
    // destructor, when the members of this class no longer exist.
    if (EntryContainer* container = entryContainer())
        container->removeAllEntryItems();
    // The list holds plain pointers that this widget owns, so nothing else frees them.
    for (SummaryItemInfo* info : m_summaryItemInfos)
        delete info;
    m_summaryItemInfos.clear();
}

void ExportReportWidget::setupForm()
{
    // A name given by the owner before this point is kept; the default fills in just for an
    // unnamed widget.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ExportReportWidget"));
    resize(929, 638);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    // (The form's designer sheet, a blue frame around the panel column, is left out: the sheet
    // set in init() did not take it away from the column once the column had been polished.)

    gridLayout_2 = newLayout<QGridLayout>(this, "gridLayout_2", 0, 0);

    m_pToolBarFrame = newFrame(this, "m_pToolBarFrame", QFrame::StyledPanel, QFrame::Raised);
    m_pToolBarFrame->setMaximumHeight(48);
    auto* horizontalLayout = newLayout<QHBoxLayout>(m_pToolBarFrame, "horizontalLayout", 0, 0);
    m_pToolBarWidget = new ToolBarWidget(m_pToolBarFrame);
    m_pToolBarWidget->setObjectName(QStringLiteral("m_pToolBarWidget"));
    m_pToolBarWidget->setMinimumSize(0, 48);
    m_pToolBarWidget->setMaximumSize(QWIDGETSIZE_MAX, 48);
    horizontalLayout->addWidget(m_pToolBarWidget);
    // The outer grid has two columns. The tool bar takes row 0 across both; the row of panels
    // takes column 0 from row 1 down, and the settings column sits in column 1.
    gridLayout_2->addWidget(m_pToolBarFrame, 0, 0, 1, 2);

    auto* horizontalLayout_9 = new QHBoxLayout;
    horizontalLayout_9->setObjectName(QStringLiteral("horizontalLayout_9"));
    horizontalLayout_9->setSpacing(0);

    m_pPackupFrame = newFrame(this, "m_pPackupFrame", QFrame::NoFrame, QFrame::Raised);
    m_pPackupFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // The fixed width sets the minimum and maximum width to 40, so the Expanding policy above has
    // an effect on the height alone.
    m_pPackupFrame->setFixedWidth(40);
    auto* horizontalLayout_8 = newLayout<QHBoxLayout>(m_pPackupFrame, "horizontalLayout_8", 0, 0);
    packupWidget = new PackupNavigationWidget(m_pPackupFrame);
    packupWidget->setObjectName(QStringLiteral("packupWidget"));
    packupWidget->setFixedWidth(40);
    horizontalLayout_8->addWidget(packupWidget);
    horizontalLayout_9->addWidget(m_pPackupFrame);

    pReportMateBasketWidget = new ReportMateBasketWidget(this);
    pReportMateBasketWidget->setObjectName(QStringLiteral("pReportMateBasketWidget"));
    pReportMateBasketWidget->setMinimumWidth(40);
    horizontalLayout_9->addWidget(pReportMateBasketWidget);

    m_pPageThumbnailFrame = newFrame(this, "m_pPageThumbnailFrame", QFrame::NoFrame, QFrame::Raised);
    m_pPageThumbnailFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_pPageThumbnailFrame->setMinimumSize(80, 0);
    // Together with the minimum above this lets the page column be between 80 and 176 pixels wide.
    // The height limit is far beyond any screen, so in practice the height is free.
    m_pPageThumbnailFrame->setMaximumSize(176, 65536);
    auto* verticalLayout_2 = newLayout<QVBoxLayout>(m_pPageThumbnailFrame, "verticalLayout_2", 0, 0);
    auto* horizontalLayout_5 = new QHBoxLayout;
    horizontalLayout_5->setObjectName(QStringLiteral("horizontalLayout_5"));
    horizontalLayout_5->setSpacing(0);
    horizontalLayout_5->setContentsMargins(8, 8, 8, 8);
    pPageTotalNumLabel = new BrixControl::CLabel(m_pPageThumbnailFrame);
    pPageTotalNumLabel->setObjectName(QStringLiteral("pPageTotalNumLabel"));
    pPageTotalNumLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pPageTotalNumLabel->setFixedHeight(20);
    horizontalLayout_5->addWidget(pPageTotalNumLabel);
    // The stretching spacer pushes the two small buttons to the right edge, whatever the length of
    // the page count on the left.
    horizontalLayout_5->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto* horizontalLayout_3 = new QHBoxLayout;
    horizontalLayout_3->setObjectName(QStringLiteral("horizontalLayout_3"));
    horizontalLayout_3->setSpacing(0);
    pClearPageBtn = newIconButton(m_pPageThumbnailFrame, "pClearPageBtn", 24);
    pHidePageThumbnailBtn = newIconButton(m_pPageThumbnailFrame, "pHidePageThumbnailBtn", 24);
    horizontalLayout_3->addWidget(pClearPageBtn);
    horizontalLayout_3->addWidget(pHidePageThumbnailBtn);
    horizontalLayout_5->addLayout(horizontalLayout_3);
    verticalLayout_2->addLayout(horizontalLayout_5);

    pEntryView = new EntryView(m_pPageThumbnailFrame);
    pEntryView->setObjectName(QStringLiteral("pEntryView"));
    pEntryView->setStyleSheet(QString());
    pEntryView->setFrameShape(QFrame::NoFrame);
    pEntryView->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    verticalLayout_2->addWidget(pEntryView);

    line = newFrame(m_pPageThumbnailFrame, "line", QFrame::HLine, QFrame::Sunken);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: rgb(93, 95, 95);"));
    verticalLayout_2->addWidget(line);

    auto* horizontalLayout_7 = new QHBoxLayout;
    horizontalLayout_7->setObjectName(QStringLiteral("horizontalLayout_7"));
    horizontalLayout_7->setSpacing(20);
    horizontalLayout_7->setContentsMargins(20, 8, 20, 8);
    pAddOnePageBtn = newIconButton(m_pPageThumbnailFrame, "pAddOnePageBtn", 32);
    pDeleteOnePageBtn = newIconButton(m_pPageThumbnailFrame, "pDeleteOnePageBtn", 32);
    pChangeTemplateBtn = newIconButton(m_pPageThumbnailFrame, "pChangeTemplateBtn", 32);
    for (BrixControl::CIconPushButton* button : {pAddOnePageBtn, pDeleteOnePageBtn, pChangeTemplateBtn}) {
        button->setIconSize(QSize(24, 24));
        horizontalLayout_7->addWidget(button);
    }
    verticalLayout_2->addLayout(horizontalLayout_7);
    horizontalLayout_9->addWidget(m_pPageThumbnailFrame);

    m_pWorkAreaFrame = newFrame(this, "m_pWorkAreaFrame", QFrame::StyledPanel, QFrame::Raised);
    m_pWorkAreaFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* horizontalLayout_2 = newLayout<QHBoxLayout>(m_pWorkAreaFrame, "horizontalLayout_2", 0, 0);
    stackedWidget = new QStackedWidget(m_pWorkAreaFrame);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    // Created without a parent: stackedWidget->addWidget() below takes ownership, and the same
    // goes for page_2.
    page = new QWidget;
    page->setObjectName(QStringLiteral("page"));
    auto* horizontalLayout_6 = newLayout<QHBoxLayout>(page, "horizontalLayout_6", 0, 0);
    pWorkPreview = new ReportEditView(page);
    pWorkPreview->setObjectName(QStringLiteral("pWorkPreview"));
    pWorkPreview->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    pWorkPreview->setFrameShape(QFrame::NoFrame);
    pWorkPreview->setFrameShadow(QFrame::Plain);
    pWorkPreview->setLineWidth(0);
    horizontalLayout_6->addWidget(pWorkPreview);
    stackedWidget->addWidget(page);

    page_2 = new QWidget;
    page_2->setObjectName(QStringLiteral("page_2"));
    auto* gridLayout = new QGridLayout(page_2);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSpacing(6);
    gridLayout->setHorizontalSpacing(0);
    gridLayout->setVerticalSpacing(8);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    // One expanding spacer above the text and one below, in rows 1 and 4, share the spare height
    // equally and so keep the guide text in row 2 close to the vertical centre.
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 1, 0);
    plainTextEdit = new QPlainTextEdit(page_2);
    plainTextEdit->setObjectName(QStringLiteral("plainTextEdit"));
    plainTextEdit->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The width has to be fixed, because initGuideText() divides the text's length by it to
    // estimate the number of lines.
    plainTextEdit->setFixedWidth(170);
    plainTextEdit->setStyleSheet(QString());
    plainTextEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plainTextEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gridLayout->addWidget(plainTextEdit, 2, 0);
    gridLayout->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    stackedWidget->addWidget(page_2);
    horizontalLayout_2->addWidget(stackedWidget);
    horizontalLayout_9->addWidget(m_pWorkAreaFrame);
    // Starts in row 1 and spans two rows, so the panels run down beside the settings column, which
    // is placed in row 2.
    gridLayout_2->addLayout(horizontalLayout_9, 1, 0, 2, 1);

    pConfigFrame = newFrame(this, "pConfigFrame", QFrame::StyledPanel, QFrame::Raised);
    pConfigFrame->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    pConfigFrame->setFixedWidth(224);
    pConfigFrame->setLineWidth(1);
    auto* verticalLayout = newLayout<QVBoxLayout>(pConfigFrame, "verticalLayout", 0, 0);
    pReportTemplateSettingFrame = newFrame(pConfigFrame, "pReportTemplateSettingFrame", QFrame::StyledPanel,
                                           QFrame::Raised);
    pReportTemplateSettingFrame->setFixedSize(224, 134);
    auto* horizontalLayout_4 = newLayout<QHBoxLayout>(pReportTemplateSettingFrame, "horizontalLayout_4", 0, 0);
    pTemplateSettingWidget = new ReportTemplateSettingWidget(pReportTemplateSettingFrame);
    pTemplateSettingWidget->setObjectName(QStringLiteral("pTemplateSettingWidget"));
    horizontalLayout_4->addWidget(pTemplateSettingWidget);
    verticalLayout->addWidget(pReportTemplateSettingFrame);
    pAttributeSettingFrame = new BrixControl::CScrollArea(pConfigFrame);
    pAttributeSettingFrame->setObjectName(QStringLiteral("pAttributeSettingFrame"));
    pAttributeSettingFrame->setFixedWidth(224);
    pAttributeSettingFrame->setWidgetResizable(true);
    // Made without a parent because setWidget() below hands it to the scroll area, which then owns
    // it. This widget stays for the editor's whole life; what changes is the panel it shows
    // through setConfigUI().
    paramConfigWidgetContents = new ConfigUiContentWidget;
    paramConfigWidgetContents->setObjectName(QStringLiteral("paramConfigWidgetContents"));
    paramConfigWidgetContents->setGeometry(0, 0, 222, 452);
    paramConfigWidgetContents->setMinimumWidth(222);
    // A subclass of QWidget does not paint a style sheet background by itself. Without this
    // attribute the background colour that init() names for this widget would have no effect.
    paramConfigWidgetContents->setAttribute(Qt::WA_StyledBackground, true);
    pAttributeSettingFrame->setWidget(paramConfigWidgetContents);
    // The side columns' texts and icons are drawn for a dark ground (the editor's style sheet
    // names a panel container this form does not have): the tool bar, the page list and the
    // panel area are that dark.
    const auto darken = [](QWidget* widget, const QColor& colour) {
        // Works on a copy of the widget's palette, so roles that are not named here keep their
        // colours. setColor() without a group writes the active, inactive and disabled groups
        // together; the loop after it then overrides the text roles for the disabled group alone.
        QPalette dark = widget->palette();
        dark.setColor(QPalette::Window, colour);
        // What is disabled stays dim on the dark ground.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            dark.setColor(QPalette::Disabled, role, QColor(0x5C, 0x61, 0x6A));
        widget->setPalette(dark);
        // Child widgets normally let their parent show through. Without the automatic fill the new
        // window colour would be stored in the palette but not painted.
        widget->setAutoFillBackground(true);
    };
    darken(m_pToolBarFrame, QColor(0x28, 0x2B, 0x30));
    darken(m_pPageThumbnailFrame, QColor(0x28, 0x2D, 0x36));
    darken(m_pPackupFrame, QColor(0x1F, 0x23, 0x2B));
    darken(pConfigFrame, QColor(0x28, 0x2D, 0x36));
    darken(paramConfigWidgetContents, QColor(0x28, 0x2D, 0x36));
    // The scroll area paints its viewport (shown while no panel is) in its own palette.
    darken(pAttributeSettingFrame, QColor(0x28, 0x2D, 0x36));
    verticalLayout->addWidget(pAttributeSettingFrame);
    gridLayout_2->addWidget(pConfigFrame, 2, 1);
}

void ExportReportWidget::init()
{
    // The guard makes repeated calls harmless. A second run would connect the signals again, so
    // that each click ran its slot twice, and would replace the scene and the menus while the old
    // ones were still in use.
    if (m_bInitialised)
        return;
    // The scene comes first: the view and the template panel are given it here, and initMenus()
    // later hands it the cell and table menus, a step it skips when there is no scene.
    m_pScene = new ReportScene(this);
    pWorkPreview->setReportScene(m_pScene);
    m_pScene->setView(pWorkPreview);
    pWorkPreview->setScene(m_pScene);
    // As an event filter the scene sees the events sent to the view object before the view handles
    // them itself.
    pWorkPreview->installEventFilter(m_pScene);
    pTemplateSettingWidget->setPreviewScene(m_pScene);

    initToolBar();
    initPageListBar();
    initGuideText();
    // Only the frame is hidden. The panel inside it keeps working, so showPageTemplate() and
    // resetPageActions() can go on updating it while it is out of sight.
    pReportTemplateSettingFrame->hide();
    // The dark side columns are named here as well: a palette alone gives way when the
    // widgets are polished again under the program's style sheet (shown before this, moved).
    setStyleSheet(QStringLiteral("QWidget#scrollAreaWidgetContents{ background-color:#282D36;}"
                                 "QFrame#m_pToolBarFrame{ background-color:#282B30;}"
                                 "QFrame#m_pPageThumbnailFrame, QFrame#pConfigFrame, QScrollArea#pAttributeSettingFrame,"
                                 " QWidget#paramConfigWidgetContents{ background-color:#282D36;}"
                                 "QFrame#m_pPackupFrame{ background-color:#1F232B;}"));

    // Has to exist before initConnections(), which connects to its selection signal.
    m_pTemplateMgr = new ReportTemplateMgr(this);
    pTemplateSettingWidget->setTemplateMgr(m_pTemplateMgr);

    initMenus();
    initConnections();
    m_pPageThumbnailFrame->hide();
    registerProviders();
    m_bInitialised = true;
    // Comes last because it reads the tool bar actions made above. A new editor has no pages, so
    // this first call leaves the tool bar in its blocked state.
    updateToolBarState();
}

void ExportReportWidget::registerProviders()
{
    // The hooks set here are shared by the whole program and may outlast this widget, so they hold
    // a guarded pointer that turns null with the widget. It is still set while the destructor body
    // runs, though, which is why the destructor calls unregisterProviders() before anything else.
    QPointer<ExportReportWidget> self(this);
    ReportCellHooks::registerRefreshLogoItems([self] {
        if (self)
            self->refreshLogoItems();
    });
    ReportCellHooks::registerPropertyModel([self]() -> CustomCellPropertyModel* {
        return self ? self->m_pPropertyModel : nullptr;
    });
    ReportPageItemObj::setPageFitter([self](ReportPageItemObj* page) -> QRectF {
        // Pages outside this editor's scene, including those not in any scene yet, get an empty
        // rectangle and leave the view as it is. Only a page on show here may change the view's
        // scene rectangle.
        if (!self || !self->pWorkPreview || !page || page->scene() != self->m_pScene)
            return QRectF();
        return self->pWorkPreview->setPageSceneRect(page);
    });
    ReportPageItemObj::HeaderSource source;
    // Both callbacks are filled in before the structure is passed on. Once the editor or its
    // header manager is gone they answer with a default header and a null pixmap, so a page can
    // still ask.
    source.headerInfo = [self] {
        return self && self->m_pHeaderInfoMgr ? self->m_pHeaderInfoMgr->documentHeaderInfo() : ReportDocumentHeaderInfo();
    };
    source.logoPixmap = [self](const QString& name) {
        return self && self->m_pHeaderInfoMgr ? self->m_pHeaderInfoMgr->logoPixmap(name) : QPixmap();
    };
    ReportPageItemObj::setHeaderSource(source);
    // The panels' picture rows choose report pictures through the editor's chooser.
    ChooseHotPicDialog::installAsReportPictureOpener();
    // Remembers that this very editor set the shared hooks, so that unregisterProviders() knows
    // whether there is something of its own to take back.
    m_bProvidersRegistered = true;
}

void ExportReportWidget::unregisterProviders()
{
    // An editor destroyed without ever running init() has set no hooks and must not clear those
    // another editor may have set. Resetting the flag below also makes a second call do nothing.
    if (!m_bProvidersRegistered)
        return;
    ReportCellHooks::unregisterRefreshLogoItems();
    ReportCellHooks::unregisterPropertyModel();
    // An empty callback replaces each one set in registerProviders(). A hook added there needs its
    // counterpart here, or it would stay in place after the editor has gone.
    ReportPageItemObj::setPageFitter(ReportPageItemObj::PageFitter());
    ReportPageItemObj::setHeaderSource(ReportPageItemObj::HeaderSource());
    ChoosePictureWgt::setReportPictureOpener(ChoosePictureWgt::ReportPictureOpener());
    m_bProvidersRegistered = false;
}

void ExportReportWidget::initToolBar()
{
    const QSize iconSize(32, 32);
    // Returns the button and the action the tool bar makes for it. Icon, text and enabled state
    // belong to the action, so callers keep the action; the button is needed just for its icon
    // size and popup mode. The order of these calls matters, because updateToolBarState()
    // addresses the actions by position.
    auto addButton = [&](const QString& normal, const QString& disabled, const QString& text) {
        auto* button = new BrixControl::CToolButton(this);
        button->setFixedSize(32, 32);
        QAction* action = m_pToolBarWidget->addWidget(button);
        action->setIcon(iconOf(kToolBarImages + normal, disabled.isEmpty() ? QString() : kToolBarImages + disabled,
                               iconSize));
        action->setToolTip(text);
        action->setText(text);
        return std::make_pair(button, action);
    };
    auto withMenu = [&](std::pair<BrixControl::CToolButton*, QAction*> made) {
        auto* menu = new BrixControl::CMenu(this);
        // With an instant popup a press opens the menu and does not trigger the button's own
        // action. That is why the slots are connected to the menu entries and not to the buttons
        // that carry a menu.
        made.first->setPopupMode(QToolButton::InstantPopup);
        made.second->setMenu(menu);
        return menu;
    };

    // New, with the three ways of starting a report.
    auto newButton = addButton(QStringLiteral("icon_new_built_nor.svg"), QString(), editorText("New"));
    BrixControl::CMenu* newMenu = withMenu(newButton);
    QAction* fromTemplate = newMenu->addAction(editorText("TemplateGenerateRepoButton"));
    fromTemplate->setIcon(QIcon(kToolBarImages + QStringLiteral("masterplate.svg")));
    fromTemplate->setToolTip(editorText("TemplateGenerateRepoButton"));
    connect(fromTemplate, &QAction::triggered, this, &ExportReportWidget::onTemplateToGenerateReport);
    QAction* batch = newMenu->addAction(editorText("Bay-processing conduButton"));
    batch->setIcon(QIcon(kToolBarImages + QStringLiteral("processing.svg")));
    // In a menu text a single ampersand marks a shortcut letter, so a visible one is written
    // twice. A tool tip shows its text as it stands: "A && B" in the menu has to become "A & B"
    // here.
    batch->setToolTip(editorText("Bay-processing conduButton").replace(QStringLiteral("&&"), QStringLiteral("&")));
    connect(batch, &QAction::triggered, this, &ExportReportWidget::onBatchGenerateDocument);
    QAction* blank = newMenu->addAction(editorText("New blank templateButton"));
    blank->setIcon(QIcon(kToolBarImages + QStringLiteral("blank_template.svg")));
    blank->setToolTip(editorText("New blank templateButton"));
    connect(blank, &QAction::triggered, this, &ExportReportWidget::onAddBlankTemplate);
    m_pToolBarWidget->addSeparator();

    m_pTextUnitAction = addButton(QStringLiteral("icon_text_unit_nor.svg"), QStringLiteral("icon_text_unit_dis.svg"),
                                  editorText("TextUnitdwNzrAODcb"))
                            .second;
    connect(m_pTextUnitAction, &QAction::triggered, this, &ExportReportWidget::onAddTextUnitItem);
    m_pCustomTableAction = addButton(QStringLiteral("icon_customTable_nor.svg"),
                                     QStringLiteral("icon_customTable_dis.svg"), editorText("IFusrmZRAisBpyOlp"))
                               .second;
    connect(m_pCustomTableAction, &QAction::triggered, this, &ExportReportWidget::onAddCustomTableItem);

    auto pictureButton = addButton(QStringLiteral("icon_pic_nor.svg"), QStringLiteral("icon_pic_dis.svg"), editorText("Picture"));
    m_pPictureAction = pictureButton.second;
    BrixControl::CMenu* pictureMenu = withMenu(pictureButton);
    // One row per entry, with the text key, the icon's base name and the slot. A further entry
    // needs a row in the table and no code in the loop.
    struct PictureEntry
    {
        const char* key;
        const char* icon;
        void (ExportReportWidget::*slot)();
    };
    const PictureEntry pictures[] = {
        {"HeatImagingButton", "icon_hotPicUnit", &ExportReportWidget::onAddRadiometricCellItem},
        {"VisibleLight", "icon_picUnit", &ExportReportWidget::onAddPictureCellItem},
        {"TheLogoDdNvwqItqY", "icon_logoUnit", &ExportReportWidget::onAddLogoItem},
    };
    for (const PictureEntry& entry : pictures) {
        QAction* action = pictureMenu->addAction(editorText(entry.key));
        // The two states differ in their ending alone: "icon_logoUnit" gives icon_logoUnit_nor.svg
        // and icon_logoUnit_dis.svg, so both files have to be present for each base name.
        const QString base = kToolBarImages + QString::fromLatin1(entry.icon);
        action->setIcon(iconOf(base + QStringLiteral("_nor.svg"), base + QStringLiteral("_dis.svg"), iconSize));
        action->setToolTip(editorText(entry.key));
        connect(action, &QAction::triggered, this, entry.slot);
    }

    auto presetButton = addButton(QStringLiteral("icon_preset_unit_nor.svg"), QStringLiteral("icon_preset_unit_dis.svg"),
                                  editorText("The pre-set cellName"));
    presetButton.first->setIconSize(iconSize);
    m_pPresetCellAction = presetButton.second;
    BrixControl::CMenu* presetMenu = withMenu(presetButton);
    struct PresetEntry
    {
        const char* key;
        void (ExportReportWidget::*slot)();
    };
    // Describes one submenu: its title key, its icon and its entries. Here the icon is a complete
    // file name, unlike the base names in the picture table above.
    struct PresetGroup
    {
        const char* key;
        const char* icon;
        std::vector<PresetEntry> entries;
    };
    const PresetGroup groups[] = {
        {"InformationUnitFhtPLroZLI",
         "icon_infoUnit_nor.svg",
         {{"Picture information Button", &ExportReportWidget::onAddPictureInfoItem},
          {"InstrumentInformatioSOxTxMai", &ExportReportWidget::onAddInstrumentItem},
          {"EquipmentInformationxxQdFXbB", &ExportReportWidget::onAddDeviceInfoItem},
          {"TheTextRemarksMRIZhdaCec", &ExportReportWidget::onAddTextAnnotationItem}}},
        {"ThermometricUnitButton",
         "icon_tempParam_nor.svg",
         {{"TemperatureMeasuremeoeNxENYR", &ExportReportWidget::onAddTempMeasureResTableItem},
          {"GlobalTemperatureMeaqtUaepwX", &ExportReportWidget::onAddGlobalMeasureItem},
          {"ExpertTemperatureMeauLYJtgMv", &ExportReportWidget::onAddExpertMeasureItem},
          {"TemperatureDifferencQANHjNH", &ExportReportWidget::onAddTempDifferentTable}}},
        {"TheGraphUnitxUcbrtXSe",
         "icon_statictisPicUnit_nor.svg",
         {{"GrayHistogramPaRPwLlfzV", &ExportReportWidget::onAddHistogramChartItem},
          {"TemperatureCurvetpRaHRmPvmtt", &ExportReportWidget::onAddCurveChartItem}}},
    };
    for (const PresetGroup& group : groups) {
        // The submenu gets this widget as its parent because addMenu() does not take ownership;
        // without a parent nobody would delete it.
        auto* sub = new BrixControl::CMenu(this);
        sub->setTitle(editorText(group.key));
        sub->setIcon(QIcon(kToolBarImages + QString::fromLatin1(group.icon)));
        for (const PresetEntry& entry : group.entries) {
            QAction* action = sub->addAction(editorText(entry.key));
            action->setToolTip(editorText(entry.key));
            connect(action, &QAction::triggered, this, entry.slot);
        }
        presetMenu->addMenu(sub);
    }
    m_pToolBarWidget->addSeparator();

    auto headerButton = addButton(QStringLiteral("header_nor.svg"), QStringLiteral("header_dis.svg"),
                                  editorText("Figuring the frownsName"));
    headerButton.first->setIconSize(iconSize);
    m_pHeaderAction = headerButton.second;
    connect(m_pHeaderAction, &QAction::triggered, this, &ExportReportWidget::onSetDocumentHeaderInfo);
    auto documentButton = addButton(QStringLiteral("document_nor.svg"), QStringLiteral("document_dis.svg"),
                                    editorText("Probably attributeName"));
    documentButton.first->setIconSize(iconSize);
    m_pDocumentPropertyAction = documentButton.second;
    connect(m_pDocumentPropertyAction, &QAction::triggered, this, &ExportReportWidget::onModifyDocumentProperty);
}

void ExportReportWidget::initPageListBar()
{
    // The text needs a %1 marker for the count. If a translation lacks it, arg() returns the text
    // without the number and Qt prints a warning.
    pPageTotalNumLabel->setText(editorText("PageCountName").arg(0));
    setButtonIcons(pHidePageThumbnailBtn, QStringLiteral(":/Editor/Button/Images/Button/fold.svg"), QString(),
                   QSize(16, 16));
    pHidePageThumbnailBtn->setToolTip(editorText("PackUpH3S1B9OO"));
    setButtonIcons(pClearPageBtn, kImages + QStringLiteral("icon_delete.svg"),
                   kImages + QStringLiteral("icon_delete_dis.svg"), QSize(16, 16));
    pClearPageBtn->setToolTip(editorText("Clear"));
    m_pPageThumbnailFrame->hide();
    // With no pages there is nothing to clear or to delete, so both buttons start disabled.
    pClearPageBtn->setEnabled(false);
    pDeleteOnePageBtn->setEnabled(false);

    setButtonIcons(pAddOnePageBtn, kToolBarImages + QStringLiteral("icon_addPage_nor.svg"), QString(), QSize(24, 24));
    pAddOnePageBtn->setToolTip(editorText("ANewPage"));
    m_pAddOnePageMenu = new BrixControl::CMenu(this);
    m_pAddOnePageMenu->setObjectName(QStringLiteral("pAddOnePageMenu"));
    QAction* blankPage = m_pAddOnePageMenu->addAction(editorText("BlankPagesIqgddfjjxK"));
    connect(blankPage, &QAction::triggered, this, &ExportReportWidget::onAddBlankPage);
    QAction* templatePage = m_pAddOnePageMenu->addAction(editorText("ContentPageCCPCRbKUtr"));
    // lockTemplatePageActions() finds this action by its name, so the two spellings have to stay
    // identical, "Adction" included.
    templatePage->setObjectName(QStringLiteral("pAddPageWithTemplateAdction"));
    connect(templatePage, &QAction::triggered, this, &ExportReportWidget::onAddPageWithTemplate);
    // A push button with a menu opens it when pressed. Hence initConnections() has no click
    // handler for this button; its two actions do the work.
    pAddOnePageBtn->setMenu(m_pAddOnePageMenu);

    setButtonIcons(pDeleteOnePageBtn, kToolBarImages + QStringLiteral("icon_delete_one_page_nor.svg"),
                   kToolBarImages + QStringLiteral("icon_delete_one_page_dis.svg"), QSize(24, 24));
    pDeleteOnePageBtn->setToolTip(editorText("DeleteThePageokyTZzoiBS"));
    setButtonIcons(pChangeTemplateBtn, kToolBarImages + QStringLiteral("icon_replace_template_nor.svg"),
                   kToolBarImages + QStringLiteral("icon_replace_template_dis.svg"), QSize(24, 24));
    pChangeTemplateBtn->setToolTip(editorText("ModifyReportTemplatejDMHlrPH"));
    m_pPackupFrame->hide();
}

// Estimates the height of the guide text once, from the text set in the constructor. A text or
// font changed later needs a new call.
void ExportReportWidget::initGuideText()
{
    QTextOption option;
    option.setAlignment(Qt::AlignCenter);
    plainTextEdit->document()->setDefaultTextOption(option);
    // The font's metrics give the length of the whole text as if it stood on one line.
    const QFontMetrics metrics(plainTextEdit->font());
    // The lower bound of 1 keeps the division below from dividing by zero.
    const int width = std::max(1, plainTextEdit->width());
    // Rounding up counts a partly filled last line in full. A text 400 pixels long in a box 170
    // wide gives 400 / 170 = 2.35, so 3 lines.
    const int lines = int(std::ceil(double(metrics.horizontalAdvance(plainTextEdit->toPlainText())) / double(width)));
    // Three spare lines make up for what the estimate leaves out, such as line ends wasted by word
    // wrapping. With 3 lines and a line spacing of 15 the height is (3 + 3) * 16 = 96 pixels; an
    // empty text still gets 3 * 16 = 48.
    plainTextEdit->setFixedHeight((lines + 3) * (metrics.lineSpacing() + 1));
    // Disabled so that the text is for display and cannot be edited or selected.
    plainTextEdit->setEnabled(false);
}

void ExportReportWidget::initMenus()
{
    // Keeps the text lookup in one place: the menus below name their entries by key, and the
    // result is the finished action, owned by its menu.
    auto newAction = [this](QMenu* menu, const char* key) {
        QAction* action = menu->addAction(editorText(key));
        return action;
    };

    // 1. The cell menu.
    m_pCellMenu = new BrixControl::CMenu(this);
    m_pCellMenu->setObjectName(QStringLiteral("pCellContextMenu"));
    m_pSetChiefCellAction = newAction(m_pCellMenu, "SetToMasteraJqzDMQoNx");
    m_pSetChiefCellAction->setData(0);
    m_pSetChiefCellAction->setVisible(false);
    m_pCellMenu->addSeparator();
    m_pCutAction = newAction(m_pCellMenu, "Cut");
    // Qt ignores the shortcut of a disabled action, so the rules in updateMenuState() govern the
    // keyboard as well as the menu entries.
    m_pCutAction->setShortcut(QKeySequence::Cut);
    m_pCopyAction = newAction(m_pCellMenu, "Copy");
    m_pCopyAction->setShortcut(QKeySequence::Copy);
    m_pPasteAction = newAction(m_pCellMenu, "Paste");
    m_pPasteAction->setShortcut(QKeySequence::Paste);
    m_pPasteContentAction = newAction(m_pCellMenu, "Only pasting contentButton");
    m_pCellMenu->addSeparator();
    m_pDeleteCellAction = newAction(m_pCellMenu, "Deletion of the repoButton");
    // Nothing can be done before a content page is current. updateMenuState() switches these on
    // later, once there is such a page.
    for (QAction* action : {m_pSetChiefCellAction, m_pCutAction, m_pCopyAction, m_pPasteAction, m_pPasteContentAction,
                            m_pDeleteCellAction})
        action->setEnabled(false);
    connect(m_pDeleteCellAction, &QAction::triggered, this, &ExportReportWidget::onDeleteSelectedItem);
    connect(m_pCutAction, &QAction::triggered, this, &ExportReportWidget::onCutSelectedItem);
    connect(m_pCopyAction, &QAction::triggered, this, &ExportReportWidget::onCopySelectedItem);
    connect(m_pPasteAction, &QAction::triggered, this, &ExportReportWidget::onPasteItem);
    connect(m_pPasteContentAction, &QAction::triggered, this, &ExportReportWidget::onPasteItemOnlyContent);
    connect(m_pSetChiefCellAction, &QAction::triggered, this, &ExportReportWidget::onSetChiefCell);

    // 2. The custom-table menu.
    m_pTableMenu = new BrixControl::CMenu(this);
    m_pTableMenu->setObjectName(QStringLiteral("pCustomTableContextMenu"));
    m_pInsertColLeftAction = newAction(m_pTableMenu, "LeftinsertcolumnsButton");
    m_pInsertColRightAction = newAction(m_pTableMenu, "RightinsertcolumnsButton");
    m_pTableMenu->addSeparator();
    m_pInsertRowUpAction = newAction(m_pTableMenu, "UpInsertRowButton");
    m_pInsertRowDownAction = newAction(m_pTableMenu, "DownInsertRowButton");
    m_pTableMenu->addSeparator();
    m_pRemoveColAction = newAction(m_pTableMenu, "RemovecolumnsButton");
    m_pRemoveRowAction = newAction(m_pTableMenu, "DeleteRowButton");
    // Left and right share one slot here, as do up and down below. The signal carries no side, so
    // the slot has to find out for itself which of the two actions fired.
    connect(m_pInsertColLeftAction, &QAction::triggered, this, &ExportReportWidget::onCustomTableAddCol);
    connect(m_pInsertColRightAction, &QAction::triggered, this, &ExportReportWidget::onCustomTableAddCol);
    connect(m_pInsertRowUpAction, &QAction::triggered, this, &ExportReportWidget::onCustomTableAddRow);
    connect(m_pInsertRowDownAction, &QAction::triggered, this, &ExportReportWidget::onCustomTableAddRow);
    connect(m_pRemoveColAction, &QAction::triggered, this, &ExportReportWidget::onCustomTableDeleteCol);
    connect(m_pRemoveRowAction, &QAction::triggered, this, &ExportReportWidget::onCustomTableDeleteRow);

    // 3. The scene shows both for its cells.
    if (m_pScene) {
        m_pScene->cellMenu = m_pCellMenu;
        m_pScene->customTableMenu = m_pTableMenu;
    }

    // 4. The new-page menu; the data values are the entry types of the page kinds.
    m_pNewPageMenu = new BrixControl::CMenu(this);
    m_pNewPageMenu->setObjectName(QStringLiteral("pNewPageMenu"));
    m_pNewPageMenu->setTitle(editorText("ANewPage"));
    m_pNewPageMenu->menuAction()->setData(0);
    struct PageEntry
    {
        // The address of the field that receives the action, so that one loop can both create the
        // entries and fill the members the other methods use.
        QAction** member;
        const char* key;
        int data;
        void (ExportReportWidget::*slot)();
    };
    const PageEntry pages[] = {
        {&m_pAddCoverPageAction, "TheCoverPagekICbwtNWrg", CoverEntryType, &ExportReportWidget::onAddCoverPage},
        {&m_pAddSummaryPageAction, "SummaryPageYqpmBgbduR", SummaryEntryType, &ExportReportWidget::onAddSummaryPage},
        {&m_pAddContentPageAction, "ContentPageCCPCRbKUtr", ContentEntryType,
         &ExportReportWidget::onAddPageWithTemplate},
        {&m_pAddAppendixPageAction, "TheAppendixOnPageClDleEvaGt", AppendixEntryType,
         &ExportReportWidget::onAddAppendixPage},
        {&m_pAddBlankPageAction, "BlankPagesIqgddfjjxK", -1, &ExportReportWidget::onAddBlankPage},
    };
    for (const PageEntry& entry : pages) {
        QAction* action = newAction(m_pNewPageMenu, entry.key);
        action->setToolTip(editorText(entry.key));
        // The blank page is marked with -1 and gets no data, so its data() stays an invalid
        // QVariant. Code reading the entry type has to check for that, since toInt() turns an
        // invalid value into 0.
        if (entry.data >= 0)
            action->setData(entry.data);
        connect(action, &QAction::triggered, this, entry.slot);
        *entry.member = action;
    }
    // Cover, summary and appendix pages cannot be added at first, while content and blank pages
    // can. These lines must follow the loop, which is what sets the three members.
    m_pAddCoverPageAction->setEnabled(false);
    m_pAddSummaryPageAction->setEnabled(false);
    m_pAddAppendixPageAction->setEnabled(false);

    // 5. Deleting the selected pages.
    m_pDeletePageAction = new QAction(editorText("DeleteThePageokyTZzoiBS"), this);
    m_pDeletePageAction->setObjectName(QStringLiteral("pDeletePageAction"));
    m_pDeletePageAction->setToolTip(editorText("DeleteThePageokyTZzoiBS"));
    connect(m_pDeletePageAction, &QAction::triggered, this, &ExportReportWidget::onDeleteSelectedEntryItem);

    // 6. The page list's menu for its blank area.
    m_pBlankAreaMenu = new BrixControl::CMenu(this);
    m_pBlankAreaMenu->setObjectName(QStringLiteral("pBlankAreaMenu"));
    m_pBlankAreaMenu->setTitle(editorText("ANewPage"));
    // The same new-page menu hangs in this menu, the entry menu and the page menu. addMenu()
    // leaves the ownership with this widget, so those menus can go without taking it along, and a
    // change to its actions shows in all three.
    m_pBlankAreaMenu->addMenu(m_pNewPageMenu);
    pEntryView->setBlankAreaMenu(m_pBlankAreaMenu);

    // 7. The entry menu, owned by the page container.
    m_pEntryMenu = new BrixControl::CMenu;
    m_pEntryMenu->setObjectName(QStringLiteral("pEntryMenu"));
    m_pEntryMenu->addMenu(m_pNewPageMenu);
    m_pEntryMenu->addAction(m_pDeletePageAction);
    QAction* update = newAction(m_pEntryMenu, "UpdatePageContentButton");
    // updateMenuState() looks this action up by name to show it on summary pages and hide it
    // elsewhere.
    update->setObjectName(QStringLiteral("pUpdateEntryItem"));
    update->setToolTip(editorText("UpdatePageContentButton"));
    connect(update, &QAction::triggered, this, &ExportReportWidget::onUpdateSummaryPageItem);
    // Needs the page list view and its container, so setupForm() must have run before.
    entryContainer()->setMenuWidget(m_pEntryMenu);

    // 8. The page menu with the template commands, owned by the page container.
    m_pPageContextMenu = new BrixControl::CMenu;
    m_pPageContextMenu->setObjectName(QStringLiteral("pPageContextMenu"));
    m_pPageContextMenu->addMenu(m_pNewPageMenu);
    m_pPageContextMenu->addAction(m_pDeletePageAction);
    struct TemplateEntry
    {
        const char* key;
        const char* name;
        void (ExportReportWidget::*slot)();
    };
    const TemplateEntry templates[] = {
        {"ReplaceTheTemplateSaRgKRqzxR", "pReplaceTheTemplate", &ExportReportWidget::onReplaceTemplate},
        {"SaveAsATemplateVJKEhjUUWj", "pSaveTemplateItem", &ExportReportWidget::onSavaAsTemplate},
        {"ExportTemplate", "pExportTemplateItem", &ExportReportWidget::onExportTemplate},
    };
    for (const TemplateEntry& entry : templates) {
        QAction* action = newAction(m_pPageContextMenu, entry.key);
        // The names serve as lookup keys: updateMenuState() finds "pSaveTemplateItem" through
        // namedAction(), which finds nothing, and so changes nothing, if the name here differs.
        action->setObjectName(QString::fromLatin1(entry.name));
        action->setToolTip(editorText(entry.key));
        connect(action, &QAction::triggered, this, entry.slot);
    }
    entryContainer()->setContextMenu(m_pPageContextMenu);
}

void ExportReportWidget::initConnections()
{
    // These connections are made without a check for duplicates and so rely on init() running this
    // method once.
    connect(pClearPageBtn, &QPushButton::clicked, this, &ExportReportWidget::onClearReportExport);
    connect(pHidePageThumbnailBtn, &QPushButton::clicked, this, &ExportReportWidget::onHidePageThumbnailNaviBar);
    connect(pDeleteOnePageBtn, &QPushButton::clicked, this, &ExportReportWidget::onDeleteSelectedEntryItem);
    connect(pChangeTemplateBtn, &QPushButton::clicked, this, &ExportReportWidget::onModifyReportTemplateV4);
    connect(pReportMateBasketWidget, &ReportMateBasketWidget::signalHideMateBasketWidget, this,
            &ExportReportWidget::onHideReportMateBasketWidget);
    connect(pReportMateBasketWidget, &ReportMateBasketWidget::signalUpdateReportDocumentState, this,
            &ExportReportWidget::onUpdateReportDocumentState);
    connect(packupWidget, &PackupNavigationWidget::signalShow, this, &ExportReportWidget::onShowNavigationBar);
    connect(m_pToolBarWidget->exportButton(), &QToolButton::clicked, this, &ExportReportWidget::onExportDocument);
    connect(pWorkPreview, &ReportEditView::currentCellChanged, this, &ExportReportWidget::onCellItemSelectedChanged);
    connect(entryContainer(), &EntryContainer::selectionChanged, this, &ExportReportWidget::onPageSelectedChanged);
    connect(entryContainer(), &EntryContainer::signalEntryItemCountChanged, this,
            &ExportReportWidget::onEntryItemCountChanged);
    connect(pEntryView, &EntryView::signalAllImportPic, this, &ExportReportWidget::onAllImportFrowWorkPain);
    connect(pEntryView, &EntryView::signalDrapMateGeneratePage, this, &ExportReportWidget::onDrapMateGeneratePage);
    // A signal sent from another thread is queued, and its argument must then be copied through
    // Qt's type system, which looks types up by name. Registering the plain and the qualified name
    // covers either spelling; for an unknown type Qt drops the call with a warning.
    qRegisterMetaType<TakedMateAnlyzRes>("TakedMateAnlyzRes");
    qRegisterMetaType<TakedMateAnlyzRes>("Tarvik::TakedMateAnlyzRes");
    // The editor connects its own signal to its own slot. Sent from the editor's thread it is a
    // direct call, but sent from a worker thread it is queued, so that the slot touches the
    // widgets in the thread that owns them.
    connect(this, &ExportReportWidget::signalAnalyzeTakedMateFinished, this,
            &ExportReportWidget::onAnalyzeTakedMateFinished);
    // The unit signals exist just on this application class. Under another kind of application
    // object the cast gives null, and the editor works without following changes of unit.
    if (auto* server = qobject_cast<TServer*>(QCoreApplication::instance())) {
        connect(server, &TServer::signalTempUnitChanged, this, &ExportReportWidget::onTempUnitChanged);
        connect(server, &TServer::signalDistUnitChanged, this, &ExportReportWidget::onDisUnitChanged);
    }
    // The template manager and the settings panel both lead to the same slot, so a template takes
    // effect the same way wherever it was chosen.
    connect(m_pTemplateMgr, &ReportTemplateMgr::signalReportTemplateSelected, this,
            &ExportReportWidget::onReportTemplateSelected);
    connect(pTemplateSettingWidget, &ReportTemplateSettingWidget::signalReportTemplateSelected, this,
            &ExportReportWidget::onReportTemplateSelected);
    connect(this, &ExportReportWidget::signalPageGenerateFinished, this, &ExportReportWidget::onPageGenerateFinished);
    connect(m_pReportGenerator, &ReportGenerator::signalGeneOnePageFinished, this,
            &ExportReportWidget::onGenerateOnePageFinished);
    connect(m_pReportGenerator, &ReportGenerator::signalEndGenerateReport, this,
            &ExportReportWidget::onGenerateReportFinished);
    connect(m_pClientReportGenerator, &ClientReportGenerator::signalGeneratePage, this,
            &ExportReportWidget::onGeneraPageFinished);
    connect(m_pClientReportGenerator, &ClientReportGenerator::signalGeneratePageToSaveSummaryItemInfo, this,
            &ExportReportWidget::onGeneraPageFinishedToSaveSummaryItemInfo);
    connect(m_pClientReportGenerator, &ClientReportGenerator::signalGenerateReportFinished, this,
            &ExportReportWidget::onGenerateClientReportFinished);
    // The list view's delete request ends in the same slot as the delete button and the menu
    // action, which keeps the three ways of deleting alike. Deleting the current page has a slot
    // of its own.
    connect(pEntryView, &EntryView::signalDeleteSelectPage, this, &ExportReportWidget::onDeleteSelectedEntryItem);
    connect(pEntryView, &EntryView::signalDeleteCurPage, this, &ExportReportWidget::onDeleteCurrentEntryItem);
    connect(pEntryView, &EntryView::signalShowEmptyPageGuidePage, this, &ExportReportWidget::onShowEmptyPageGuidePage);
    connect(m_pPropertyModel, &CustomCellPropertyModel::signalUpdateDocumentProperty, this,
            &ExportReportWidget::onUpdateReportDocumentProperty);
    connect(this, &ExportReportWidget::signalOneChiefFinished, this, &ExportReportWidget::onGenerateOneChiefFinished);
}

// ---- enabling rules ----

EntryContainer* ExportReportWidget::entryContainer() const
{
    // Null means there is no page list view; hasEntries() treats that like an empty list.
    return pEntryView ? pEntryView->container() : nullptr;
}

bool ExportReportWidget::hasEntries() const
{
    EntryContainer* container = entryContainer();
    return container && container->entryCount() > 0;
}

ReportPageItemObj* ExportReportWidget::currentPage() const
{
    // Null stands for "no page" throughout this class. It is returned without a current entry and
    // also when the entry's content is not a report page, in which case the cast fails, so callers
    // test the result before use.
    if (!m_pCurrentEntry)
        return nullptr;
    return dynamic_cast<ReportPageItemObj*>(m_pCurrentEntry->contentItem());
}

// Keeps the page list view in the same mode as the editor, so changing m_eMode directly later on
// would let them drift apart. The tool bar rules depend on the mode too but are not refreshed
// here; that takes a call to updateToolBarState().
void ExportReportWidget::setMode(int mode)
{
    m_eMode = mode;
    if (pEntryView)
        pEntryView->setMode(mode);
}

void ExportReportWidget::setCurrentEntry(EntryItem* entry)
{
    // Stored first, because currentPage() below reads this member; in the other order the view
    // would get the previous page. A null entry empties the view.
    m_pCurrentEntry = entry;
    if (pWorkPreview)
        pWorkPreview->setCurrentPage(currentPage());
}

// Says whether there is nothing to work on. In batch mode the basket's rows count, otherwise the
// page entries: with three pages and an empty basket the tool bar is blocked in batch mode and
// free in the others.
bool ExportReportWidget::isToolBarBlocked() const
{
    if (m_eMode != BatchMode)
        return !hasEntries();
    const QStandardItemModel* model = pReportMateBasketWidget ? pReportMateBasketWidget->model() : nullptr;
    // No basket model counts as an empty basket.
    return !model || model->rowCount() == 0;
}

// Works out the whole tool bar from the mode, the basket or page list, and the current page. It
// has to be called after a change to any of these, since it does not watch them itself.
void ExportReportWidget::updateToolBarState()
{
    if (!m_pToolBarWidget)
        return;
    const QList<QAction*> actions = m_pToolBarWidget->actions();
    QToolButton* exportButton = m_pToolBarWidget->exportButton();
    const bool blocked = isToolBarBlocked();
    // Export, document properties and header settings depend on the blocked state alone, so they
    // are set before the type of the current page is looked at.
    exportButton->setEnabled(!blocked);
    if (m_pDocumentPropertyAction)
        m_pDocumentPropertyAction->setEnabled(!blocked);
    if (m_pHeaderAction)
        m_pHeaderAction->setEnabled(!blocked);
    if (blocked) {
        // Starts at 1, which leaves the tool bar's first action usable even when there is nothing
        // to edit.
        for (int i = 1; i < actions.size(); ++i) {
            actions.at(i)->setEnabled(false);
            // Outside batch mode the menu is disabled along with its action, and the second loop
            // below enables it again in the same way. In batch mode the menus keep their state.
            if (m_eMode != BatchMode && actions.at(i)->menu())
                actions.at(i)->menu()->setEnabled(false);
        }
        return;
    }
    ReportPageItemObj* pageItem = currentPage();
    // With pages present but none current, the remaining actions keep the state they had; just the
    // three set above are up to date.
    if (!pageItem)
        return;
    // Inserting is tied to content pages: on a page of another type, such as a summary page, the
    // actions below are switched off.
    const bool content = pageItem->type() == ContentPageType;
    // Actions are addressed by position here, so adding, removing or moving a tool bar button in
    // initToolBar() shifts what this range covers. The second condition guards against a shorter
    // list.
    for (int i = 1; i <= 4 && i < actions.size(); ++i) {
        QAction* action = actions.at(i);
        if (m_eMode == BatchMode) {
            action->setEnabled(false);
            continue;
        }
        action->setEnabled(content);
        if (action->menu())
            action->menu()->setEnabled(content);
    }
}

void ExportReportWidget::onUpdateReportDocumentState()
{
    // Outside batch mode isToolBarBlocked() does not look at the basket, so a change there cannot
    // alter the tool bar.
    if (m_eMode == BatchMode)
        updateToolBarState();
}

// Sets the context menus for the current page, the selected cells and the clipboard. Without a
// page both flags are false, which disables the cell menu and hides the summary update.
void ExportReportWidget::updateMenuState()
{
    ReportPageItemObj* pageItem = currentPage();
    const bool content = pageItem && pageItem->type() == ContentPageType;
    const bool summary = pageItem && pageItem->type() == SummaryPageType;
    if (QMenu* cellMenu = m_pScene ? m_pScene->cellMenu : nullptr) {
        // The general rule comes first and the finer ones after it. In the other order this loop
        // would enable cut, copy and paste again without a selection or clipboard content.
        for (QAction* action : cellMenu->actions())
            action->setEnabled(content);
        cellMenu->setEnabled(content);
        if (content) {
            const bool real = hasRealCellSelected();
            // Deleting is hidden instead of greyed out when no real cell is selected, while cut
            // and copy stay visible but disabled.
            m_pDeleteCellAction->setVisible(real);
            m_pCutAction->setEnabled(real);
            m_pCopyAction->setEnabled(real);
            // Pasting depends on the clipboard and not on the selection, so it is possible on a
            // content page with nothing selected.
            const bool cells = hasReportCellInClipboard();
            m_pPasteAction->setEnabled(cells);
            m_pPasteContentAction->setEnabled(cells);
        }
    }
    if (m_pTemplateMgr && m_pTemplateMgr->templateMenu())
        m_pTemplateMgr->templateMenu()->setEnabled(content);
    if (QAction* save = namedAction(m_pPageContextMenu, QStringLiteral("pSaveTemplateItem")))
        save->setEnabled(content);
    if (QAction* update = namedAction(m_pEntryMenu, QStringLiteral("pUpdateEntryItem")))
        update->setVisible(summary);
}

bool ExportReportWidget::hasRealCellSelected() const
{
    ReportPageItemObj* pageItem = currentPage();
    if (!pageItem)
        return false;
    // Line breaks and prompts are cells too but do not count as content. A selection of one line
    // break and one prompt gives false; adding a picture cell to it gives true.
    for (ReportCellItem* cell : pageItem->selectedCellsInOrder()) {
        const int kind = cell->cellKind();
        if (kind != LineBreakCellKind && kind != PromptCellKind)
            return true;
    }
    return false;
}

// A content page can be added from the new-page menu and from the menu of the add button. Both
// entries are separate actions, so they have to be locked together, or one way would stay open.
void ExportReportWidget::lockTemplatePageActions(bool lock)
{
    if (m_pAddContentPageAction)
        m_pAddContentPageAction->setEnabled(!lock);
    if (QAction* action = namedAction(pAddOnePageBtn ? pAddOnePageBtn->menu() : nullptr,
                                      QStringLiteral("pAddPageWithTemplateAdction")))
        action->setEnabled(!lock);
}

// Puts tool bar, menus and template panel into their state for no page. It does not clear the
// current page itself: the two updates read currentPage(), so setCurrentEntry(nullptr) has to come
// before this call.
void ExportReportWidget::resetPageActions()
{
    updateToolBarState();
    updateMenuState();
    if (pTemplateSettingWidget) {
        pTemplateSettingWidget->setTemplateName(ReportTemplateMgr::templateTypeNames(QString()));
        pTemplateSettingWidget->setChangeButtonEnabled(false);
    }
}

void ExportReportWidget::showPageTemplate()
{
    ReportPageItemObj* pageItem = currentPage();
    // Without a page the panel keeps what it shows; clearing it is the job of resetPageActions().
    if (!pageItem || !pTemplateSettingWidget)
        return;
    // A page made from a template carries the template's name.
    const QString templateName = pageItem->property("templateName").toString();
    pTemplateSettingWidget->setTemplateName(ReportTemplateMgr::templateTypeNames(templateName));
    // The template can be changed for content pages alone, which matches the template menu rule in
    // updateMenuState().
    pTemplateSettingWidget->setChangeButtonEnabled(pageItem->type() == ContentPageType);
}

QString ExportReportWidget::editorText(const char* key)
{
    // Qt returns the key itself when it has no translation. The keys must therefore match the
    // translation entries letter for letter, odd endings included; a corrected spelling would put
    // the bare key on the screen.
    return QCoreApplication::translate("ExportReportWidget", key);
}

ReportTemplateInfo ExportReportWidget::currentTemplateInfo() const
{
    // Without a template manager, which init() creates, the caller gets a default-constructed info
    // and not an error.
    return m_pTemplateMgr ? m_pTemplateMgr->currentTemplateInfo() : ReportTemplateInfo();
}

void ExportReportWidget::setCurrentTemplateInfo(const ReportTemplateInfo& info)
{
    // With no manager the value is dropped silently, and currentTemplateInfo() goes on returning a
    // default one.
    if (m_pTemplateMgr)
        m_pTemplateMgr->setCurrentTemplateInfo(info);
}

// ---- page list and pages ----

bool ExportReportWidget::appendEntryItem(EntryContainer* container, EntryItem* entry)
{
    // The container refuses entries beyond its maximum, shows the entry, centres it and
    // renumbers the list.
    return container && entry && container->appendEntryItem(entry);
}

void ExportReportWidget::selectEntryAt(EntryContainer* container, int index)
{
    if (!container)
        return;
    // Selecting an item in a graphics scene adds to the selection, so the old one is cleared first
    // to end up with a single selected page.
    if (QGraphicsScene* scene = container->scene())
        scene->clearSelection();
    // The selection is already gone at this point, so when there is no entry at the index the list
    // is left with nothing selected.
    if (EntryItem* entry = container->layoutEntryAt(index))
        entry->setSelected(true);
}

bool ExportReportWidget::canInsertCellAtLine(ReportPageItemObj* pageItem, ReportCellItem* cell, int lineIndex) const
{
    // A null page or cell is answered with "cannot insert", so callers may pass on the result of
    // currentPage() unchecked.
    if (!pageItem || !cell)
        return false;
    return pageItem->canInsertCells(QList<ReportCellItem*>{cell}, -1, lineIndex);
}

bool ExportReportWidget::insertCellAtLine(ReportPageItemObj* pageItem, ReportCellItem* cell, int lineIndex)
{
    if (!pageItem || !cell)
        return false;
    // Passes the same arguments as canInsertCellAtLine(), so a check made just before applies to
    // exactly this insertion. The result has to be looked at, as the page may still refuse the
    // cell.
    return pageItem->insertCells(QList<ReportCellItem*>{cell}, -1, lineIndex);
}

void ExportReportWidget::releaseConfigArea()
{
    // Passing null takes the current panel out and leaves the empty container in place for the
    // next one. The destructor does this before removing the pages, since a panel may refer to a
    // cell on one of them.
    if (paramConfigWidgetContents)
        paramConfigWidgetContents->setConfigUI(nullptr);
}

ProgressWidget* ExportReportWidget::progressOverlay()
{
    // Created on first use and then reused. The member is a guarded pointer, so if the overlay is
    // deleted elsewhere, for instance along with the main frame, it reads as null and the next
    // call makes a new one.
    if (!m_pProgressWidget) {
        QWidget* frame = EditorMainFrame::instance();
        // The overlay goes to the main frame, so that it can cover more than this editor; without
        // a main frame it falls back to the window the editor is in.
        m_pProgressWidget = new ProgressWidget(frame ? frame : window());
        // Connected where the overlay is created, not on each call, so one press of cancel reaches
        // cancelLongRun() once.
        connect(m_pProgressWidget.data(), &ProgressWidget::signalCancelRequested, this,
                &ExportReportWidget::cancelLongRun);
    }
    return m_pProgressWidget;
}

// The overlay is shared by several long tasks, so its cancel signal does not say which one is
// meant. The tasks are tested in turn and just the first one running is stopped: an export before
// a report generation.
void ExportReportWidget::cancelLongRun()
{
    // With neither an export nor a generation running, the last branch assumes a chief refresh,
    // without testing whether one is under way.
    if (m_pReportGenerator && m_pReportGenerator->isExporting())
        m_pReportGenerator->cancelExport();
    else if (m_pClientReportGenerator && m_pClientReportGenerator->isGenerating())
        m_pClientReportGenerator->cancel();
    else
        cancelChiefRefresh();
}

} // namespace Tarvik
