#pragma once

// Internal: what opening a file recognises before it decodes, shared by whole and piecewise
// decoding so that both reach the same encoding and line-end codes.
#include "encoding/fast_paths.h"

#include <QByteArrayView>

namespace quillon::detail {

struct Recognition {
    int encodingCode = 0;
    int lineEndCode = 0;
    Utf8Scan scan;
};

// The encoding of automatic recognition (UTF-8 when the bytes are UTF-8 text) and the line ends
// of the first kilobyte.
Recognition recognize(QByteArrayView bytes);

} // namespace quillon::detail
