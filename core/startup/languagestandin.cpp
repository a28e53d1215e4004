// Minimal stand-in until the full implementation lands
#include "core/startup/languagestandin.h"

void loadTranslators() {}

void applyLocale() {}
