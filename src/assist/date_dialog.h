#pragma once

// The date dialog: picks a format from the list of data/date.dat and gives back the current date
// in it. Whoever opens it decides whether the text is inserted or handed to a template.
#include "date_format_list.h"

#include <QDateTime>
#include <QDialog>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class TDT;
}

namespace quillon {

class Prompter;

class TDT : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *HelpTopic = "dialog/special/date";

    // dataFolder holds date.dat; questions and errors go to prompter.
    TDT(QString dataFolder, Prompter &prompter, QWidget *parent = nullptr);
    ~TDT() override;

    // Modal, with work from outside held back until it closes.
    int exec() override;

    // The "表示" text taken when the dialog was confirmed (OK or a double click on an entry).
    const QString &dateText() const { return m_result; }
    const DateFormatList &formatList() const { return m_list; }
    // The clock of the "表示" box, replaceable in tests.
    void setClock(std::function<QDateTime()> clock);

signals:
    // "標準" answered Yes: the format becomes the standard date format.
    void standardChosen(const QString &format);
    void helpRequested(const QString &topic);

private:
    void showList();
    void showButtons();
    void showPreview();
    void rowClicked(int row);
    void apply(void (DateFormatList::*edit)());
    void chooseStandard();
    void save();
    void confirm();

    std::unique_ptr<::Ui::TDT> m_ui;
    QString m_dataFolder;
    Prompter &m_prompter;
    DateFormatList m_list;
    std::function<QDateTime()> m_clock;
    QString m_result;
    bool m_mirroring = false;   // the list widget is being refilled from m_list
};

} // namespace quillon
