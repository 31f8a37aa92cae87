#pragma once

// The file tab bar Files1: one tab per open document, in the user's order (independent of the
// window stacking). Each tab carries its document's handle; the caption is the file name, the hint
// the full path. DocumentWindows keeps it in step with the open-file list.
#include "windows/document_registry.h"
#include "windows/tab_click_rule.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTabBar>

#include <functional>

namespace quillon {

class PropertyStore;

class FileTabBar : public QTabBar {
    Q_OBJECT
public:
    enum class Style { Tabs, Buttons, FlatButtons };

    explicit FileTabBar(QWidget *parent = nullptr);

    // Tabs for documents; fullPath is the hint, its file name part the caption.
    int addDocument(DocId doc, const QString &fullPath, int imageIndex);
    void setDocument(int index, DocId doc, const QString &fullPath, int imageIndex);
    void removeDocument(DocId doc);
    int indexOf(DocId doc) const;
    DocId documentAt(int index) const;
    QList<DocId> documents() const;
    int imageIndexAt(int index) const;
    // A mark beside the caption of a document that cannot be edited.
    void setReadOnlyMark(DocId doc, bool on);
    bool hasReadOnlyMark(DocId doc) const;
    // Makes the document's tab current without reporting a user selection.
    void selectDocument(DocId doc);

    // The last tab whose left edge < x < right edge, or -1.
    int GetTabNum(int x) const;

    void setTabStyle(Style style);
    Style tabStyle() const { return m_style; }
    void setIconsShown(bool on);
    bool iconsShown() const { return m_iconsShown; }
    static QByteArray styleName(Style style); // "tsTabs", "tsButtons", "tsFlatButtons"
    static Style styleFromName(QByteArrayView name);
    // "Files1"/"Style" and "actTabIcon"/"Checked" of main.ini.
    void loadProps(const PropertyStore &store);
    void saveProps(PropertyStore &store) const;

    // The double-click close rule applies while this says a document (not a preview) is active.
    std::function<bool()> mayCloseByClicks;
    bool dblClickClose = true;

    // The document of the tab last right- or middle-clicked (0 when none).
    DocId menuDocument() const { return m_menuDocument; }
    void setMenuDocument(DocId doc) { m_menuDocument = doc; }

signals:
    void documentSelected(quillon::DocId doc);
    void closeActiveRequested();
    // A drag moved a tab; the open-file list moves the same entry.
    void documentMoved(int from, int to);
    void menuRequested(quillon::DocId doc, const QPoint &globalPos);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

public:
    // The tab image of an image index (the recent-files menu shows them too).
    static QIcon imageFor(int index);
    // Draws every tab's image again after the image list was rebuilt.
    void refreshImages();

private:
    void applyImage(int index);

    Style m_style = Style::Buttons;
    bool m_iconsShown = true;
    bool m_selecting = false;
    DocId m_menuDocument = 0;
    QHash<DocId, int> m_images;
    TabClickRule m_clicks;
    QElapsedTimer m_clock;
};

} // namespace quillon
