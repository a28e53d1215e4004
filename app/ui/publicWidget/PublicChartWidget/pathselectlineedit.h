// A folder path edit with a folder button at its right end that opens the folder chooser.
#pragma once

#include "platform/brixcontrol/brixcontrols.h"

namespace Tarvik {

// The widget library's fixed-content edit carries no buttons; the fancy edit is the one with
// the right button and its click signal.
class PathSelectLineEdit : public BrixControl::CFancyLineEdit
{
    Q_OBJECT
public:
    explicit PathSelectLineEdit(QWidget* parent = nullptr);

    QString path() const;
    // Shows the path with native separators.
    void setPath(const QString& path);

private slots:
    // The chosen folder with one trailing separator; a cancelled chooser keeps the text.
    void onSelectPath();
};

} // namespace Tarvik
