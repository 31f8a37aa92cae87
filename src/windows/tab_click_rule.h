#pragma once

// The double-click close rule of the file tab bar: a click within 300 ms of the one before closes
// the active document, and the click that closed counts as no earlier click, so three quick clicks
// close one document, not two. Pure logic over click times.
#include <QtGlobal>

#include <optional>

namespace quillon {

class TabClickRule {
public:
    static constexpr qint64 IntervalMs = 300;

    // A left click at time ms; true when it closes.
    bool click(qint64 ms)
    {
        if (m_last && ms - *m_last < IntervalMs) {
            m_last.reset();
            return true;
        }
        m_last = ms;
        return false;
    }
    void reset() { m_last.reset(); }

private:
    std::optional<qint64> m_last;
};

} // namespace quillon
