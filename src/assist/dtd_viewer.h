#pragma once

// The grammar viewer: the elements of the active type with their marks, an example tag, the
// children they allow and their attributes.
#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TDTDSpec;
}

namespace quillon {

struct ActiveGrammar;

class TDTDSpec : public QDialog {
    Q_OBJECT
public:
    // lowerCaseElements and lowerCaseAttributes are the user's settings for writing names.
    TDTDSpec(ActiveGrammar &grammar, bool lowerCaseElements, bool lowerCaseAttributes, QWidget *parent = nullptr);
    ~TDTDSpec() override;

    int exec() override;

    // A click on the element list: shows the selected element, or says that none is selected.
    void lsElementsClick();
    QString shownElement() const { return m_shown; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showElement(const QString &name);

    std::unique_ptr<::Ui::TDTDSpec> m_ui;
    ActiveGrammar &m_grammar;
    bool m_lowerCaseElements;
    bool m_lowerCaseAttributes;
    QString m_shown;
};

} // namespace quillon
