// quillon-update: brings an older Quillon installation up to date. No command line.
#include "update/update_window.h"
#include "update/update_texts.h"

#include "quillon_version_marker.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // The updater carries a marker of its own product name, so that it is never taken for the editor.
    quillon::version_marker::keepUpdaterMarker();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillon-update"));
    QApplication::setApplicationDisplayName(quillon::update_texts::applicationTitle());
    QApplication::setApplicationVersion(QString::fromLatin1(quillon::version_marker::fileVersion));

    // Closing the window (Cancel, Escape, or after the report) ends the program.
    quillon::Tmf mf(QCoreApplication::applicationDirPath());
    mf.exec();
    return 0;
}
