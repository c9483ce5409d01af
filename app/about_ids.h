// The About box's template and control ids, shared by its resource script
// (about.rc) and its code.
#pragma once

#define IDD_ABOUTBOX 100

#define IDC_ABOUT_TRADEMARKS 999
#define IDC_ABOUT_WARNING 1000
#define IDC_ABOUT_WEBSITE_LINK 1062
#define IDC_ABOUT_CONTACT_LINK 1063
