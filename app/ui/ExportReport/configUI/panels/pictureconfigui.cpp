#include "app/ui/ExportReport/configUI/panels/pictureconfigui.h"

#include "app/ui/ExportReport/configUI/panels/mediapanelform.h"
#include "app/ui/ExportReport/configUI/rows/choosepicturewgt.h"
#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/pictureunititem.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/textunititem.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QtGlobal>

namespace Tarvik {

class Ui_PictureConfigUI
{
public:
    QVBoxLayout* verticalLayout_2 = nullptr;
    QWidget* widget = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* widthAndHeightWgt = nullptr;
    PictureTypeSelector* picTypeSelector = nullptr;
    RelatedPicSelectWidget* relatedSelector = nullptr;
    ChoosePictureWgtWithLabel* choosePicWgtWithLabel = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    BrixControl::CLabel* label_2 = nullptr;
    BrixControl::CCheckBox* pictureNameCheckBox = nullptr;

    void setupUi(QWidget* form)
    {
        FormParts::startForm(form, "PictureConfigUI", QSize(364, 589));
        verticalLayout_2 = new QVBoxLayout(form);
        verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
        verticalLayout_2->setSpacing(8);
        const int bottom = verticalLayout_2->contentsMargins().bottom();
        verticalLayout_2->setContentsMargins(8, 20, 8, bottom);
        MediaPanelForm::addTitleRow(form, verticalLayout_2, widget, horizontalLayout, pTitleLabel);
        widthAndHeightWgt = FormParts::child<WidthAndHeightSettingWidget>(form, "widthAndHeightWgt");
        verticalLayout_2->addWidget(widthAndHeightWgt);
        picTypeSelector = FormParts::child<PictureTypeSelector>(form, "picTypeSelector");
        verticalLayout_2->addWidget(picTypeSelector);
        relatedSelector = FormParts::child<RelatedPicSelectWidget>(form, "relatedSelector");
        verticalLayout_2->addWidget(relatedSelector);
        choosePicWgtWithLabel = FormParts::child<ChoosePictureWgtWithLabel>(form, "choosePicWgtWithLabel");
        verticalLayout_2->addWidget(choosePicWgtWithLabel);
        verticalLayout = new QVBoxLayout();
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setSpacing(8);
        label_2 = FormParts::child<BrixControl::CLabel>(form, "label_2");
        verticalLayout->addWidget(label_2);
        pictureNameCheckBox = FormParts::child<BrixControl::CCheckBox>(form, "pictureNameCheckBox");
        verticalLayout->addWidget(pictureNameCheckBox);
        verticalLayout_2->addLayout(verticalLayout);
        verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
        verticalLayout_2->setStretch(verticalLayout_2->count() - 1, 1);
        retranslateUi(form);
    }

    void retranslateUi(QWidget* form)
    {
        form->setWindowTitle(QCoreApplication::translate("PictureConfigUI", "PictureConfigUI"));
        pTitleLabel->setText(QCoreApplication::translate("PictureConfigUI", "PictureUnitConfiguraXrKkukNr"));
        label_2->setText(QCoreApplication::translate("PictureConfigUI", "AccordingToItemYQVaqjdvcZ"));
        pictureNameCheckBox->setText(QCoreApplication::translate("PictureConfigUI", "PictureName"));
    }
};

namespace {

PictureUnitItem* pictureCellOf(ReportCellItem* cell)
{
    return cell && cell->isTypeOf(PictureUnitItem::Type) ? static_cast<PictureUnitItem*>(cell) : nullptr;
}

} // namespace

PictureConfigUI::PictureConfigUI(ReportCellItem* cell) : ConfigUI(cell)
{
}

PictureConfigUI::~PictureConfigUI() = default;

void PictureConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    ui = std::make_unique<Ui_PictureConfigUI>();
    ui->setupUi(container);
    initFromCell();
    initConnections();
}

void PictureConfigUI::clearUi(QWidget* container)
{
    ConfigUI::clearUi(container);
    ui.reset();
}

void PictureConfigUI::initFromCell()
{
    PictureUnitItem* cell = pictureCellOf(cellItem);
    if (!cell)
        return;
    ui->widthAndHeightWgt->setReportCell(cell);
    ui->widthAndHeightWgt->show();
    updateSourceWidgets(cell->pictureType());
    ui->picTypeSelector->setCurrentIndex(cell->pictureType());
    ui->pictureNameCheckBox->setCheckState(cell->isCaptionVisible() ? Qt::Checked : Qt::Unchecked);
    if (page && !page->radiometricCells().isEmpty()) {
        QList<QGraphicsItem*> cells;
        for (RadiometricCellItem* picture : page->radiometricCells())
            cells.append(picture);
        ui->relatedSelector->setPictureCells(cells);
        ui->relatedSelector->setCurrentIndex(ui->relatedSelector->findData(QVariant::fromValue(cell->linkedCell())));
    }
}

