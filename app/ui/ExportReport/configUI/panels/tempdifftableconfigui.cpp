/*
 * Builds the temperature-difference panel in a container, fills it from the edited table and
 * writes the user's changes back to that table. The order in setupUi matters: buildForm creates
 * the widgets and records them in m_ui, initFromCell loads them, and initConnections comes last,
 * so loading does not run the slots. Each slot that writes to the table looks it up again through
 * diffTable and does nothing to it when the lookup gives null. After clearUi the pointers in m_ui
 * are null, which is the state the slots' widget checks test for.
 */
#include "app/ui/ExportReport/configUI/panels/tempdifftableconfigui.h"

#include "app/ui/ExportReport/configUI/rows/formparts.h"
#include "app/ui/ExportReport/configUI/rows/fontstylewidget.h"
#include "app/ui/ExportReport/configUI/rows/relatedpicselectwidget.h"
#include "app/ui/ExportReport/configUI/rows/widthandheightsettingwidget.h"
#include "app/ui/ExportReport/document/reportpageitemobj.h"
#include "app/ui/ExportReport/reportCell/radiometriccellitem.h"
#include "app/ui/ExportReport/reportCell/tempdifftableitem.h"
#include "app/ui/publicWidget/TempDiffWarnSettingWidget/tempdiffwarnsettingwidget.h"
#include "core/app/tserver.h"
#include "core/units/units.h"
#include "platform/brixcontrol/brixcontrols.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegExpValidator>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace Tarvik {

namespace {
// The context string must match the one in the translation files. When no translation is found,
// translate returns the key itself, so the key is what the label shows.
QString diffPanelText(const char* key)
{
    return QCoreApplication::translate("TempDiffTableConfigUI", key);
}

// Up to 32 characters: ASCII letters and digits, the CJK ideographs U+4E00..U+9FA5 and
// . ( ) space ~ ^ ! % { } # @ $ - _
QString titlePattern()
{
    // The two QChar values go in as characters and form one range inside the brackets. The last
    // hyphen is escaped so that it does not make a range from $ to _. A count from 0 lets a title
    // be empty, and no anchors are needed because QRegExpValidator matches the whole text.
    return QStringLiteral("[A-Za-z0-9") + QChar(0x4E00) + QLatin1Char('-') + QChar(0x9FA5) +
           QStringLiteral("\\.\\(\\) ~\\^!%\\{\\}#@\\$\\-_]{0,32}");
}
} // namespace

// The validator belongs to the panel, not to a form, so it survives clearUi and serves the next
// build. It accepts any text until initFromCell gives it the pattern.
TempDiffTableConfigUI::TempDiffTableConfigUI(ReportCellItem* cell)
    : ConfigUIForTable(cell), m_validator(new QRegExpValidator(this))
{
}

// The order is that of titleEdits: green, blue, yellow, red. initFromCell reads entries 0 to 3, so
// the list must keep at least four.
QList<QColor> TempDiffTableConfigUI::swatchColors()
{
    return {QColor(2, 191, 15), QColor(19, 145, 242), QColor(255, 204, 0), QColor(232, 17, 35)};
}

int TempDiffTableConfigUI::editedCellType() const
{
    return TempDiffTableItemTypeId;
}

// Gives null both when there is no edited cell and when the cell is of another type, so callers
// test the result before use.
TempDiffTableItem* TempDiffTableConfigUI::diffTable() const
{
    return dynamic_cast<TempDiffTableItem*>(editedCell());
}

void TempDiffTableConfigUI::setupUi(QWidget* container)
{
    if (!container)
        return;
    buildForm(container);
    initFromCell();
    initConnections();
}

