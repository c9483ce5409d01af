// Run-time values of the application shell.
#include "state/shared_state.h"

#include "state/board_text.h"

bool g_bAutoPlay = false;
bool g_bPlayHintMode = false;
std::string g_strBoardTemplate;

void InitBoardTemplate() {
    g_strBoardTemplate.clear();
    for (int i = 0; i < kBoardTextLength; ++i) {
        g_strBoardTemplate += kElementHidden;
    }
}
