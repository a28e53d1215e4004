// The collections panel's icon engine, which paints one picture per icon mode (the star of a
// collection entry, plain and selected), and a button that draws a collection name shortened
// in its middle with its whole count, e.g. "Substa…North (12/350)".
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

#include <QIconEngine>
#include <QPixmap>

#include <map>

namespace Tarvik {

class CustomIconEngine : public QIconEngine
{
public:
    CustomIconEngine() = default;
    CustomIconEngine(const CustomIconEngine& other);
    ~CustomIconEngine() override;

    // The mode's pixmap scaled into the rectangle; nothing (and "null icon" in the debug
    // output) for a mode without one.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    // The first file given for a mode is kept; size and state are not used.
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;

private:
    std::map<int, QPixmap> m_pixmaps;
};

class CustomIconPushBtn : public BrixControl::CIconTextPushButton
{
    Q_OBJECT
public:
    using BrixControl::CIconTextPushButton::CIconTextPushButton;

    // The text drawn: the part before the last "(" shortened in its middle to the width less
    // 116 pixels, then " (" and the rest.
    QString displayText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_hovered = false;
};

} // namespace Tarvik
