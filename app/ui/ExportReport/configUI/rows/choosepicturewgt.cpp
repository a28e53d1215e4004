#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"

#include "app/control/library/collection/takedcollection.h"
#include "app/model/reportModel/boundedpicture.h"
#include "app/ui/ExportReport/configUI/configuiresources.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

class Ui_PictureCoverWgt
{
public:
    QGridLayout* gridLayout = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CIconTextPushButton* deleteBtn = nullptr;
    BrixControl::CIconTextPushButton* modifyBtn = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "PictureCoverWgt", QSize(400, 300));
        gridLayout = FormParts::child<QGridLayout>(form, "gridLayout");
        gridLayout->setSpacing(6);
        gridLayout->setContentsMargins(11, 11, 11, 11);
        gridLayout->addItem(new QSpacerItem(20, 120, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
        gridLayout->addItem(new QSpacerItem(146, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
        horizontalLayout = FormParts::layout<QHBoxLayout>(nullptr, "horizontalLayout", 16);
        deleteBtn = makeButton(form, "deleteBtn");
        modifyBtn = makeButton(form, "modifyBtn");
        gridLayout->addLayout(horizontalLayout, 1, 1);
        gridLayout->addItem(new QSpacerItem(146, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
        gridLayout->addItem(new QSpacerItem(20, 119, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("PictureCoverWgt", "PictureCoverWgt"));
    }

private:
    BrixControl::CIconTextPushButton* makeButton(QWidget* form, const char* name)
    {
        auto* button = new BrixControl::CIconTextPushButton(form);
        button->setObjectName(QString::fromLatin1(name));
        // Never narrower than its icon and text: the spacers beside give way first.
        button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
        button->setMinimumWidth(64);
        horizontalLayout->addWidget(button);
        return button;
    }
};

class Ui_ChoosePictureWgt
{
public:
    QGridLayout* gridLayout = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* addIconLabel = nullptr;
    BrixControl::CLabel* addLabel = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "ChoosePictureWgt", QSize(400, 300));
        gridLayout = FormParts::layout<QGridLayout>(form, "gridLayout", 6);
        gridLayout->addItem(new QSpacerItem(20, 115, QSizePolicy::Minimum, QSizePolicy::Expanding), 0, 1);
        gridLayout->addItem(new QSpacerItem(171, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 0);
        verticalLayout = FormParts::layout<QVBoxLayout>(nullptr, "verticalLayout", 6);
        addIconLabel = FormParts::child<BrixControl::CLabel>(form, "addIconLabel");
        addIconLabel->setAlignment(Qt::AlignCenter);
        verticalLayout->addWidget(addIconLabel);
        addLabel = FormParts::child<BrixControl::CLabel>(form, "addLabel");
        addLabel->setAlignment(Qt::AlignCenter);
        verticalLayout->addWidget(addLabel);
        gridLayout->addLayout(verticalLayout, 1, 1);
        gridLayout->addItem(new QSpacerItem(170, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 1, 2);
        gridLayout->addItem(new QSpacerItem(20, 115, QSizePolicy::Minimum, QSizePolicy::Expanding), 2, 1);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("ChoosePictureWgt", "ChoosePictureWgt"));
        addIconLabel->setText(QString());
        addLabel->setText(QCoreApplication::translate("ChoosePictureWgt", "Add"));
    }
};

class Ui_ChoosePictureWgtWithLabel
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    ChoosePictureWgt* choosePicWgt = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "ChoosePictureWgtWithLabel", QSize(142, 61));
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(form->sizePolicy().hasHeightForWidth());
        form->setSizePolicy(policy);
        verticalLayout = FormParts::layout<QVBoxLayout>(form, "verticalLayout", 6);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        label->setMaximumHeight(20);
        verticalLayout->addWidget(label);
        choosePicWgt = FormParts::child<ChoosePictureWgt>(form, "choosePicWgt");
        choosePicWgt->setSizePolicy(policy);
        verticalLayout->addWidget(choosePicWgt);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("ChoosePictureWgtWithLabel", "ChoosePictureWgtWithLabel"));
        label->setText(QCoreApplication::translate("ChoosePictureWgtWithLabel", "Select"));
    }
};

