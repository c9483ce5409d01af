#include "app/play_wait.h"

const char* WaitText(WaitCause cause) {
    switch (cause) {
        case WaitCause::NotAnswering:
            return "Waiting: no answer";
        case WaitCause::Moving:
            return "Waiting: screen moving";
        case WaitCause::Covered:
            return "Waiting: board covered";
        case WaitCause::NotInFront:
            return "Waiting: game hidden";
        case WaitCause::NoMove:
            return "Waiting: no move found";
        case WaitCause::None:
            break;
    }
    return nullptr;
}

const char* WaitCauseName(WaitCause cause) {
    switch (cause) {
        case WaitCause::NotAnswering:
            return "not answering";
        case WaitCause::Moving:
            return "moving";
        case WaitCause::Covered:
            return "covered";
        case WaitCause::NotInFront:
            return "not in front";
        case WaitCause::NoMove:
            return "no move";
        case WaitCause::None:
            break;
    }
    return "none";
}

void PlayWait::Start(std::uint32_t now) {
    m_lastAction = now;
    m_cause = WaitCause::None;
}

void PlayWait::Acted(std::uint32_t now) {
    m_lastAction = now;
    m_cause = WaitCause::None;
}

const char* PlayWait::Text(std::uint32_t now) const {
    return now - m_lastAction >= kWaitShownMs ? WaitText(m_cause) : nullptr;
}