void TempDiffTableConfigUI::buildForm(QWidget* container)
{
    using FormParts::child;
    // Starts from null pointers, so nothing from an earlier build stays in the struct.
    m_ui = Ui_TempDiffTableConfigUI();
    FormParts::startForm(container, "TempDiffTableConfigUI", QSize(276, 449));
    container->setWindowTitle(diffPanelText("TempDiffTableConfigUI"));
    m_ui.verticalLayout_2 = new QVBoxLayout(container);
    m_ui.verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    m_ui.verticalLayout_2->setSpacing(8);
    m_ui.verticalLayout_2->setContentsMargins(-1, 20, -1, -1);

    m_ui.widget_2 = child<QWidget>(container, "widget_2");
    m_ui.horizontalLayout = FormParts::layout<QHBoxLayout>(m_ui.widget_2, "horizontalLayout", 0);
    m_ui.horizontalLayout->setContentsMargins(0, 0, 0, 8);
    m_ui.label_2 = child<BrixControl::CLabel>(m_ui.widget_2, "label_2");
    m_ui.label_2->setText(diffPanelText("TemperatureUnitConfinNHTSwSk"));
    m_ui.horizontalLayout->addWidget(m_ui.label_2);
    m_ui.verticalLayout_2->addWidget(m_ui.widget_2);

    m_ui.pWidthHeightSettingWidget = child<WidthAndHeightSettingWidget>(container, "pWidthHeightSettingWidget");
    m_ui.verticalLayout_2->addWidget(m_ui.pWidthHeightSettingWidget);
    m_ui.pFontStyleWidget = child<FontStyleWidget>(container, "pFontStyleWidget");
    m_ui.verticalLayout_2->addWidget(m_ui.pFontStyleWidget);
    m_ui.line = child<QFrame>(container, "line");
    m_ui.line->setFrameShape(QFrame::HLine);
    m_ui.line->setFrameShadow(QFrame::Sunken);
    m_ui.line->setMaximumHeight(1);
    m_ui.line->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 0.2);"));
    m_ui.verticalLayout_2->addWidget(m_ui.line);
    m_ui.pRelatedPicSelectWidget = child<RelatedPicSelectWidget>(container, "pRelatedPicSelectWidget");
    m_ui.pRelatedPicSelectWidget->setMaximumHeight(60);
    m_ui.verticalLayout_2->addWidget(m_ui.pRelatedPicSelectWidget);

    // This inner layout has no parent until addLayout hands it to verticalLayout_2 below. Its
    // widgets are already children of the container.
    m_ui.verticalLayout = new QVBoxLayout();
    m_ui.verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_ui.verticalLayout->setSpacing(6);
    m_ui.label = child<BrixControl::CLabel>(container, "label");
    m_ui.label->setText(diffPanelText("TemperatureDifferencUERjilvX"));
    m_ui.verticalLayout->addWidget(m_ui.label);
    m_ui.widget = child<QWidget>(container, "widget");
    m_ui.widget->setMinimumHeight(170);
    // The four arrays run in parallel, and the last two hold the addresses of the members in m_ui,
    // so one loop body creates a row and stores its widgets. An entry moved in one array must be
    // moved in the others and in titleEdits and swatchColors.
    const char* swatchNames[4] = {"label_g", "label_b", "label_y", "label_r"};
    const char* editNames[4] = {"lineEdit_g", "lineEdit_b", "lineEdit_y", "lineEdit_r"};
    QLabel** swatches[4] = {&m_ui.label_g, &m_ui.label_b, &m_ui.label_y, &m_ui.label_r};
    BrixControl::CFixedContentLineEdit** edits[4] = {&m_ui.lineEdit_g, &m_ui.lineEdit_b, &m_ui.lineEdit_y,
                                                     &m_ui.lineEdit_r};
    // No layout manages this widget; rows are placed by hand, 40 pixels apart. For i = 3 the
    // swatch starts at 20 + 120 = 140 and the edit at 10 + 120 = 130, ending at 154, which fits
    // the minimum height of 170. A fifth row would need more height.
    for (int i = 0; i < 4; ++i) {
        QLabel* swatch = child<QLabel>(m_ui.widget, swatchNames[i]);
        swatch->setGeometry(10, 20 + 40 * i, 12, 12);
        swatch->setFixedSize(12, 12);
        *swatches[i] = swatch;
        auto* edit = child<BrixControl::CFixedContentLineEdit>(m_ui.widget, editNames[i]);
        edit->setGeometry(40, 10 + 40 * i, 160, 24);
        edit->setFixedSize(160, 24);
        *edits[i] = edit;
    }
    m_ui.verticalLayout->addWidget(m_ui.widget);
    m_ui.pTempDiffSettingWidget = child<TempDiffWarnSettingWidget>(container, "pTempDiffSettingWidget");
    m_ui.pTempDiffSettingWidget->setMinimumHeight(60);
    m_ui.verticalLayout->addWidget(m_ui.pTempDiffSettingWidget);
    m_ui.verticalLayout_2->addLayout(m_ui.verticalLayout);
    m_ui.verticalSpacer = new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding);
    m_ui.verticalLayout_2->addItem(m_ui.verticalSpacer);
    QMetaObject::connectSlotsByName(container);
}

