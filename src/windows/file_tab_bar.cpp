#include "windows/file_tab_bar.h"

#include "windows/file_images.h"
#include "settings/property_store.h"

#include <QFileInfo>
#include <QMouseEvent>

namespace quillon {

FileTabBar::FileTabBar(QWidget *parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("Files1"));
    setMovable(true);
    setUsesScrollButtons(true);
    setExpanding(false);
    setElideMode(Qt::ElideNone);
    setMouseTracking(true); // hot tracking
    setFocusPolicy(Qt::NoFocus);
    setTabStyle(Style::Buttons);
    m_clock.start();
    connect(this, &QTabBar::currentChanged, this, [this](int index) {
        if (!m_selecting && index >= 0)
            emit documentSelected(documentAt(index));
    });
    connect(this, &QTabBar::tabMoved, this, &FileTabBar::documentMoved);
}

int FileTabBar::addDocument(DocId doc, const QString &fullPath, int imageIndex)
{
    m_selecting = true;
    const int index = addTab(QString());
    m_selecting = false;
    setDocument(index, doc, fullPath, imageIndex);
    return index;
}

void FileTabBar::setDocument(int index, DocId doc, const QString &fullPath, int imageIndex)
{
    setTabData(index, QVariant::fromValue(doc));
    setTabText(index, QFileInfo(fullPath).fileName().isEmpty() ? fullPath : QFileInfo(fullPath).fileName());
    setTabToolTip(index, fullPath);
    m_images.insert(doc, imageIndex);
    applyImage(index);
}

void FileTabBar::applyImage(int index)
{
    setTabIcon(index, m_iconsShown ? imageFor(imageIndexAt(index)) : QIcon());
}

void FileTabBar::removeDocument(DocId doc)
{
    const int index = indexOf(doc);
    if (index < 0)
        return;
    m_images.remove(doc);
    m_selecting = true;
    removeTab(index);
    m_selecting = false;
}

int FileTabBar::indexOf(DocId doc) const
{
    for (int i = 0; i < count(); ++i)
        if (documentAt(i) == doc)
            return i;
    return -1;
}

DocId FileTabBar::documentAt(int index) const
{
    return tabData(index).value<DocId>();
}

QList<DocId> FileTabBar::documents() const
{
    QList<DocId> docs;
    for (int i = 0; i < count(); ++i)
        docs.append(documentAt(i));
    return docs;
}

int FileTabBar::imageIndexAt(int index) const
{
    return m_images.value(documentAt(index), 3);
}

void FileTabBar::selectDocument(DocId doc)
{
    const int index = indexOf(doc);
    if (index < 0 || index == currentIndex())
        return;
    m_selecting = true;
    setCurrentIndex(index);
    m_selecting = false;
}

int FileTabBar::GetTabNum(int x) const
{
    int found = -1;
    for (int i = 0; i < count(); ++i) {
        const QRect r = tabRect(i);
        if (r.left() < x && x < r.right())
            found = i;
    }
    return found;
}

void FileTabBar::setTabStyle(Style style)
{
    m_style = style;
    static const char *const sheets[] = {
        "QTabBar::tab { height: 22px; padding: 0 8px; }",
        "QTabBar::tab { height: 20px; padding: 0 8px; margin: 1px; border: 1px solid palette(mid);"
        " border-radius: 2px; background: palette(button); }"
        " QTabBar::tab:selected { background: palette(light); border-color: palette(dark); }",
        "QTabBar::tab { height: 20px; padding: 0 8px; margin: 1px; border: 1px solid transparent; }"
        " QTabBar::tab:hover { border-color: palette(mid); }"
        " QTabBar::tab:selected { background: palette(midlight); border-color: palette(dark); }",
    };
    setDrawBase(style == Style::Tabs);
    setStyleSheet(QString::fromLatin1(sheets[int(style)]));
}

void FileTabBar::setIconsShown(bool on)
{
    m_iconsShown = on;
    for (int i = 0; i < count(); ++i)
        applyImage(i);
}

QByteArray FileTabBar::styleName(Style style)
{
    switch (style) {
    case Style::Tabs: return "tsTabs";
    case Style::Buttons: return "tsButtons";
    case Style::FlatButtons: return "tsFlatButtons";
    }
    return "tsButtons";
}

FileTabBar::Style FileTabBar::styleFromName(QByteArrayView name)
{
    if (name == "tsTabs")
        return Style::Tabs;
    if (name == "tsFlatButtons")
        return Style::FlatButtons;
    return Style::Buttons;
}

void FileTabBar::loadProps(const PropertyStore &store)
{
    setTabStyle(styleFromName(store.value("Files1", "Style", "tsButtons")));
    setIconsShown(store.boolean("actTabIcon", "Checked", true));
}

void FileTabBar::saveProps(PropertyStore &store) const
{
    store.setValue("Files1", "Style", styleName(m_style));
    store.setBoolean("actTabIcon", "Checked", m_iconsShown);
    store.setBoolean("actTabstyle_TAB", "Checked", m_style == Style::Tabs);
    store.setBoolean("actTabstyle_BUTTON", "Checked", m_style == Style::Buttons);
    store.setBoolean("actTabstyle_FLATBUTTON", "Checked", m_style == Style::FlatButtons);
}

QIcon FileTabBar::imageFor(int index)
{
    return FileImageList::imlFiles().icon(index);
}

void FileTabBar::refreshImages()
{
    for (int i = 0; i < count(); ++i)
        applyImage(i);
}

void FileTabBar::mousePressEvent(QMouseEvent *event)
{
    const int index = tabAt(event->position().toPoint());
    if (event->button() == Qt::RightButton || event->button() == Qt::MiddleButton) {
        if (index >= 0) {
            m_menuDocument = documentAt(index);
            emit menuRequested(m_menuDocument, event->globalPosition().toPoint());
        }
        event->accept();
        return;
    }
    if (event->button() == Qt::LeftButton && dblClickClose && mayCloseByClicks && mayCloseByClicks()
        && m_clicks.click(m_clock.elapsed())) {
        event->accept();
        emit closeActiveRequested();
        return;
    }
    QTabBar::mousePressEvent(event);
}

void FileTabBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The press of the second click has been counted already; the base class would count it twice.
    event->accept();
}

} // namespace quillon
