#pragma once

// The format list of the date dialog: selection, the edit box, the list buttons and the preview.
// The dialog widget only mirrors this state.
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace quillon {

class DateFormatList {
public:
    explicit DateFormatList(QStringList formats) : m_formats(std::move(formats)) {}

    struct Buttons {
        bool add = false, change = false, remove = false, standard = false, up = false, down = false;
        friend bool operator==(const Buttons &, const Buttons &) = default;
    };

    const QStringList &formats() const { return m_formats; }
    int selected() const { return m_selected; }   // -1 before the first click
    // Clicking an entry copies its format into the edit box.
    void select(int row);
    Buttons buttons() const;

    QString editText;
    // The "表示" box: now formatted with the edit box's format.
    QString preview(const QDateTime &now) const;

    void add();
    void change();
    void remove();
    void moveUp();
    void moveDown();
    // The "標準" question for the selected entry.
    QString standardQuestion() const;

private:
    QStringList m_formats;
    int m_selected = -1;
};

} // namespace quillon
