// The meaning of the play-time index.
#include "settings/program_settings.h"

long long PlayTimeLimitMs(int nPlayTime) {
    static constexpr int kHours[kPlayTimeNeverStop] = {1, 2, 4, 8, 16, 24};
    if (nPlayTime < 0 || nPlayTime >= kPlayTimeNeverStop) {
        return 0;
    }
    return static_cast<long long>(kHours[nPlayTime]) * 3600 * 1000;
}
