// The base of the seven temperature-rule items drawn over an analysis picture: the binding
// to a rule of the taken material, the adornments (name label, maximum and minimum markers
// and the flags of the rule's context menu), move reports to the scene, the label kept
// inside the picture, and the passive display-only mode of rendered pictures. A rule item is
// a child of the scene's picture item, so its parent coordinates are picture pixels.
// GUI thread only.
#pragma once

#include "app/ui/graphicsItem/itemstates.h"
#include "app/ui/graphicsItem/itemwithnodes.h"

#include <QPolygonF>
#include <QString>
#include <QMetaType>
#include <QVariant>

#include <map>

class QMenu;

namespace Tarvik {

class TextItem;

class MeasureItem : public ItemWithNodes, public RuleItemState
{
public:
    enum { Type = RuleItemTypeId };

    enum AdornmentKey : int {
        NameLabel = 0,
        MaxMarker = 776,
        MinMarker = 777,
        EnhancementActionVisible = 796,
        EnhancementActionChecked = 797,
        ReportMoves = 799,
        ExportCsvActionVisible = 806,
        ExportVideoCsvActionVisible = 807,
    };

    // One decoration or menu flag. The marker and label items are owned by the rule item.
    struct Adornment
    {
        QGraphicsItem* marker = nullptr;
        QGraphicsItem* label = nullptr;
        bool exportCsvVisible = false;
        bool exportVideoCsvVisible = false;
        bool enhancementVisible = false;
        bool enhancementChecked = false;
    };

    // Movable, selectable, sends geometry changes, kept inside its parent; no parent item.
    MeasureItem(ShapeEntity* entity, int ruleId);
    // Destroys the labels and markers of every adornment.
    ~MeasureItem() override;

    int type() const override;
    bool isTypeOf(int type) const override;
    // The entity's colour, then every label repainted (labels take the rule's colour).
    void setPenColor(const QColor& color) override;
    void hoverChanged(bool oldState, bool requested) override;
    QVariant nodeItemChange(QGraphicsItem* node, GraphicsItemChange change, const QVariant& value,
                            const QSize& maximumSize) override;

    virtual int measureType() const;
    // An invalid value removes the adornment; a present key is updated, a new one set.
    virtual void applyAdornment(int key, const QVariant& value, const QString& text);
    virtual bool setAdornment(int key, const QVariant& value, const QString& text);
    virtual bool updateAdornment(int key, const QVariant& value, const QString& text);
    virtual void setPolygon(const QPolygonF& polygon);
    virtual QPolygonF polygon() const;
    // Where the name label sits, in item coordinates.
    virtual QPointF labelAnchor() const = 0;

    // True when the key is absent; false (keeping the entry) without children or scene.
    bool removeAdornment(int key);
    // Bools for 796, 797, 799, 806 and 807; invalid otherwise and for absent keys.
    QVariant adornmentValue(int key) const;
    bool hasAdornment(int key) const;
    const Adornment* adornment(int key) const;
    // Re-places the label and reports the move, as after a move.
    void updateGeometry();
    // Final: not movable or selectable, labels scale with the picture.
    void setDisplayOnly();
    bool isDisplayOnly() const override;
    // After a zoom: labels back at their anchors and inside the picture, also of child rules.
    void relayoutAdornments();
    void placeLabelInsidePicture();
    // Moves a point's label that covers its marker to the marker's other side.
    void keepLabelOffMarker(TextItem* label);
    void placeLabelAtAnchor();
    static QString labelText(const QVariant& name, const QString& text);

    int ruleId() const;
    void setRuleId(int ruleId);
    bool isArit() const;
    void setArit(bool arit);
    QMenu* contextMenu() const;
    void setContextMenu(QMenu* menu);
    QString name() const;
    bool reportMoves() const;
    void refuseInsert();
    bool isInsertRefused() const;
    TextItem* nameLabel() const;

protected:
    // For kinds that build their own adornments.
    std::map<int, Adornment>& adornmentMap() { return m_adornments; }
    void setNameText(const QString& name) { m_name = name; }

    // Runs a geometry set-up with the keep-inside clamp off, so handles placed around the
    // origin before the item moves to its new position are not clamped into the picture.
    template <class Fn>
    void withoutClamp(Fn fn)
    {
        const bool keep = keepInsideParent();
        setKeepInsideParent(false);
        fn();
        setKeepInsideParent(keep);
    }

    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    TextItem* createLabel(const QVariant& name, const QString& text);
    void placeMarker(QGraphicsItem* marker, const QVariant& value);
    void setMenuFlag(Adornment& entry, int key, const QVariant& value);

    int m_ruleId;
    bool m_isArit = false;
    QMenu* m_contextMenu = nullptr;
    QString m_name;
    bool m_reportMoves = true;
    std::map<int, Adornment> m_adornments;
    bool m_insertRefused = false;
    bool m_displayOnly = false;
};

// The rule item behind a graphics item: the family range, isTypeOf(65760), then a checked
// cast. Null for every other item (markers and feature points included).
MeasureItem* measureItemCast(QGraphicsItem* item);
const MeasureItem* measureItemCast(const QGraphicsItem* item);

} // namespace Tarvik

Q_DECLARE_METATYPE(Tarvik::MeasureItem*)
