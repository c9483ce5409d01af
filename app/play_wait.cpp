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

std::string LongWaitNotice(WaitCause cause, int games) {
    const char* why = "";
    switch (cause) {
        case WaitCause::NotAnswering:
            why = "the game is not answering";
            break;
        case WaitCause::Moving:
            why = "the game's screen keeps moving";
            break;
        case WaitCause::Covered:
            why = "something covers the game";
            break;
        case WaitCause::NotInFront:
            why = "the game is not in front";
            break;
        case WaitCause::NoMove:
            why = "no move was found";
            break;
        case WaitCause::None:
            why = "nothing was sent to the game";
            break;
    }
    return std::string("Automatic play has waited 2 minutes: ") + why +
           ". Games: " + std::to_string(games);
}

void PlayWait::Start(std::uint32_t now) {
    m_lastAction = now;
    m_cause = WaitCause::None;
    m_bTold = false;
}

void PlayWait::Acted(std::uint32_t now) {
    Start(now);
}

bool PlayWait::LongWaitToTell(std::uint32_t now) {
    if (m_bTold || m_cause == WaitCause::None || now - m_lastAction < kWaitToldMs) {
        return false;
    }
    m_bTold = true;
    return true;
}

const char* PlayWait::Text(std::uint32_t now) const {
    return now - m_lastAction >= kWaitShownMs ? WaitText(m_cause) : nullptr;
}
