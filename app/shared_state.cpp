// Run-time values of the application shell.
#include "app/shared_state.h"

#include "engine/board_text.h"

bool g_bAutoPlay = false;
bool g_bPlayHintMode = false;
std::string g_strBoardTemplate;

void InitBoardTemplate() {
    g_strBoardTemplate.clear();
    for (int i = 0; i < kBoardTextLength; ++i) {
        g_strBoardTemplate += kElementHidden;
    }
}