// Starts again from the translated text each time, because arg replaces the placeholder and the
// text already on the label has none left for the next unit.
void TempDiffTableConfigUI::showUnit(int unit)
{
    if (m_ui.label)
        m_ui.label->setText(diffPanelText("TemperatureDifferencUERjilvX").arg(temperatureUnitSymbol(unit)));
}

void TempDiffTableConfigUI::initFromCell()
{
    if (TempDiffTableItem* table = diffTable()) {
        fillSize(m_ui.pWidthHeightSettingWidget);
        fillRelatedPicture(m_ui.pRelatedPicSelectWidget);
        {
            // The inner scope ends the blocker right after the three setters, so the row can emit
            // again when the user edits it.
            const QSignalBlocker blocker(m_ui.pFontStyleWidget);
            m_ui.pFontStyleWidget->setFontSize(table->tableTextSize());
            m_ui.pFontStyleWidget->setFontColor(table->textColor());
            m_ui.pFontStyleWidget->setFontBold(table->tableTextBold());
        }
        showUnit(InternationalSetting().tempUnit());

        TempDiffWarnSettingWidget* gears = m_ui.pTempDiffSettingWidget;
        const QList<double> values = table->rangeList();
        // A table without values takes over what the gears show; otherwise the table's values go
        // into the gears. Both branches call setRangeList themselves, since the gears' signal is
        // not connected yet.
        if (values.isEmpty()) {
            table->setRangeList(gears->gearTemperatures());
        } else {
            gears->setValues(values);
            table->setRangeList(values);
        }

        const QStringList titles = table->judgmentTexts();
        // Any other number of titles leaves the edits without text and without the validator. One
        // validator object is shared by all four.
        if (titles.size() == 4) {
            m_validator->setRegExp(QRegExp(titlePattern(), Qt::CaseSensitive));
            const QList<BrixControl::CFixedContentLineEdit*> edits = m_ui.titleEdits();
            for (int i = 0; i < 4; ++i) {
                edits[i]->setText(titles.at(i));
                edits[i]->setValidator(m_validator);
                edits[i]->setToolTip(titles.at(i));
            }
        }
    }
    // This part needs no table, so the swatches are coloured in any case. The first colour,
    // QColor(2, 191, 15), has the name #02bf0f and gives the style "background-color: #02bf0f;".
    const QList<QLabel*> swatches = {m_ui.label_g, m_ui.label_b, m_ui.label_y, m_ui.label_r};
    const QList<QColor> colors = swatchColors();
    for (int i = 0; i < 4; ++i) {
        QPalette palette = swatches[i]->palette();
        palette.setColor(QPalette::Window, colors.at(i));
        swatches[i]->setPalette(palette);
        swatches[i]->setAutoFillBackground(true);
        // The panel area's style sheet paints label backgrounds: the swatch names its own.
        swatches[i]->setStyleSheet(QStringLiteral("background-color: %1;").arg(colors.at(i).name()));
    }
}

