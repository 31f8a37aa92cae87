/*
 * Expands an abbreviation, taken from the selection or from the text before the caret, into markup
 * and replaces it as one undo step. Without SSSCoding.pm in the data folder, the abbreviation is
 * parsed and rendered in-process using the grammar's case, empty-element and indent rules. With
 * the module, a generated Perl script writes the expansion to a temporary file. m_running and the
 * busy gate block a second run while the interpreter works, and the document is checked afterwards
 * because it may have been edited or closed meanwhile.
 */
#include "app/zen_coding_command.h"

#include "app/insertion_shell.h"
#include "app/main_form.h"
#include "assist/abbreviation_parser.h"
#include "assist/abbreviation_render.h"
#include "assist/abbreviation_take.h"
#include "assist/dtd_queries.h"
#include "assist/dtd_settings.h"
#include "assist/insertion.h"
#include "assist/zen_script.h"
#include "editor/editor.h"
#include "platform/busy_gate.h"
#include "platform/external_runner.h"
#include "platform/prompter.h"
#include "platform/status_notes.h"
#include "platform/temp_names.h"
#include "settings/data_file.h"
#include "settings/settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <variant>

namespace quillon {

namespace {

constexpr char kModuleFile[] = "SSSCoding.pm";
constexpr char kFailed[] = "エラーが発生しました。";
// Shown for a long error output, which is cut to this many characters.
constexpr qsizetype kErrorTextLimit = 2000;

// Removes the files it names when the command ends, whichever way it ends.
class TempFiles {
public:
    // Empty paths are skipped.
    ~TempFiles()
    {
        for (const QString &path : m_paths)
            if (!path.isEmpty())
                QFile::remove(path);
    }
    QString add(const QString &path)
    {
        m_paths << path;
        return path;
    }

private:
    QStringList m_paths;
};

void showFailure(Prompter &prompter, const QString &detail)
{
    QString text = QString::fromUtf8(kFailed);
    // The detail is trimmed, cut to kErrorTextLimit characters and set off from the fixed caption
    // by a blank line; an empty detail leaves the caption alone.
    const QString shown = detail.trimmed().left(kErrorTextLimit);
    if (!shown.isEmpty())
        text += QStringLiteral("\r\n\r\n") + shown;
    prompter.ask(PromptKind::Error, text, Answer::Ok);
}

QString failureDetail(const RunResult &result)
{
    // Standard error comes first, and the reason for the failure follows on its own line; with no
    // error output, the reason stands alone.
    QString detail = QString::fromUtf8(decodeDataBytes(result.standardError));
    QString why;
    switch (result.outcome) {
    case RunResult::Outcome::TimedOut:
        why = QStringLiteral("時間内に終わりませんでした。");
        break;
    case RunResult::Outcome::Crashed:
        why = QStringLiteral("異常終了しました。");
        break;
    case RunResult::Outcome::FailedToStart:
        why = QStringLiteral("起動できませんでした: ") + result.errorString;
        break;
    case RunResult::Outcome::Stopped:
        why = QStringLiteral("中止されました。");
        break;
    case RunResult::Outcome::Finished:
        // A clean exit with code 0 is reported as an empty result.
        if (result.exitCode != 0)
            why = QStringLiteral("終了コード %1").arg(result.exitCode);
        else
            why = QStringLiteral("結果が空でした。");
        break;
    case RunResult::Outcome::NotRun:
        break;
    }
    if (!why.isEmpty())
        detail = detail.trimmed().isEmpty() ? why : detail.trimmed() + QStringLiteral("\r\n") + why;
    return detail;
}

QByteArray lineIndentAt(const QByteArray &text, qsizetype position)
{
    // Returns the spaces and tabs that begin the line holding position, wherever position falls in
    // that line. For the text "ab\n  x" and position 5, the backward scan stops after the newline
    // at 3, and the forward scan takes the two spaces.
    qsizetype start = position;
    while (start > 0 && text[start - 1] != '\n' && text[start - 1] != '\r')
        --start;
    qsizetype end = start;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
        ++end;
    return text.mid(start, end - start);
}

} // namespace

ZenCodingCommand::ZenCodingCommand(TMainForm &form, InsertionShell &insertion)
    : ZenCodingCommand(form, insertion, Options{})
{
}

ZenCodingCommand::ZenCodingCommand(TMainForm &form, InsertionShell &insertion, Options options)
    : QObject(&form), m_form(form), m_insertion(insertion), m_options(options), m_runner(new ExternalRunner(&form))
{
    QAction *action = form.actions().add(QStringLiteral("actZenCoding"), QStringLiteral("Zen Coding 変換(&Z)"), 2);
    connect(action, &QAction::triggered, this, &ZenCodingCommand::actZenCoding);
    if (QMenu *tag = form.menu(QStringLiteral("mnuHTMLTag")))
        tag->addAction(action);
}

void ZenCodingCommand::actZenCoding()
{
    const InsertionTarget target = m_insertion.target();
    // m_running stays set while the external run lets other events through, so a second trigger
    // during that time does nothing.
    if (!target.editor || m_running)
        return;
    const ShellContext &context = m_form.context();
    Prompter &prompter = context.prompter ? *context.prompter : Prompter::current();
    const Settings &settings = *context.settings;
    const QString dataFolder = context.paths.dataFolder();
    // Whether the module exists picks the path, and using it requires the configured Perl
    // executable to exist.
    const bool useModule = QFileInfo(dataFolder + QString::fromLatin1(kModuleFile)).isFile();
    const QString perl = settings.txtActivePerl;
    if (useModule && (perl.isEmpty() || !QFileInfo(perl).isFile())) {
        prompter.ask(PromptKind::Error,
                     QStringLiteral("Zen Coding を動作させるには、Active Perl がインストールされている必要があります。"),
                     Answer::Ok);
        return;
    }

    Editor &editor = *target.editor;
    const QByteArray text = editor.text();
    const qsizetype selectionStart = editor.selectionStart();
    const qsizetype selectionLength = editor.selectionLength();
    const AssistEnvironment &env = m_insertion.inserter().environment();
    InsertionChecks checks(env, text, selectionStart, selectionLength, target.mode);
    // A true result from IsInTag2 ends the command without changes.
    if (checks.IsInTag2(QStringLiteral("タグ内にカーソルがあります。")))
        return;

    TextRange range{selectionStart, selectionLength};
    // Without a selection, the abbreviation is taken back from the caret, by the module's rules or
    // in the bracketed form the built-in parser expects; when nothing is found, the command ends.
    if (selectionLength == 0) {
        const qsizetype caret = editor.caretPosition();
        range = useModule ? takeAbbreviation(text, caret) : takeBracketedAbbreviation(text, caret);
    }
    if (range.length == 0)
        return;
    const QByteArray abbreviation = text.mid(range.start, range.length);

    QByteArray expansion;
    qsizetype caretInExpansion = -1;
    if (!useModule) {
        const auto parsed = abbreviation::parse(std::string_view(abbreviation.constData(), std::size_t(abbreviation.size())));
        if (const auto *error = std::get_if<ParseError>(&parsed)) {
            // The parse error's byte position becomes a 1-based column counted in decoded
            // characters, so an error at byte 0 shows as column 1.
            const qsizetype column = QString::fromUtf8(abbreviation.left(error->position)).size() + 1;
            showFailure(prompter, error->message + QStringLiteral("（%1 文字目）\r\n").arg(column)
                                      + QString::fromUtf8(abbreviation));
            return;
        }
        const ActiveGrammar &grammar = *env.grammar;
        abbreviation::RenderStyle style;
        style.format = true;
        // XHTML forces lowercase names whatever the case settings say.
        const bool elementLower = settings.chkELMLC || grammar.xhtmlSyntax;
        const bool attributeLower = settings.chkAttrLC || grammar.xhtmlSyntax;
        style.elementCase = elementLower ? abbreviation::NameCase::Lower : abbreviation::NameCase::Upper;
        style.attributeCase = attributeLower ? abbreviation::NameCase::Lower : abbreviation::NameCase::Upper;
        style.xhtml = grammar.xhtmlSyntax;
        style.indent = indentStep(env.dtd->indentWidth()).toStdString();
        style.baseIndent = lineIndentAt(text, range.start).toStdString();
        // The grammar's own empty-element list is used when it has one. Otherwise the name is
        // lowercased and matched as a whole <name> against a fixed list, so <b> is not taken for
        // <br>.
        style.isEmptyElement = [&grammar](std::string_view name) {
            const std::string tag = "<" + std::string(name);
            if (!grammar.emptyElements.empty())
                return IsEmptytag(grammar, tag);
            static const std::string known = "<br><img><hr><bgsound><base><link><wbr><meta><area><input><isindex>";
            std::string key = tag + ">";
            for (char &c : key)
                c = char(std::tolower(static_cast<unsigned char>(c)));
            return known.find(key) != std::string::npos;
        };
        const abbreviation::Rendered out = abbreviation::render(std::get<abbreviation::Tree>(parsed), style);
        expansion = QByteArray::fromStdString(out.text);
        caretInExpansion = qsizetype(out.caret);
    } else {
        const QPointer<Editor> alive(&editor);
        // Everything up to the end of the abbreviation is kept, so that after the run the code can
        // check that this part is unchanged.
        const QByteArray before = text.left(range.start + range.length);
        m_running = true;
        const auto hold = BusyGate::instance().hold();
        TempFiles temporary;
        const QString script = temporary.add(createRuntimeTempFile(QStringLiteral("zen-"), QStringLiteral(".pl")));
        const QString output = temporary.add(createRuntimeTempFile(QStringLiteral("zen-"), QStringLiteral(".txt")));
        QFile scriptFile(script);
        if (script.isEmpty() || output.isEmpty() || !scriptFile.open(QIODevice::WriteOnly)
            || scriptFile.write(zenScriptText(QFile::encodeName(output), abbreviation)) < 0 || !scriptFile.flush()) {
            // Once set, m_running is cleared on every way out, and TempFiles removes both
            // temporary files however the command returns.
            m_running = false;
            showFailure(prompter, scriptFile.errorString());
            return;
        }
        scriptFile.close();

        // The data folder serves both as the include path, so the script can load the module, and
        // as the working folder.
        RunRequest request(perl, {QStringLiteral("-I"), QDir::cleanPath(dataFolder), script});
        request.workingFolder = dataFolder;
        request.timeoutMs = m_options.timeoutMs;
        const RunResult result = m_runner->run(request);
        m_running = false;
        QFile outputFile(output);
        const QByteArray produced = outputFile.open(QIODevice::ReadOnly) ? outputFile.readAll() : QByteArray();
        if (!result.succeeded() || produced.isEmpty()) {
            showFailure(prompter, failureDetail(result));
            return;
        }
        // The user could go on working while the interpreter ran.
        if (!alive) {
            if (context.notes)
                context.notes->FTPNews(QStringLiteral("文書が閉じられたため、Zen Coding の結果を破棄しました。"));
            return;
        }
        // The document must still be at least as long and start with the same text; edits after
        // the abbreviation do not discard the result.
        if (alive->length() < before.size() || alive->textRange(0, before.size()) != before) {
            if (context.notes)
                context.notes->FTPNews(QStringLiteral("変換中に文書が変更されたため、Zen Coding の結果を破棄しました。"));
            return;
        }
        // The output is decoded and its line ends are made CRLF before it is inserted.
        expansion = withCrLfLineEnds(decodeDataBytes(produced));
    }

    UndoGroup group(editor);
    // The caret goes to the renderer's caret mark, or to the end of the expansion for the module's
    // output.
    const qsizetype caret = range.start + (caretInExpansion >= 0 ? caretInExpansion : expansion.size());
    editor.replaceRange(range.start, range.length, expansion, caret);
}

} // namespace quillon
