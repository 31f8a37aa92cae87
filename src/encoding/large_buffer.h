#pragma once

// Large outputs (a conversion of a whole page writes tens of megabytes into fresh memory) are
// asked to be backed by huge pages: the first touch of fresh memory, one fault per 4 KiB page,
// otherwise costs more than the conversion itself.
#include <QByteArray>

namespace quillon {

void adviseLargeBuffer(QByteArray &buffer);

} // namespace quillon
