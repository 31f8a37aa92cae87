#pragma once

#include <QFileDevice>
#include <QString>

namespace quillon {

// Japanese texts for the file errors users meet, so a message never ends in the system's English reason.

// The reason for a failed file operation: from errno when it is known, else from the Qt error kind.
// Empty when there is no Japanese text for it.
QString fileErrorReason(QFileDevice::FileError kind, int error);

// errno recovered from a system error text (QFile reports strerror's text); 0 when it is none of ours.
int errnoFromSystemText(const QString &systemText);

// message + "（reason）" when a reason is known; otherwise message, and the system's own text on a
// detail line. An empty system text adds nothing.
QString withFileErrorReason(const QString &message, QFileDevice::FileError kind, const QString &systemText);

// The same for a failed QFile / QSaveFile: its error kind and text.
QString withFileErrorReason(const QString &message, const QFileDevice &file);

} // namespace quillon