void PictureConfigUI::initConnections()
{
    connect(ui->choosePicWgtWithLabel, QOverload<const QString&>::of(&ChoosePictureWgtWithLabel::signalPictureLoaded),
            this, &PictureConfigUI::onPictureLoaded);
    connect(ui->choosePicWgtWithLabel, &ChoosePictureWgtWithLabel::signalPictureDeleted, this,
            &PictureConfigUI::onPictureDeleted);
    connect(ui->picTypeSelector, &PictureTypeSelector::signalCurIndexChanged, this,
            &PictureConfigUI::onPictureTypeSelected);
    connect(ui->relatedSelector, &RelatedPicSelectWidget::signalPicSelected, this, &PictureConfigUI::onRelatedPicChanged);
    connect(this, &PictureConfigUI::signalItemDoubleClicked, ui->choosePicWgtWithLabel,
            &ChoosePictureWgtWithLabel::signalItemDoubleClicked);
    connect(ui->pictureNameCheckBox, &QCheckBox::stateChanged, this, &PictureConfigUI::onPictureNameStateChange);
}

void PictureConfigUI::updateSourceWidgets(int type)
{
    PictureUnitItem* cell = pictureCellOf(cellItem);
    if (!ui || !cell)
        return;
    bool chooser = false;
    switch (type) {
    case PictureUnitItem::AutoSelect:
        if (!page) {
            qWarning("pageObj is nullptr");
            return;
        }
        chooser = page->radiometricCells().isEmpty();
        break;
    case PictureUnitItem::CommonPicture: chooser = true; break;
    case PictureUnitItem::OpticalAlign:
    case PictureUnitItem::OpticalFullView: chooser = false; break;
    default: return;
    }
    ui->relatedSelector->setVisible(!chooser);
    ui->choosePicWgtWithLabel->setVisible(chooser);
    if (!chooser)
        return;
    ui->choosePicWgtWithLabel->choosePictureWgt()->setSourceMode(2);
    if (!cell->picturePath().isEmpty())
        ui->choosePicWgtWithLabel->choosePictureWgt()->setPicture(cell->currentPicture());
}

void PictureConfigUI::onPictureLoaded(QString path)
{
    if (auto* cell = dynamic_cast<PictureUnitItem*>(cellItem))
        cell->setPicture(path, QString());
}

void PictureConfigUI::onPictureDeleted()
{
    if (auto* cell = dynamic_cast<PictureUnitItem*>(cellItem)) {
        cell->setPicturePath(QString());
        cell->clearPicture();
    }
}

void PictureConfigUI::onRelatedPicChanged(int index)
{
    if (!page || !ui)
        return;
    auto* picture = ui->relatedSelector->itemData(index).value<RadiometricCellItem*>();
    PictureUnitItem* cell = pictureCellOf(cellItem);
    if (!picture || !cell)
        return;
    cell->setLinkedCell(picture);
    if (page->mainPictureCell() != picture)
        page->setMainPictureCell(picture);
}

void PictureConfigUI::onPictureTypeSelected(int index)
{
    PictureUnitItem* cell = pictureCellOf(cellItem);
    if (!cell)
        return;
    cell->setPictureType(index);
    cell->applyPictureType();
    updateSourceWidgets(index);
}

void PictureConfigUI::onPictureNameStateChange(int iState)
{
    if (PictureUnitItem* cell = pictureCellOf(cellItem))
        cell->setCaptionVisible(iState != Qt::Unchecked);
}

void PictureConfigUI::onCellDoubleClicked()
{
    PictureUnitItem* cell = pictureCellOf(cellItem);
    int type = -1;
    RadiometricCellItem* related = nullptr;
    if (ui) {
        type = ui->picTypeSelector->currentData().toInt();
        related = ui->relatedSelector->currentData().value<RadiometricCellItem*>();
    } else if (cell) {
        type = cell->pictureType();
        related = cell->linkedCell();
    }
    switch (type) {
    case PictureUnitItem::AutoSelect:
        if (related && related->hasMaterialFlag())
            return;
        emit signalItemDoubleClicked();
        break;
    case PictureUnitItem::CommonPicture: emit signalItemDoubleClicked(); break;
    default: break;
    }
}

} // namespace Tarvik
