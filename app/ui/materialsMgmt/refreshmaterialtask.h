// The background step of a library refresh: a material whose file came back is read again on
// a worker, and the record goes to the window on the GUI thread.
#pragma once

#include <QPointer>

#include <memory>
#include <string>

class QThread;

namespace Tarvik {

class MaterialsMgmt;

struct RefreshMaterialTask
{
    QPointer<MaterialsMgmt> window;
    std::weak_ptr<const bool> alive;
    int id = 0;
    std::string path;
    // Taken from the library record on the GUI thread: the worker reads no record.
    int leadMode = 0;

    // Worker thread: false for an empty path; otherwise the file's record is read and handed
    // to the window's applyRefreshedMaterials on the GUI thread (dropped once the window is
    // gone).
    bool run() const;
};

// Tests: the thread on which a refresh last tested its files for existence (null before any).
QThread* lastRefreshCheckThread();

} // namespace Tarvik
