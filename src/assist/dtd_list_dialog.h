#pragma once

// The input-assistance settings dialog: the flags and templates of dtd.ini, the list of elements
// indented automatically, and the candidate list's look.
#include <QByteArray>
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class TDTDList;
}

namespace quillon {

class DtdSettings;
class GrammarService;

class TDTDList : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *HelpTopic = "dialog/custom/grammar";

    explicit TDTDList(GrammarService &grammar, QWidget *parent = nullptr);
    ~TDTDList() override;

    // Modal, with work from outside held back until it closes.
    int exec() override;
    // OK: writes dtd.ini and elmindent.dat and rereads them. The active type stays as it is.
    void accept() override;

    // The element filter of the indent page: 0 all, 1 block, 2 inline.
    void showElements(int filter);
    QList<QByteArray> indentList() const;
    DtdSettings settingsShown() const;

    // Asks for an element name to add to the indent list; an input box unless replaced.
    std::function<std::optional<QString>(QWidget *)> askElementName;

signals:
    void helpRequested(const QString &topic);

private:
    void showSettings(const DtdSettings &settings);
    void copySelected();
    void addTyped();
    void deleteSelected();
    void clearIndentList();
    void editStyleSheetList();
    void appendIndent(const QString &name);

    std::unique_ptr<::Ui::TDTDList> m_ui;
    GrammarService &m_grammar;
};

} // namespace quillon
