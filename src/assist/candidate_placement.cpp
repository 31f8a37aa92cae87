#include "candidate_placement.h"

namespace quillon {

QPoint candidateWindowPosition(QPoint caretTop, int textHeight, QSize window, const QRect &screen)
{
    int y = caretTop.y() + textHeight;
    if (y + window.height() > screen.bottom() + 1)
        y = caretTop.y() - window.height();
    int x = caretTop.x();
    if (x + window.width() > screen.right() + 1)
        x = screen.right() + 1 - window.width();
    return {std::max(x, screen.left()), std::max(y, screen.top())};
}

int firstMatchingCandidate(const std::vector<Candidate> &items, std::string_view filter)
{
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    for (std::size_t i = 0; i < items.size(); ++i) {
        const std::string &caption = items[i].caption;
        if (caption.size() < filter.size())
            continue;
        bool match = true;
        for (std::size_t k = 0; k < filter.size() && match; ++k)
            match = lower(caption[k]) == lower(filter[k]);
        if (match)
            return int(i);
    }
    return -1;
}

} // namespace quillon
