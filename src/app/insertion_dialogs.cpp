#include "app/insertion_dialogs.h"

#include "platform/help_page.h"

#include "files/dialog_filter.h"
#include "assist/date_dialog.h"
#include "platform/busy_gate.h"
#include "platform/prompter.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QImageReader>
#include <QInputDialog>

namespace quillon {

QString PictureDialogFilter()
{
    QStringList patterns;
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format).toLower());
    patterns.removeDuplicates();
    const QString joined = patterns.join(u';');
    return QStringLiteral("画像ﾌｧｲﾙ(") + joined + QStringLiteral(")|") + joined
           + QStringLiteral("|ｵｰﾙﾌｧｲﾙ（*.*）|*.*");
}

std::optional<QString> InsertionDialogs::askField(const QString &caption, const QString &prompt, const QString &value)
{
    auto hold = BusyGate::instance().hold();
    bool ok = false;
    const QString answer = QInputDialog::getText(m_sources.parent, caption, prompt, QLineEdit::Normal, value, &ok);
    return ok ? std::optional(answer) : std::nullopt;
}

std::optional<QString> InsertionDialogs::chooseFile(FileDialog kind)
{
    auto hold = BusyGate::instance().hold();
    const bool picture = kind == FileDialog::Picture;
    QFileDialog dialog(m_sources.parent,
                       picture ? QStringLiteral("画像ﾃﾞｰﾀを選んで下さい...") : QStringLiteral("ﾌｧｲﾙを開く"));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString filter = picture ? PictureDialogFilter() : m_sources.dialogFilter ? m_sources.dialogFilter() : QString();
    if (!filter.isEmpty())
        dialog.setNameFilters(QtDialogFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<Color> InsertionDialogs::chooseColor()
{
    auto hold = BusyGate::instance().hold();
    const QColor chosen = QColorDialog::getColor(Qt::white, m_sources.parent);
    if (!chosen.isValid())
        return std::nullopt;
    return Color::fromRgb(chosen.red(), chosen.green(), chosen.blue());
}

QString InsertionDialogs::pickColorText()
{
    auto hold = BusyGate::instance().hold();
    const QColor chosen = QColorDialog::getColor(Qt::white, m_sources.parent, QStringLiteral("ｶﾗｰ"));
    if (!chosen.isValid())
        return {};
    const ColorTextStyle style = m_sources.colorStyle ? m_sources.colorStyle() : ColorTextStyle{};
    return QString::fromUtf8(ChangeHTMLColor(Color::fromRgb(chosen.red(), chosen.green(), chosen.blue()), style));
}

std::optional<QString> InsertionDialogs::runDateDialog()
{
    Prompter &prompter = m_sources.prompter ? *m_sources.prompter : Prompter::current();
    TDT dialog(m_sources.dataFolder, prompter, m_sources.parent);
    QObject::connect(&dialog, &TDT::helpRequested, &dialog, [](const QString &topic) { OpenHelp(topic); });
    if (m_sources.standardDateChosen)
        QObject::connect(&dialog, &TDT::standardChosen, &dialog, m_sources.standardDateChosen);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.dateText();
}

} // namespace quillon