void TempDiffTableConfigUI::initConnections()
{
    connect(m_ui.pTempDiffSettingWidget, &TempDiffWarnSettingWidget::signalGearTempChanged, this,
            &TempDiffTableConfigUI::onGearTempChanged);
    // The sender here outlives the form, unlike the row widgets whose connections end with them.
    // clearUi must therefore undo this one, or a second setupUi would make the slot run twice for
    // each unit change.
    if (TServer* app = applicationPointer())
        connect(app, &TServer::signalTempUnitChanged, this, &TempDiffTableConfigUI::onTempUnitChanged);
    connect(m_ui.pRelatedPicSelectWidget, &RelatedPicSelectWidget::signalPicSelected, this,
            &TempDiffTableConfigUI::onRelatedPicSelected);
    for (BrixControl::CFixedContentLineEdit* edit : m_ui.titleEdits())
        connect(edit, &BrixControl::CLineEdit::SignalEditingFinished, this, &TempDiffTableConfigUI::onEditFinished);
    connect(m_ui.pFontStyleWidget, &FontStyleWidget::signalFontChanged, this, &TempDiffTableConfigUI::onFontChanged);
}

void TempDiffTableConfigUI::clearUi(QWidget* container)
{
    if (TServer* app = applicationPointer())
        disconnect(app, &TServer::signalTempUnitChanged, this, &TempDiffTableConfigUI::onTempUnitChanged);
    ConfigUIForTable::clearUi(container);
    m_ui = Ui_TempDiffTableConfigUI();
}

// Sends the whole list of gear temperatures, not just the gear that moved, because setRangeList
// replaces the list as a unit.
void TempDiffTableConfigUI::onGearTempChanged()
{
    TempDiffTableItem* table = diffTable();
    if (!table || !m_ui.pTempDiffSettingWidget)
        return;
    table->setRangeList(m_ui.pTempDiffSettingWidget->gearTemperatures());
}

void TempDiffTableConfigUI::onTempUnitChanged(InternationalSetting::TempUnitEnum previous,
                                              InternationalSetting::TempUnitEnum current)
{
    Q_UNUSED(previous)
    showUnit(current);
}

void TempDiffTableConfigUI::onRelatedPicSelected(int index)
{
    TempDiffTableItem* table = diffTable();
    if (!page || !table || !m_ui.pRelatedPicSelectWidget)
        return;
    auto* picture = m_ui.pRelatedPicSelectWidget->itemData(index).value<RadiometricCellItem*>();
    // An entry that holds no picture cell yields a null pointer; the link and the gears then stay
    // as they are.
    if (!picture)
        return;
    // The base class handles the link first, so the choice stands even when globalTemperatures
    // returns false and the gears keep their values.
    onRelatedPictureSelected(index);
    QList<double> values;
    if (!picture->globalTemperatures(values) || !m_ui.pTempDiffSettingWidget)
        return;
    // Only the gears are written here. The table's range list is set in onGearTempChanged, when
    // the gears report a change.
    m_ui.pTempDiffSettingWidget->setValues(values);
}

void TempDiffTableConfigUI::onEditFinished()
{
    // All four titles are sent together in level order, whichever edit was finished, so every edit
    // must exist before one is read.
    const QList<BrixControl::CFixedContentLineEdit*> edits = m_ui.titleEdits();
    if (edits.contains(nullptr))
        return;
    if (TempDiffTableItem* table = diffTable()) {
        QStringList titles;
        for (BrixControl::CFixedContentLineEdit* edit : edits)
            titles.append(edit->text());
        table->setTitleList(titles);
    }
    for (BrixControl::CFixedContentLineEdit* edit : edits)
        edit->setToolTip(edit->text());
}

void TempDiffTableConfigUI::onFontChanged(Tarvik::FontChangeType type, const QVariant& value)
{
    TempDiffTableItem* table = diffTable();
    if (!table)
        return;
    // The base call is qualified because a plain onFontChanged would call this slot again without
    // end. Colour goes straight to the table, and other kinds of change are ignored.
    switch (type) {
    case FontChangeType::BoldChanged:
    case FontChangeType::SizeChanged: ConfigUIForTable::onFontChanged(type, value); break;
    case FontChangeType::ColorChanged: table->setTextColor(value.value<QColor>()); break;
    default: break;
    }
}

} // namespace Tarvik
