// The program's worker pool, reached through the running application object: null before
// the application and its context exist and after they are gone.
#pragma once

#include "core/app/tserver.h"
#include "tasks/backgroundworkgroup.h"

namespace Tarvik {

inline Quillon::BackgroundWorkGroup* programWorkerPool()
{
    TServer* app = applicationPointer();
    AppContext* context = app ? app->context() : nullptr;
    return context ? &context->workerPool : nullptr;
}

} // namespace Tarvik
