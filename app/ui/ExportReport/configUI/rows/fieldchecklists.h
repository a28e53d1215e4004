// The field checklists of the information and measurement table panels: a title and one
// check box per field a table can print, the boxes held by a non-exclusive button group under
// the table's field ids. Every box starts checked and each toggle is reported with its id. The
// two measurement checklists add an "All" box that shows whether none, some or every field is
// checked and switches them all at once. GUI thread only.
#pragma once

#include <QWidget>

#include <map>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace Tarvik {

class FieldChecklist : public QWidget
{
    Q_OBJECT
public:
    // Checks or unchecks the box of each id, in ascending id; ids without a box are skipped.
    // A box that changes reports itself as a click would; an unchanged one reports nothing.
    void setItemStates(const std::map<int, bool>& states);

    QButtonGroup* buttonGroup() const { return m_group; }
    QAbstractButton* fieldBox(int id) const;
    // The "All" box; null in the checklists without one.
    QCheckBox* showAllCheckBox() const { return m_allBox; }
    QLabel* titleLabel() const { return m_title; }

signals:
    void signalItemStateChanged(int id, bool checked);

protected:
    struct Field
    {
        int id;
        QString text;
    };
    enum class Look { Plain, Brix };

    explicit FieldChecklist(QWidget* parent);
    // Builds the title, the "All" box (when allText is not empty), the field boxes in the
    // given (ascending id) order and, when stretch is set, a stretch below them. A box height
    // of 0 leaves the style's height.
    void build(Look look, const QString& title, const QString& allText, const QList<Field>& fields,
               int boxHeight, bool stretch);

private slots:
    // The "All" box changed: every field follows it and is reported.
    void onShowAllChkChanged(int state);
    // A field box was toggled: the "All" box follows the fields, then the field is reported.
    void onExceptAllChkChanged(int id, bool bCheck);

private:
    // None checked: unchecked; every one: checked; otherwise partially checked.
    void updateShowAllState();

    QLabel* m_title = nullptr;
    QCheckBox* m_allBox = nullptr;
    QButtonGroup* m_group = nullptr;
    QVBoxLayout* m_layout = nullptr;
    // Set while the "All" box switches the fields, and while it follows them.
    bool m_switchingAll = false;
    bool m_followingFields = false;
};

// Emissivity (0), reflected temperature (1), distance (2), with an "All" box.
class ExpertMeasureWgt : public FieldChecklist
{
    Q_OBJECT
public:
    explicit ExpertMeasureWgt(QWidget* parent = nullptr);
};

// Distance (0), humidity (1), emissivity (2), reflected (3) and ambient (4) temperature, with
// an "All" box.
class GlobalMeasureWgt : public FieldChecklist
{
    Q_OBJECT
public:
    explicit GlobalMeasureWgt(QWidget* parent = nullptr);
};

// Instrument model (0), serial number (1), shooting time (2).
class InstrumentInfoWgt : public FieldChecklist
{
    Q_OBJECT
public:
    explicit InstrumentInfoWgt(QWidget* parent = nullptr);
};

// Picture name (0), resolution (1), picture file size (2), shooting time (3).
class PictureInfoWgt : public FieldChecklist
{
    Q_OBJECT
public:
    explicit PictureInfoWgt(QWidget* parent = nullptr);
};

// The fourteen fields of the device information table (ids 0 to 13).
class DeviceInfoWgt : public FieldChecklist
{
    Q_OBJECT
public:
    explicit DeviceInfoWgt(QWidget* parent = nullptr);
};

} // namespace Tarvik
