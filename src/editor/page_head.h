#pragma once

// The text of a new document made from the head of another (the command "new with the current
// page's header"): a pure function over UTF-8 bytes.
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace quillon {

// Everything before the body start tag with the title element's text dropped, the body start tag,
// then the blanks and line breaks in front of the body end tag and everything from that tag on.
// nullopt without a body start tag followed by a body end tag.
std::optional<QByteArray> pageHeadText(QByteArrayView text);

} // namespace quillon
