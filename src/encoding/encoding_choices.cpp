#include "encoding/encoding_choices.h"

namespace quillon {

namespace {

struct EncodingEntry {
    SaveEncodingChoice choice;
    const char *name;
    const char *caption;
};

struct LineEndEntry {
    SaveLineEndChoice choice;
    const char *name;
    const char *caption;
};

const EncodingEntry encodingEntries[] = {
    {SaveEncodingChoice::Default, "actCS_Default", "ﾌｧｲﾙ保存時の文字ｺｰﾄﾞを特に指定しない(&D)"},
    {SaveEncodingChoice::FileOpen, "actCS_FileOpen", "ﾌｧｲﾙｵｰﾌﾟﾝ時の文字ｺｰﾄﾞで保存(&O)"},
    {SaveEncodingChoice::Jis, "actCS_JIS", "JISで保存する(&J)"},
    {SaveEncodingChoice::Sjis, "actCS_SJIS", "S-JISで保存する(&S)"},
    {SaveEncodingChoice::Euc, "actCS_EUC", "EUCで保存する(&E)"},
    {SaveEncodingChoice::UniLE, "actCS_UniLE", "Unicode16-LEで保存する(&L)"},
    {SaveEncodingChoice::UniBE, "actCS_UniBE", "Unicode16-BEで保存する(&B)"},
    {SaveEncodingChoice::Utf8, "actCS_UTF8", "UTF-8(BOM付き)で保存する(&C) （特殊）"},
    {SaveEncodingChoice::Utf8N, "actCS_UTF8N", "UTF-8で保存する(&8)"},
};

const LineEndEntry lineEndEntries[] = {
    {SaveLineEndChoice::AutoReturnCode, "actAutoReturnCode", "ﾌｧｲﾙｵｰﾌﾟﾝ時の改行ｺｰﾄﾞで保存(&R)"},
    {SaveLineEndChoice::CrLf, "actCRLF", "改行ｺｰﾄﾞCR-LFで保存(Windows)(&W)"},
    {SaveLineEndChoice::Cr, "actCR", "改行ｺｰﾄﾞCRで保存(Macintosh)(&M)"},
    {SaveLineEndChoice::Lf, "actLF", "改行ｺｰﾄﾞLFで保存(Unix/Linux)(&U)"},
};

const EncodingEntry &entry(SaveEncodingChoice choice)
{
    return encodingEntries[int(choice)];
}

const LineEndEntry &entry(SaveLineEndChoice choice)
{
    return lineEndEntries[int(choice)];
}

} // namespace

EncodingChoices::EncodingChoices(QObject *parent) : QObject(parent) {}

QString EncodingChoices::actionName(SaveEncodingChoice choice)
{
    return QString::fromLatin1(entry(choice).name);
}

QString EncodingChoices::caption(SaveEncodingChoice choice)
{
    return QString::fromUtf8(entry(choice).caption);
}

QString EncodingChoices::actionName(SaveLineEndChoice choice)
{
    return QString::fromLatin1(entry(choice).name);
}

QString EncodingChoices::caption(SaveLineEndChoice choice)
{
    return QString::fromUtf8(entry(choice).caption);
}

QString EncodingChoices::autoRecognizeActionName()
{
    return QStringLiteral("actAutoRecognize");
}

QString EncodingChoices::autoRecognizeCaption()
{
    return QStringLiteral("ﾌｧｲﾙ読み込み時に文字・改行ｺｰﾄﾞの自動認識を行う(&A)");
}

const QList<SaveEncodingChoice> &EncodingChoices::allSaveEncodings()
{
    static const QList<SaveEncodingChoice> all = [] {
        QList<SaveEncodingChoice> list;
        for (const auto &e : encodingEntries)
            list << e.choice;
        return list;
    }();
    return all;
}

const QList<SaveLineEndChoice> &EncodingChoices::allSaveLineEnds()
{
    static const QList<SaveLineEndChoice> all = [] {
        QList<SaveLineEndChoice> list;
        for (const auto &e : lineEndEntries)
            list << e.choice;
        return list;
    }();
    return all;
}

void EncodingChoices::setAutoRecognize(bool on)
{
    EncodingChoiceState s = m_state;
    s.autoRecognize = on;
    restore(s);
}

void EncodingChoices::setSaveEncoding(SaveEncodingChoice choice)
{
    EncodingChoiceState s = m_state;
    s.saveEncoding = choice;
    restore(s);
}

void EncodingChoices::setSaveLineEnd(SaveLineEndChoice choice)
{
    EncodingChoiceState s = m_state;
    s.saveLineEnd = choice;
    restore(s);
}

void EncodingChoices::restore(const EncodingChoiceState &state)
{
    if (state == m_state)
        return;
    m_state = state;
    emit changed();
}

QList<std::pair<QString, bool>> EncodingChoices::checkedStates() const
{
    QList<std::pair<QString, bool>> states;
    states.append({autoRecognizeActionName(), m_state.autoRecognize});
    for (const auto &e : encodingEntries)
        states.append({QString::fromLatin1(e.name), m_state.saveEncoding == e.choice});
    for (const auto &e : lineEndEntries)
        states.append({QString::fromLatin1(e.name), m_state.saveLineEnd == e.choice});
    return states;
}

bool EncodingChoices::setChecked(const QString &actionName, bool checked)
{
    if (actionName == autoRecognizeActionName()) {
        setAutoRecognize(checked);
        return true;
    }
    for (const auto &e : encodingEntries) {
        if (actionName == QLatin1String(e.name)) {
            if (checked)
                setSaveEncoding(e.choice);
            return true;
        }
    }
    for (const auto &e : lineEndEntries) {
        if (actionName == QLatin1String(e.name)) {
            if (checked)
                setSaveLineEnd(e.choice);
            return true;
        }
    }
    return false;
}

} // namespace quillon
