#include "app/ui/ExportReport/reportCell/reportcellhooks.h"

#include <utility>

namespace Tarvik {
namespace ReportCellHooks {

namespace {

std::function<void()>& refreshLogoCall()
{
    static std::function<void()> call;
    return call;
}

std::function<CustomCellPropertyModel*()>& propertyModelCall()
{
    static std::function<CustomCellPropertyModel*()> call;
    return call;
}

} // namespace

void registerRefreshLogoItems(std::function<void()> call)
{
    refreshLogoCall() = std::move(call);
}

void unregisterRefreshLogoItems()
{
    refreshLogoCall() = nullptr;
}

bool refreshLogoItems()
{
    // A copy: the call may unregister itself.
    const std::function<void()> call = refreshLogoCall();
    if (!call)
        return false;
    call();
    return true;
}

void registerPropertyModel(std::function<CustomCellPropertyModel*()> call)
{
    propertyModelCall() = std::move(call);
}

void unregisterPropertyModel()
{
    propertyModelCall() = nullptr;
}

CustomCellPropertyModel* propertyModel()
{
    const std::function<CustomCellPropertyModel*()> call = propertyModelCall();
    return call ? call() : nullptr;
}

} // namespace ReportCellHooks
} // namespace Tarvik
