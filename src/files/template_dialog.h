#pragma once

// TTemplate: the templates of the data folder, the selected one's text in an editable memo and,
// for HTML, its rendering. The buttons call TemplateCommands. Opened by actNew ("new" mode), or
// while no document is open, a double click or Enter on a template makes the new document and
// closes the dialog; otherwise they only select.
#include "files/template_list.h"

#include <QDialog>

#include <memory>
#include <optional>

namespace Ui {
class TTemplate;
}

namespace quillon {

class TemplateCommands;
class TemplatePreview;

class TTemplate : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *HelpTopic = "dialog/template";

    TTemplate(TemplateCommands &commands, bool newMode, QWidget *parent = nullptr);
    ~TTemplate() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showSelected();
    std::optional<TemplateEntry> selected() const;
    QByteArray memoText() const;
    void newDocument();
    void activated();

    std::unique_ptr<Ui::TTemplate> m_ui;
    TemplateCommands &m_commands;
    TemplatePreview *m_preview = nullptr;
    // Opened by actNew, or while no document was open.
    bool m_closesOnActivate = false;
    QList<TemplateEntry> m_entries;
    DocumentCodes m_codes; // of the template shown
};

} // namespace quillon
