#pragma once

// Binds a page's colouring controls to one parser: for class N the label "lbl" + prefix + N and
// the swatches prefix + N + "_c" and prefix + N + "_bc", plus the reserved-word memo and the
// here-document check box. Edits change the parser at once.
#include "settings/parser_files.h"

#include <QObject>

class QAbstractButton;
class QPlainTextEdit;
class QWidget;

namespace quillon {

class ParserColourBinding : public QObject {
    Q_OBJECT
public:
    ParserColourBinding(QWidget &root, const QString &prefix, ParserSettings &parser, QPlainTextEdit *reserve,
                        QAbstractButton *hereDocument);
    // The parser's values into the controls.
    void show();

signals:
    void changed();

private:
    QWidget &m_root;
    QString m_prefix;
    ParserSettings &m_parser;
    QPlainTextEdit *m_reserve;
    QAbstractButton *m_here;
};

} // namespace quillon
