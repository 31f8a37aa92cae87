#pragma once

// Features that act on every editor of every document window (key and mouse filters) are told of
// each one as it appears: the document's editor when it opens and each split view later.
#include <QObject>

#include <functional>

namespace quillon {

class DocumentWindows;
class Editor;

// watch runs for each editor from now on, as long as context lives.
void WatchEveryEditor(DocumentWindows &windows, QObject *context, std::function<void(Editor *)> watch);

} // namespace quillon