class Ui_PictureTypeSelector
{
public:
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* label = nullptr;
    BrixControl::CComboBox* picTypeCombox = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "PictureTypeSelector", QSize(204, 68));
        verticalLayout = FormParts::layout<QVBoxLayout>(form, "verticalLayout", 6);
        label = FormParts::child<BrixControl::CLabel>(form, "label");
        label->setMaximumHeight(20);
        verticalLayout->addWidget(label);
        picTypeCombox = FormParts::child<BrixControl::CComboBox>(form, "picTypeCombox");
        picTypeCombox->setFixedHeight(32);
        verticalLayout->addWidget(picTypeCombox);
        retranslateUi(form);
        QMetaObject::connectSlotsByName(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("PictureTypeSelector", "PictureTypeSelector"));
        label->setText(QCoreApplication::translate("PictureTypeSelector", "Type"));
    }
};

namespace {

ChoosePictureWgt::ReportPictureOpener& reportPictureOpener()
{
    static ChoosePictureWgt::ReportPictureOpener opener;
    return opener;
}

} // namespace

PictureCoverWgt::PictureCoverWgt(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), ui(std::make_unique<Ui_PictureCoverWgt>())
{
    initConfigUiResources();
    ui->setupUi(this);
    setAttribute(Qt::WA_StyledBackground);
    ui->deleteBtn->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/common_close_sm.svg"));
    ui->deleteBtn->setIconSize(QSize(24, 24));
    ui->deleteBtn->setText(QCoreApplication::translate("Tarvik::PictureCoverWgt", "Delete"));
    ui->modifyBtn->setNormalIcon(QStringLiteral(":/Editor/Button/Images/Button/common_add.svg"));
    ui->modifyBtn->setText(QCoreApplication::translate("Tarvik::PictureCoverWgt", "Modify"));
    // The buttons keep room for their icon and whole text (over the icon buttons' zero width).
    QString sheet;
    for (QPushButton* button : {static_cast<QPushButton*>(ui->deleteBtn), static_cast<QPushButton*>(ui->modifyBtn)}) {
        const int width =
            qMax(64, button->fontMetrics().horizontalAdvance(button->text()) + button->iconSize().width() + 12);
        sheet += QStringLiteral("#%1 { min-width: %2px; padding: 2px 6px; }").arg(button->objectName()).arg(width);
    }
    setStyleSheet(sheet);
    connect(ui->deleteBtn, &QPushButton::clicked, this, &PictureCoverWgt::signalDeleteBtnClicked);
    connect(ui->modifyBtn, &QPushButton::clicked, this, &PictureCoverWgt::signalModifyBtnClicked);
}

PictureCoverWgt::~PictureCoverWgt() = default;

void ChoosePictureWgt::setReportPictureOpener(ReportPictureOpener opener)
{
    reportPictureOpener() = std::move(opener);
}

ChoosePictureWgt::ChoosePictureWgt(QWidget* parent)
    : QWidget(parent), m_pictureLabel(new QLabel(this)), ui(std::make_unique<Ui_ChoosePictureWgt>())
{
    m_pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    setAttribute(Qt::WA_StyledBackground);
    ui->setupUi(this);
    m_coverWidget = new PictureCoverWgt(this, Qt::FramelessWindowHint);
    m_coverWidget->setObjectName(QStringLiteral("m_pCoverWidget"));
    // The cover darkens the picture under its buttons.
    m_coverWidget->setStyleSheet(m_coverWidget->styleSheet()
                                 + QStringLiteral("#m_pCoverWidget { background-color: rgba(20, 24, 31, 150); }"));
    m_coverWidget->resize(size());
    m_pictureLabel->resize(size());
    m_coverWidget->hide();
    m_coverWidget->installEventFilter(this);
    connect(m_coverWidget, &PictureCoverWgt::signalDeleteBtnClicked, this, &ChoosePictureWgt::onDelete);
    connect(m_coverWidget, &PictureCoverWgt::signalModifyBtnClicked, this, [this] { choosePicture(m_sourceMode); });
}

