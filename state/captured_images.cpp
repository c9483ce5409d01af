// The captured pictures.
#include "state/captured_images.h"

CTransBmp g_bmpBoard;
RECT g_rcBoard = {0, 0, 0, 0};
std::array<CTransBmp, kBoardTextLength> g_bmpElements;
