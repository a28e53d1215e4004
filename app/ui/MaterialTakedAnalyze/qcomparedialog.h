// Minimal stand-in until the full implementation lands
// The comparison of the pictures of the current group with the picture shown: here only the
// list of comparison entries (the group's other materials) and a modal run through the
// widget set. GUI thread only.
#pragma once

#include "platform/brixcontrol/brixdialogs.h"

#include <QList>

namespace Tarvik {

class QCompareDialog : public BrixControl::CBaseDialogWithBottom
{
    Q_OBJECT
public:
    // currentIndex: the shown material's position in the group, from 1. Without a group
    // model (or a current group of fewer than two materials) there is nothing to compare.
    QCompareDialog(int currentIndex, QObject* groupModel, QWidget* parent = nullptr);

    // The material ids to compare with the shown one; empty when there is nothing to compare.
    QList<unsigned> entries() const { return m_entries; }

private:
    QList<unsigned> m_entries;
};

} // namespace Tarvik
