// The night report's resource: the charting library it carries inside it
// (RCDATA, made by the build from Debian's libjs-chart.js).
#pragma once

#define IDR_CHART_JS 3001
