/*
 * Builds a panel with a time line and six rows of labels that are created once and then filled,
 * shown or hidden. addEntry keeps m_entries sorted and copies entry i to row i; setEntryValue
 * looks an entry up by its label and writes to the row of the same index. The value labels do not
 * move with the entries, so an owner has to add all the entries first and set the values
 * afterwards. clearEntries makes the panel ready for the next set of curves.
 */
#include "app/ui/PublicChart/View/rulertempcurveinfdlg.h"

#include <QGridLayout>
#include <QLabel>

#include <algorithm>

namespace publicchartwork {

namespace {
const char* const kTimeStyle = "font-family: \"Microsoft YaHei\";\ncolor: #FFFFFF;\nfont-size:14px;";
const char* const kLabelStyle = "font-family: \"Microsoft YaHei\";\ncolor: #FFFFFF;\nfont-size:12px;";
// Swatch names of the rows, top to bottom (the swatch colours come from the entries).
const char* const kRowNames[RulerTempCurveInFDlg::MaxEntries] = {"DarkBlue", "Red", "Orange",
                                                                 "LightBlue", "Pink", "Yellow"};

QLabel* label(QWidget* parent, const QString& name, const char* style)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    // Placeholder of the form, replaced as soon as the owner fills or clears the panel.
    l->setText(QStringLiteral("TextLabel"));
    if (style)
        l->setStyleSheet(QLatin1String(style));
    return l;
}
} // namespace

void paintCurveSwatch(QLabel* swatch, int colour)
{
    // The low 24 bits of the number make the colour: 0xFF0000 gives the name #ff0000, which goes
    // into the sheet.
    const QColor fill = QColor::fromRgb(static_cast<QRgb>(colour) & 0xFFFFFFu);
    const QString sheet = QStringLiteral("background-color: %1;").arg(fill.name());
    // The sheet goes first: polishing resets the palette and the filling. A swatch that has
    // the sheet already keeps it (a new sheet polishes the label again, which costs more than
    // the rest of a legend refresh).
    if (swatch->styleSheet() != sheet)
        swatch->setStyleSheet(sheet);
    QPalette palette = swatch->palette();
    palette.setColor(QPalette::Window, fill);
    swatch->setPalette(palette);
    swatch->setAutoFillBackground(true);
}

RulerTempCurveInFDlg::RulerTempCurveInFDlg() : QWidget(nullptr)
{
    setObjectName(QStringLiteral("RulerTempCurveInFDlg"));
    resize(178, 179);
    setStyleSheet(QString());
    auto* outer = new QGridLayout(this);
    outer->setObjectName(QStringLiteral("gridLayout_2"));
    outer->setContentsMargins(0, 0, 0, 0);
    m_shellWidget = new QWidget(this);
    m_shellWidget->setObjectName(QStringLiteral("m_shellWidget"));
    outer->addWidget(m_shellWidget, 0, 0);
    auto* grid = new QGridLayout(m_shellWidget);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    m_time = label(m_shellWidget, QStringLiteral("m_time"), kTimeStyle);
    m_time->setMaximumSize(90, 20);
    // The time takes grid row 0 across all three columns, so curve row i stands at i + 1.
    grid->addWidget(m_time, 0, 0, 1, 3);
    for (int i = 0; i < MaxEntries; ++i) {
        const QString base = QLatin1String(kRowNames[i]);
        Row& row = m_rows[static_cast<size_t>(i)];
        row.swatch = label(m_shellWidget, QStringLiteral("m_p%1Label").arg(base), nullptr);
        row.swatch->setFixedSize(8, 8);
        row.name = label(m_shellWidget, QStringLiteral("m_p%1LegendLabel").arg(base), kLabelStyle);
        row.name->setMaximumSize(1000, 20);
        row.value = label(m_shellWidget, QStringLiteral("m_p%1LegendVLabel").arg(base), kLabelStyle);
        row.value->setMaximumSize(1000, 20);
        grid->addWidget(row.swatch, i + 1, 0);
        grid->addWidget(row.name, i + 1, 1);
        grid->addWidget(row.value, i + 1, 2);
    }
}

void RulerTempCurveInFDlg::addEntry(const CurveLegendEntry& entry, bool append)
{
    // Asked before the append flag, so with six entries held a call that would just refresh
    // returns as well; the rows stay as they were last written.
    if (m_entries.size() > 5)
        return;
    if (append) {
        m_entries.push_back(entry);
        std::stable_sort(m_entries.begin(), m_entries.end(), [](const CurveLegendEntry& a, const CurveLegendEntry& b) {
            if (a.order != b.order)
                return a.order < b.order;
            return a.key < b.key;
        });
    }
    // The rows are written again from the top, since a new entry can land between old ones: with
    // orders 1 and 3 held, order 2 takes the second row and pushes 3 to the third.
    for (size_t i = 0; i < m_entries.size() && i < m_rows.size(); ++i) {
        const Row& row = m_rows[i];
        paintCurveSwatch(row.swatch, m_entries[i].colour);
        row.swatch->clear(); // a swatch shows its colour only
        row.name->setText(m_entries[i].label);
        row.swatch->show();
        row.name->show();
        row.value->show();
    }
}

void RulerTempCurveInFDlg::setEntryValue(const QString& value, const QString& label)
{
    for (size_t i = 0; i < m_entries.size() && i < m_rows.size(); ++i) {
        if (m_entries[i].label == label) {
            m_rows[i].value->setText(value);
            return;
        }
    }
}

void RulerTempCurveInFDlg::setTimeText(const QString& text)
{
    m_time->setText(text);
    // As a top-level widget the panel cannot go below its layout's minimum, so asking for 10 by 10
    // shrinks it to fit the current text; without this it would keep the width that a longer text
    // once needed.
    resize(10, 10);
}

void RulerTempCurveInFDlg::clearEntries()
{
    // Hidden labels keep their text. A row shown again by addEntry gets its name and swatch there,
    // but its value from setEntryValue.
    for (const Row& row : m_rows) {
        row.swatch->hide();
        row.name->hide();
        row.value->hide();
    }
    m_entries.clear();
    resize(10, 10);
}

} // namespace publicchartwork
