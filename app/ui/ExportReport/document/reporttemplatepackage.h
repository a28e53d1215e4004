// The template package that the XML writers and readers of pages and cells receive.
#pragma once

#include "app/ui/ExportReport/template/reporttemplatepackage.h"
