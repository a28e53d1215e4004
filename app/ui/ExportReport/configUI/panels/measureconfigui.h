// The panels of the tables that print a chosen set of fields of their linked radiometric
// picture: expert and global measurement, instrument and picture information. Each shows the
// title, size, font, alignment and related-picture rows and the field checklist of its table,
// loads the cell into them, and from then on writes every change straight into the cell. They
// differ only in the table kind, the checklist, the title and the design size. GUI thread
// only.
#pragma once

#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/reportCell/configui.h"

#include <QSize>

class QFrame;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

namespace BrixControl {
class CLabel;
}

namespace Tarvik {

class ExpertMeasureItem;
class FieldChecklist;
class GlobalMeasureItem;
class InfoTableItem;
class InstrumentInfoItem;
class PictureInfoItem;

// The rows of a field table panel, in the order they are built.
struct Ui_FieldTableConfigUI
{
    QVBoxLayout* verticalLayout = nullptr;
    QWidget* widget = nullptr;
    BrixControl::CLabel* pTitleLabel = nullptr;
    WidthAndHeightSettingWidget* widthAndHeightWgt = nullptr;
    FontStyleWidget* pFontStyleWidget = nullptr;
    AlignSettingWidget* alignSettingWgt = nullptr;
    QFrame* line = nullptr;
    RelatedPicSelectWidget* relatedSelector = nullptr;
    FieldChecklist* checklist = nullptr;
};

class FieldTableConfigUI : public ConfigUIForTable
{
    Q_OBJECT
public:
    void setupUi(QWidget* container) override;
    void clearUi(QWidget* container) override;
    // Selecting the cell again, or one of its cells, changes nothing.
    void onTableCellSelected(int row, int column) override;
    void refreshUi() override;

    // The rows while shown (all null otherwise).
    const Ui_FieldTableConfigUI& form() const { return m_ui; }

public slots:
    void onItemStateChanged(int id, bool bState);
    void onAlignmentChanged(int iAlignment);
    void onRelatedPicChanged(int iIndex);
    void onFontChanged(Tarvik::FontChangeType enumFontChangedType, const QVariant& var);

protected:
    // What sets the panels apart.
    struct Kind
    {
        int cellType;
        const char* className;
        const char* checklistName;
        QSize designSize;
        int titleBottomMargin;
    };
    FieldTableConfigUI(ReportCellItem* cell, const Kind& kind);
    int editedCellType() const override;
    virtual QString titleText() const = 0;
    virtual QString windowTitleText() const = 0;
    virtual FieldChecklist* makeChecklist(QWidget* parent) const = 0;

private:
    InfoTableItem* fieldTable() const;
    void initFromCell();
    void initConnections();

    const Kind m_kind;
    Ui_FieldTableConfigUI m_ui;
};

class ExpertMeasureConfigUI : public FieldTableConfigUI
{
    Q_OBJECT
public:
    explicit ExpertMeasureConfigUI(ExpertMeasureItem* cell);

protected:
    QString titleText() const override;
    QString windowTitleText() const override;
    FieldChecklist* makeChecklist(QWidget* parent) const override;
};

class GlobalMeasureConfigUI : public FieldTableConfigUI
{
    Q_OBJECT
public:
    explicit GlobalMeasureConfigUI(GlobalMeasureItem* cell);

protected:
    QString titleText() const override;
    QString windowTitleText() const override;
    FieldChecklist* makeChecklist(QWidget* parent) const override;
};

class InstrumentInfoConfigUI : public FieldTableConfigUI
{
    Q_OBJECT
public:
    explicit InstrumentInfoConfigUI(InstrumentInfoItem* cell);

protected:
    QString titleText() const override;
    QString windowTitleText() const override;
    FieldChecklist* makeChecklist(QWidget* parent) const override;
};

class PictureInfoConfigUI : public FieldTableConfigUI
{
    Q_OBJECT
public:
    explicit PictureInfoConfigUI(PictureInfoItem* cell);

protected:
    QString titleText() const override;
    QString windowTitleText() const override;
    FieldChecklist* makeChecklist(QWidget* parent) const override;
};

} // namespace Tarvik