ChoosePictureWgt::~ChoosePictureWgt()
{
    delete m_coverWidget;
}

void ChoosePictureWgt::setCollection(QObject* collection)
{
    if (collection)
        m_collection = collection;
}

QObject* ChoosePictureWgt::collection() const
{
    return m_collection.data();
}

void ChoosePictureWgt::setSourceMode(int mode)
{
    m_sourceMode = mode;
}

int ChoosePictureWgt::sourceMode() const
{
    return m_sourceMode;
}

void ChoosePictureWgt::setPicturePath(const QString& path)
{
    m_picturePath = path;
}

QString ChoosePictureWgt::picturePath() const
{
    return m_picturePath;
}

void ChoosePictureWgt::showEmpty()
{
    m_pictureLabel->clear();
    ui->addIconLabel->show();
    ui->addLabel->show();
    m_coverWidget->hide();
}

void ChoosePictureWgt::setPicture(const QPixmap& pixmap)
{
    if (pixmap.isNull())
        showEmpty();
    else
        showPicture(pixmap);
}

void ChoosePictureWgt::showPicture(const QPixmap& pixmap)
{
    m_pictureLabel->setPixmap(pixmap.scaled(rect().size(), Qt::KeepAspectRatio, Qt::FastTransformation));
    m_pictureLabel->setAlignment(Qt::AlignCenter);
    ui->addIconLabel->hide();
    ui->addLabel->hide();
}

void ChoosePictureWgt::loadPicture(const QString& path)
{
    // Only a regular file of a bounded size is decoded, and at no more than the area's size.
    const QImage image = decodeBoundedPicture(path, rect().size().expandedTo(QSize(1, 1)));
    setPicture(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
}

void ChoosePictureWgt::choosePicture(int mode)
{
    if (mode == 0) {
        const ReportPictureOpener& opener = reportPictureOpener();
        if (!opener)
            return;
        const QString path = opener(m_collection.data(), m_picturePath);
        if (path.isEmpty() || !qobject_cast<TakedCollectionReport*>(m_collection.data()))
            return;
        loadPicture(path);
        m_picturePath = path;
        emit signalPictureLoaded(path);
        return;
    }
    const QString filter = m_sourceMode == 1 ? QStringLiteral("(*.jpeg *.jpg)")
                                             : QStringLiteral("(*.jpeg *.jpg *.png *.bmp)");
    const QString caption = QCoreApplication::translate("Tarvik::ChoosePictureWgt", "SelectUploadMaterial");
    const QString path = BrixControl::chooseOpenFile(this, caption, QString(), filter);
    if (path.isEmpty())
        return;
    loadPicture(path);
    emit signalPictureLoaded(path);
}

bool ChoosePictureWgt::hasPicture() const
{
    const QPixmap* pixmap = m_pictureLabel->pixmap();
    return pixmap && !pixmap->isNull();
}

bool ChoosePictureWgt::isCoverShown() const
{
    return !m_coverWidget->isHidden();
}

QLabel* ChoosePictureWgt::pictureLabel() const
{
    return m_pictureLabel;
}

PictureCoverWgt* ChoosePictureWgt::coverWidget() const
{
    return m_coverWidget;
}

void ChoosePictureWgt::onItemDoubleClicked()
{
    choosePicture(2);
}

void ChoosePictureWgt::onDelete()
{
    showEmpty();
    emit signalPictureDeleted();
}

void ChoosePictureWgt::mousePressEvent(QMouseEvent* event)
{
    if (!isCoverShown())
        choosePicture(m_sourceMode);
    QWidget::mousePressEvent(event);
}

void ChoosePictureWgt::enterEvent(QEvent* event)
{
    if (hasPicture())
        m_coverWidget->show();
    QWidget::enterEvent(event);
}

void ChoosePictureWgt::leaveEvent(QEvent* event)
{
    if (hasPicture())
        m_coverWidget->hide();
    QWidget::leaveEvent(event);
}

void ChoosePictureWgt::resizeEvent(QResizeEvent* event)
{
    m_coverWidget->resize(size());
    m_pictureLabel->resize(size());
    QWidget::resizeEvent(event);
}

bool ChoosePictureWgt::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_coverWidget && event->type() == QEvent::MouseButtonPress && hasPicture())
        return true;
    return QObject::eventFilter(watched, event);
}

