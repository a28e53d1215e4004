// Language resources at start-up: the translators and the widget library's texts, codec
// and locale.
#pragma once

// Installs the translators of the chosen language and hands the widget library its texts.
void loadTranslators();
// Gives the widget library the text codec and the locale.
void applyLocale();
