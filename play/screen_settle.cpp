// When automatic play may act on what it read of the game.
#include "play/screen_settle.h"

#include "engine/notation.h"

std::string ReadSignature(const ScreenRead& read) {
    std::string signature = read.text;
    for (const crystals& cell : read.board) {
        signature += ' ' + FormatCell(cell) + '@' + std::to_string(cell.posX) + ',' +
                     std::to_string(cell.posY);
    }
    return signature;
}

std::uint32_t SettleConfirmMs(const CellList& board) {
    for (const crystals& cell : board) {
        if (cell.color == kColorNone) {
            return kSettleConfirmGapsMs;
        }
    }
    return kSettleConfirmMs;
}

const char* SettleVerdictName(SettleVerdict verdict) {
    switch (verdict) {
        case SettleVerdict::Settled:
            return "settled";
        case SettleVerdict::New:
            return "new screen";
        case SettleVerdict::Confirming:
            return "confirming";
        case SettleVerdict::Unanswered:
            return "no answer yet";
    }
    return "?";
}

SettleVerdict ScreenSettle::Read(const std::string& signature, std::uint32_t now,
                                 std::uint32_t confirmMs) {
    const SettleVerdict verdict = Judge(signature, now, confirmMs);
    m_dwLastRead = now;
    if (verdict == SettleVerdict::Settled) {
        m_bWaiting = false;
    } else if (!m_bWaiting) {
        m_bWaiting = true;
        m_dwWaitStart = now;
    }
    return verdict;
}

SettleVerdict ScreenSettle::Judge(const std::string& signature, std::uint32_t now,
                                  std::uint32_t confirmMs) {
    const bool same = m_bRead && signature == m_strLastText;
    m_bRead = true;
    if (!same) {
        m_strLastText = signature;
        m_dwSameSince = now;
        return SettleVerdict::New;
    }
    // Unsigned differences: right across the tick count's wrap.
    if (now - m_dwSameSince < confirmMs) {
        return SettleVerdict::Confirming;
    }
    if (m_bActed && signature == m_strActedText && now - m_dwActedAt < kActionAnswerMs) {
        return SettleVerdict::Unanswered;
    }
    return SettleVerdict::Settled;
}

void ScreenSettle::Acted(const std::string& signature, std::uint32_t now) {
    // The wait for the answer starts at the next read.
    m_bWaiting = false;
    m_bRead = false;
    m_bActed = true;
    m_strActedText = signature;
    m_dwActedAt = now;
}

void ScreenSettle::Reset() {
    *this = ScreenSettle{};
}
