/*
 * Holds the date dialog's format list, its selected row and the edit text. Every edit works on the
 * selected row and keeps m_selected inside the list or at -1.
 */
#include "date_format_list.h"

#include "date_format.h"

namespace quillon {

void DateFormatList::select(int row)
{
    // An out-of-range row leaves the selection and the edit text as they were.
    if (row < 0 || row >= m_formats.size())
        return;
    m_selected = row;
    editText = m_formats[row];
}

DateFormatList::Buttons DateFormatList::buttons() const
{
    Buttons b;
    // With no selection every button is off, Add included.
    if (m_selected < 0 || m_selected >= m_formats.size())
        return b;
    b.add = b.change = b.remove = b.standard = true;
    b.up = m_selected > 0;
    b.down = m_selected < m_formats.size() - 1;
    return b;
}

QString DateFormatList::preview(const QDateTime &now) const
{
    return formatDate(editText, now);
}

void DateFormatList::add()
{
    // Appends at the end and leaves the selection where it was.
    m_formats.append(editText);
}

void DateFormatList::change()
{
    if (m_selected >= 0 && m_selected < m_formats.size())
        m_formats[m_selected] = editText;
}

void DateFormatList::remove()
{
    if (m_selected < 0 || m_selected >= m_formats.size())
        return;
    m_formats.removeAt(m_selected);
    m_selected -= 1;   // the entry above, or none after the first
}

void DateFormatList::moveUp()
{
    if (m_selected > 0 && m_selected < m_formats.size()) {
        m_formats.swapItemsAt(m_selected, m_selected - 1);
        --m_selected;
    }
}

void DateFormatList::moveDown()
{
    // On an empty list the upper bound is -1, and the first test has already failed.
    if (m_selected >= 0 && m_selected < m_formats.size() - 1) {
        m_formats.swapItemsAt(m_selected, m_selected + 1);
        ++m_selected;
    }
}

QString DateFormatList::standardQuestion() const
{
    // With nothing selected, the question names an empty format.
    QString format = m_selected >= 0 && m_selected < m_formats.size() ? m_formats[m_selected] : QString();
    return QStringLiteral("現在選択されている日付フォーマット「") + format
           + QStringLiteral("」を「日付の挿入」時に貼り付けるように設定しますか？");
}

} // namespace quillon
