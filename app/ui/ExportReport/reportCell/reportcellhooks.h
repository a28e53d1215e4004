// How report cells reach the report editor without knowing its class: the editor registers
// these calls while it exists and takes them back when it goes. An unregistered call means
// that no editor was found. GUI thread only.
#pragma once

#include <functional>

namespace Tarvik {

class CustomCellPropertyModel;

namespace ReportCellHooks {

// Refreshes every logo cell of the editor's pages; false when no editor is registered.
void registerRefreshLogoItems(std::function<void()> call);
void unregisterRefreshLogoItems();
bool refreshLogoItems();

// The editor's document-property model; null when no editor is registered.
void registerPropertyModel(std::function<CustomCellPropertyModel*()> call);
void unregisterPropertyModel();
CustomCellPropertyModel* propertyModel();

} // namespace ReportCellHooks
} // namespace Tarvik
