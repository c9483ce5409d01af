// The Program options dialog's template and control ids, shared by its
// resource script (program_options.rc) and its code.
#pragma once

#define IDD_PROGRAM_OPTIONS 130

#define IDC_OPT_USE_BOOSTS 1012
#define IDC_OPT_COMPLETE_GAMES 1013
#define IDC_OPT_FIVE_IN_A_ROW 1014
#define IDC_OPT_SPEED_GROUP 1001
#define IDC_OPT_TEST_SOUND 1036
#define IDC_OPT_BROWSE 1037
#define IDC_OPT_SOUND_FILE 1040
#define IDC_OPT_PLAY_TIME 1041
#define IDC_OPT_ALWAYS_PLAY_AGAIN 1042
#define IDC_OPT_ALWAYS_ON_TOP 1043
#define IDC_OPT_ALWAYS_HINT 1044
#define IDC_OPT_SPEED 1045
#define IDC_OPT_PLAY_SOUND 1047
#define IDC_OPT_DEFAULT 1161
#define IDC_OPT_MINIMIZE_TO_TRAY 1263
