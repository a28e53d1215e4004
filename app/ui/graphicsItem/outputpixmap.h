// The interface through which report items supply their pictures.
#pragma once

#include <QPixmap>

namespace Tarvik {

class OutputPixmap
{
public:
    virtual ~OutputPixmap() = default;
    // The item's picture at full size.
    virtual QPixmap pixmap() { return QPixmap(); }
    // The picture to show in the item at its current size.
    virtual QPixmap viewPixmap() { return QPixmap(); }
    // The picture written into output documents.
    virtual QPixmap exportPixmap() { return pixmap(); }
};

} // namespace Tarvik
