#include "app/editor_watch.h"

#include "windows/document_windows.h"
#include "windows/mdi_child.h"

namespace quillon {

void WatchEveryEditor(DocumentWindows &windows, QObject *context, std::function<void(Editor *)> watch)
{
    QObject::connect(&windows, &DocumentWindows::documentOpened, context, [&windows, context, watch](DocId doc) {
        TMDIChild *child = windows.child(doc);
        if (!child)
            return;
        if (Editor *editor = child->Editor1())
            watch(editor);
        QObject::connect(child, &TMDIChild::splitEditorCreated, context, [watch](Editor *editor) {
            if (editor)
                watch(editor);
        });
    });
}

} // namespace quillon
