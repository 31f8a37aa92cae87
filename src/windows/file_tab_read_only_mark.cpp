// The read-only mark of a file tab: a small label beside the caption, so the caption and the hint
// stay the file name and the path.
#include "windows/file_tab_bar.h"

#include <QLabel>

namespace quillon {

namespace {
const char *const ReadOnlyMarkName = "readOnlyMark";
}

void FileTabBar::setReadOnlyMark(DocId doc, bool on)
{
    const int index = indexOf(doc);
    if (index < 0 || hasReadOnlyMark(doc) == on)
        return;
    if (!on) {
        QWidget *mark = tabButton(index, QTabBar::RightSide);
        setTabButton(index, QTabBar::RightSide, nullptr);
        delete mark;
        return;
    }
    auto *mark = new QLabel(QStringLiteral("読"), this);
    mark->setObjectName(QString::fromLatin1(ReadOnlyMarkName));
    mark->setToolTip(QStringLiteral("読み取り専用"));
    mark->setStyleSheet(QStringLiteral("QLabel { color: #a03020; border: 1px solid #a03020; border-radius: 2px;"
                                       " padding: 0 1px; font-size: 8pt; }"));
    setTabButton(index, QTabBar::RightSide, mark);
}

bool FileTabBar::hasReadOnlyMark(DocId doc) const
{
    const int index = indexOf(doc);
    const QWidget *mark = index >= 0 ? tabButton(index, QTabBar::RightSide) : nullptr;
    return mark && mark->objectName() == QLatin1String(ReadOnlyMarkName);
}

} // namespace quillon
