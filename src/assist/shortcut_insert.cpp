/*
 * Expands a boilerplate template and inserts it through TagInserter::InsTag. ShortCutSources
 * answers the template's questions from the InsertionTarget, the settings and the InsertionPrompts
 * dialogs. It holds references to the owner and the target, so it lives only for one
 * ShortCutInsert call. The standard date source and actInsertDate share m_standardDateFormat and
 * m_clock.
 */
#include "shortcut_insert.h"

#include "color_text.h"
#include "date_format.h"
#include "settings/settings.h"
#include "template_language.h"
#include "platform/path_services.h"

#include <QFileInfo>

namespace quillon {

class ShortCutSources : public TemplateSources {
public:
    ShortCutSources(BoilerplateInserter &owner, const InsertionTarget &target) : m_owner(owner), m_target(target) {}

    QString charsetName() override { return m_target.charset; }
    QString typeCaption() override { return m_owner.m_inserter.environment().grammar->caption; }
    QString standardDate() override { return formatDate(m_owner.m_standardDateFormat, m_owner.m_clock()); }
    std::optional<QString> dateFromDialog() override { return m_owner.m_prompts.askDate(); }
    std::optional<QString> colorFromDialog() override
    {
        auto color = m_owner.m_prompts.chooseColor();
        if (!color)
            return std::nullopt;
        const Settings &s = m_owner.m_inserter.settings();
        // The colour text's style comes from the settings. Its CSS flag is set only when the
        // target is in CSS mode.
        ColorTextStyle style{s.chkColorCodeLC, m_target.mode == DocumentMode::Css, s.chkCSSColorRGB, s.chkRGBColorPercent};
        return QString::fromUtf8(ChangeHTMLColor(*color, style));
    }
    QString colorFromPicker() override { return m_owner.m_prompts.pickColorText(); }
    std::optional<QString> file(TemplateFile kind) override
    {
        auto chosen = m_owner.m_prompts.chooseFile(kind == TemplateFile::Picture ? InsertionPrompts::FileDialog::Picture
                                                                                 : InsertionPrompts::FileDialog::Open);
        // A cancelled dialog or a FullPath request returns the chosen path unchanged. Otherwise a
        // never-saved or pathless document gets the bare file name, and a saved one gets a link
        // relative to its own path.
        if (!chosen || kind == TemplateFile::FullPath)
            return chosen;
        if (m_target.isNew || m_target.path.isEmpty())
            return QFileInfo(*chosen).fileName();
        return PathServices::relativeLink(m_target.path, *chosen, m_owner.m_inserter.settings().chkAddLink);
    }
    std::optional<QString> askField(const QString &prompt, const QString &defaultValue) override
    {
        return m_owner.m_prompts.askField(QString::fromUtf8(kFieldCaption), prompt, defaultValue);
    }

private:
    BoilerplateInserter &m_owner;
    const InsertionTarget &m_target;
};

// The date format starts as kStandardDateHint, and the default clock reads the current time on
// each call. Both can be replaced through the setters.
BoilerplateInserter::BoilerplateInserter(TagInserter &inserter, InsertionPrompts &prompts)
    : m_inserter(inserter), m_prompts(prompts), m_standardDateFormat(QString::fromUtf8(kStandardDateHint)),
      m_clock([] { return QDateTime::currentDateTime(); })
{
}

void BoilerplateInserter::ShortCutInsert(const InsertionTarget &target, QByteArrayView text)
{
    // Without an editor, nothing is asked and nothing is inserted.
    if (!target.editor)
        return;
    ShortCutSources sources(*this, target);
    ExpandedTemplate expanded = expandTemplate(text, sources);
    // The expansion's note reaches the environment only when a note callback is set.
    if (const auto &note = m_inserter.environment().note)
        note(expanded.note());
    m_inserter.InsTag(target, expanded.before, expanded.after);
}

void BoilerplateInserter::actInsertDate(const InsertionTarget &target)
{
    m_inserter.InsLetter(target, formatDate(m_standardDateFormat, m_clock()).toUtf8());
}

} // namespace quillon
