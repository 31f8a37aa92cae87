#pragma once

// Where the candidate window goes and which row the typed filter selects: the pure parts of the
// list window.
#include "completion_candidates.h"

#include <QPoint>
#include <QRect>
#include <QSize>

#include <string_view>
#include <vector>

namespace quillon {

// Below the caret (its top plus the height of "Wg"); above it (bottom at the caret's top) when it
// would reach the screen's bottom; moved left when it would leave the screen on the right.
QPoint candidateWindowPosition(QPoint caretTop, int textHeight, QSize window, const QRect &screen);

// The first candidate whose caption starts with the filter (ASCII case ignored), or -1.
int firstMatchingCandidate(const std::vector<Candidate> &items, std::string_view filter);

} // namespace quillon
