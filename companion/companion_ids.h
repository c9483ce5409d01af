// Resource ids of companion.dll: its own module, so they need not differ from
// the program's. Macros, because the resource compiler reads them too.
#pragma once

#define IDD_BUG_REPORT 100
#define IDC_BR_DESCRIPTION 1001
#define IDC_BR_MESSAGE 1002
#define IDC_BR_CONTENTS 1003
