#pragma once

// The rendering of an HTML template. The browser engine is created the first time the pane is
// shown, so opening the dialog (and every test) never starts it.
#include <QUrl>
#include <QWidget>

class QWebEngineView;

namespace quillon {

class TemplatePreview : public QWidget {
    Q_OBJECT
public:
    explicit TemplatePreview(QWidget *parent = nullptr);

    // base resolves the page's relative links (the template file itself).
    void setHtml(const QString &html, const QUrl &base);
    void clear() { setHtml({}, {}); }
    bool engineCreated() const { return m_view != nullptr; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void load();

    QWebEngineView *m_view = nullptr;
    QString m_html;
    QUrl m_base;
};

} // namespace quillon