ChoosePictureWgtWithLabel::ChoosePictureWgtWithLabel(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_ChoosePictureWgtWithLabel>())
{
    ui->setupUi(this);
    ui->choosePicWgt->setFixedSize(206, 150);
    ChoosePictureWgt* chooser = ui->choosePicWgt;
    connect(chooser, QOverload<int>::of(&ChoosePictureWgt::signalPictureLoaded), this,
            QOverload<int>::of(&ChoosePictureWgtWithLabel::signalPictureLoaded));
    connect(chooser, QOverload<const QString&>::of(&ChoosePictureWgt::signalPictureLoaded), this,
            QOverload<const QString&>::of(&ChoosePictureWgtWithLabel::signalPictureLoaded));
    connect(chooser, &ChoosePictureWgt::signalPictureDeleted, this, &ChoosePictureWgtWithLabel::signalPictureDeleted);
    connect(this, &ChoosePictureWgtWithLabel::signalItemDoubleClicked, chooser, &ChoosePictureWgt::onItemDoubleClicked);
}

ChoosePictureWgtWithLabel::~ChoosePictureWgtWithLabel() = default;

void ChoosePictureWgtWithLabel::setCollection(QObject* collection)
{
    if (collection)
        ui->choosePicWgt->setCollection(collection);
}

void ChoosePictureWgtWithLabel::setSourceMode(int mode)
{
    ui->choosePicWgt->setSourceMode(mode);
}

void ChoosePictureWgtWithLabel::setPicture(const QPixmap& pixmap)
{
    ui->choosePicWgt->setPicture(pixmap);
}

void ChoosePictureWgtWithLabel::setPicturePath(const QString& path)
{
    m_picturePath = path;
    ui->choosePicWgt->setPicturePath(path);
}

QString ChoosePictureWgtWithLabel::picturePath() const
{
    return m_picturePath;
}

ChoosePictureWgt* ChoosePictureWgtWithLabel::choosePictureWgt() const
{
    return ui->choosePicWgt;
}

PictureTypeSelector::PictureTypeSelector(QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui_PictureTypeSelector>())
{
    ui->setupUi(this);
    const QString texts[] = {
        QCoreApplication::translate("Tarvik::PictureTypeSelector", "AutomaticSelectionoGUUlIrcWB"),
        QCoreApplication::translate("Tarvik::PictureTypeSelector", "OrdinaryImagesrXaHHLRFiM"),
        QCoreApplication::translate("Tarvik::PictureTypeSelector", "VisibleLightalignmenqtiZlAAU"),
        QCoreApplication::translate("Tarvik::PictureTypeSelector", "VisibleLightpanoramaMLXIihMJ"),
    };
    int type = 0;
    for (const QString& text : texts)
        ui->picTypeCombox->addItem(text, type++);
    ui->picTypeCombox->setFixedSize(206, 32);
    connect(ui->picTypeCombox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &PictureTypeSelector::signalCurIndexChanged);
}

PictureTypeSelector::~PictureTypeSelector() = default;

void PictureTypeSelector::setCurrentIndex(int index)
{
    const QSignalBlocker blocker(ui->picTypeCombox);
    ui->picTypeCombox->setCurrentIndex(index);
}

QVariant PictureTypeSelector::currentData() const
{
    return ui->picTypeCombox->currentData();
}

BrixControl::CComboBox* PictureTypeSelector::comboBox() const
{
    return ui->picTypeCombox;
}

} // namespace Tarvik
