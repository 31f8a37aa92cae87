#include "files/template_preview.h"

#include <QVBoxLayout>
#include <QWebEngineView>

namespace quillon {

TemplatePreview::TemplatePreview(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TemplatePreview::setHtml(const QString &html, const QUrl &base)
{
    m_html = html;
    m_base = base;
    if (m_view)
        load();
}

void TemplatePreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_view)
        return;
    m_view = new QWebEngineView(this);
    layout()->addWidget(m_view);
    load();
}

void TemplatePreview::load()
{
    m_view->setHtml(m_html, m_base);
}

} // namespace quillon
