#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace quillon {

// The transient status message of panel 0. The first message after start-up stays 2 s,
// every later one 1 s (the blank timer shortens itself the first time it fires).
class StatusNotes : public QObject {
    Q_OBJECT
public:
    static constexpr int FirstInterval = 2000;
    static constexpr int LaterInterval = 1000;

    explicit StatusNotes(QObject *parent = nullptr);

    static StatusNotes &instance();

    // Shows text in panel 0 and (re)starts the blank timer.
    void FTPNews(const QString &text);
    // Shows text without starting the timer (the start-up time, long notes).
    void setText(const QString &text);
    // Starts the blank timer for whatever panel 0 shows.
    void startBlank();

    QString text() const { return m_text; }
    const QTimer &tmrblank() const { return m_tmrblank; }

public slots:
    // What the blank timer does when it fires; tests call it directly.
    void tmrblankTimer();

signals:
    void textChanged(const QString &text);

private:
    QString m_text;
    QTimer m_tmrblank;
};

} // namespace quillon
