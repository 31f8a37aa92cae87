#include "settings_dialog/parser_colour_binding.h"

#include "settings_dialog/colour_swatch.h"
#include "settings_dialog/style_label.h"

#include <QAbstractButton>
#include <QPlainTextEdit>

namespace quillon {

namespace {

// ParserSettings::find hands out a pointer into list data that may be shared with other copies
// (the application's parser, the snapshot taken for Cancel); a non-const walk detaches first.
TokenColors *colorsOf(ParserSettings &parser, const QString &name)
{
    for (TokenClass &c : parser.classes) {
        if (c.name == name)
            return &c.colors;
    }
    return nullptr;
}

} // namespace

ParserColourBinding::ParserColourBinding(QWidget &root, const QString &prefix, ParserSettings &parser,
                                         QPlainTextEdit *reserve, QAbstractButton *hereDocument)
    : QObject(&root), m_root(root), m_prefix(prefix), m_parser(parser), m_reserve(reserve), m_here(hereDocument)
{
    for (const QString &name : tokenClassNames(parser.kind)) {
        auto *label = root.findChild<StyleLabel *>(QStringLiteral("lbl") + prefix + name);
        auto *fore = root.findChild<ColourSwatch *>(prefix + name + QStringLiteral("_c"));
        auto *back = root.findChild<ColourSwatch *>(prefix + name + QStringLiteral("_bc"));
        if (label) {
            connect(label, &StyleLabel::edited, this, [this, name, label] {
                if (TokenColors *c = colorsOf(m_parser, name))
                    c->style = label->fontStyle();
                emit changed();
            });
        }
        if (fore) {
            connect(fore, &ColourSwatch::edited, this, [this, name, fore] {
                if (TokenColors *c = colorsOf(m_parser, name))
                    c->color = fore->color();
                emit changed();
            });
        }
        if (back) {
            connect(back, &ColourSwatch::edited, this, [this, name, back] {
                if (TokenColors *c = colorsOf(m_parser, name))
                    c->bkColor = back->color();
                emit changed();
            });
        }
    }
    if (m_reserve) {
        connect(m_reserve, &QPlainTextEdit::textChanged, this, [this] {
            m_parser.reserveWords = m_reserve->toPlainText().split(u'\n', Qt::SkipEmptyParts);
            emit changed();
        });
    }
    if (m_here) {
        connect(m_here, &QAbstractButton::toggled, this, [this](bool on) {
            m_parser.htmlInHereDocument = on;
            emit changed();
        });
    }
}

void ParserColourBinding::show()
{
    const ParserSettings parser = m_parser; // the controls' signals write back while we fill them
    for (const TokenClass &c : parser.classes) {
        if (auto *label = m_root.findChild<StyleLabel *>(QStringLiteral("lbl") + m_prefix + c.name))
            label->setFontStyle(c.colors.style);
        if (auto *fore = m_root.findChild<ColourSwatch *>(m_prefix + c.name + QStringLiteral("_c")))
            fore->setColor(c.colors.color);
        if (auto *back = m_root.findChild<ColourSwatch *>(m_prefix + c.name + QStringLiteral("_bc")))
            back->setColor(c.colors.bkColor);
    }
    if (m_reserve)
        m_reserve->setPlainText(parser.reserveWords.join(u'\n'));
    if (m_here)
        m_here->setChecked(parser.htmlInHereDocument);
    m_parser = parser;
}

} // namespace quillon
