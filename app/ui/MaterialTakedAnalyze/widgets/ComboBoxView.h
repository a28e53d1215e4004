// A drop-down control whose list is a popup panel of picture entries grouped under titles;
// the tool bars use it as the palette list (an entry's data is the palette number). Hovering
// over an entry previews it (signalCurrentDataChanged with its data) and leaving reverts to
// the current entry.
#pragma once

#include <QIcon>
#include <QMap>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class QButtonGroup;

namespace BrixControl {
class CLabel;
class CLineEdit;
class CScrollArea;
class CToolButton;
} // namespace BrixControl

namespace Tarvik {

class DropDownPopup;
class ToolButtonEx;

class ComboBoxView : public QWidget
{
    Q_OBJECT
public:
    // A group of entries: its ordinal (the number of groups when it was made) and title.
    // Equal ordinals (possible after a removal) keep the order of creation.
    struct GroupKey
    {
        qint32 ordinal = 0;
        BrixControl::CLabel* title = nullptr;
        quint64 serial = 0;
        bool operator<(const GroupKey& other) const
        {
            return ordinal != other.ordinal ? ordinal < other.ordinal : serial < other.serial;
        }
    };

    explicit ComboBoxView(QWidget* parent = nullptr);
    ~ComboBoxView() override;

    void addItem(const QString& group, const QString& text, const QPixmap& picture, const QVariant& data);
    int itemCount() const;
    int indexOfData(const QVariant& value) const;
    void setCurrentData(qint32 index);
    void setCurrentItem(const QString& group, const QString& text);
    QVariant currentData() const;
    QString currentText() const;
    QString currentGroup() const;
    QVariant itemData(int index) const;
    QVariant itemData(const QString& group, const QString& text) const;
    void setItemData(int index, const QVariant& data);
    void setItemData(const QString& group, const QString& text, const QVariant& data);
    void removeItem(int index);
    void removeItem(const QString& group, const QString& text);
    void clear();
    void setButtonIcons(const QIcon& closed, const QIcon& open);
    bool isHoverPreview() const { return m_hoverPreview; }

    QWidget* popup() const;
    QWidget* panel() const { return m_panel; }
    DropDownPopup* dropDown() const { return m_dropDown; }
    // The entry buttons in group and entry order.
    QList<ToolButtonEx*> entries() const;
    // The group titles in group order.
    QList<BrixControl::CLabel*> titles() const;

    // A picture scaled to the entry icon size and clipped to a rounded rectangle.
    static QPixmap roundedPicture(const QPixmap& picture);

signals:
    void signalCurrentDataChanged(QVariant userData);

protected:
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void onToolButtonClicked();

private:
    ToolButtonEx* findEntry(int index) const;
    ToolButtonEx* findEntry(const QString& group, const QString& text) const;
    void makeCurrent(ToolButtonEx* entry, const QString& shownText, bool notify);
    void setEntry(ToolButtonEx* entry, const QString& group, const QPixmap& picture, const QVariant& data);
    void removeEntry(ToolButtonEx* entry);
    void layoutPanel();
    void placeDropButton();
    void choose(ToolButtonEx* entry);
    void preview(ToolButtonEx* entry);
    void revert();

    BrixControl::CLineEdit* m_lineEdit = nullptr;
    BrixControl::CToolButton* m_dropButton = nullptr;
    QPointer<BrixControl::CScrollArea> m_popup;
    QWidget* m_panel = nullptr;
    QButtonGroup* m_buttons = nullptr;
    QMap<GroupKey, QList<ToolButtonEx*>> m_groups;
    ToolButtonEx* m_current = nullptr;
    QIcon m_closedIcon;
    QIcon m_openIcon;
    bool m_hoverPreview = false;
    DropDownPopup* m_dropDown = nullptr;
    quint64 m_groupSerial = 0;
};

} // namespace Tarvik
