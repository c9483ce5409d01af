// The captured pictures.
#include "ui/captured_images.h"

CTransBmp g_bmpBoard;
RECT g_rcBoard = {0, 0, 0, 0};
std::array<CTransBmp, kBoardTextLength> g_bmpElements;
