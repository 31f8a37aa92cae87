// Starts the browser engine as the editor does and loads one page: prints "loaded" and exits 0
// when the page process ran, exits 2 when nothing came back in time.
#include "app/browser_engine_setup.h"

#include <QApplication>
#include <QTimer>
#include <QWebEngineView>

#include <cstdio>

int main(int argc, char **argv)
{
    quillon::PrepareBrowserEngine();
    QApplication app(argc, argv);
    QWebEngineView view;
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [](bool ok) {
        std::puts(ok ? "loaded" : "failed");
        std::fflush(stdout);
        QCoreApplication::exit(ok ? 0 : 1);
    });
    QTimer::singleShot(60000, &app, [] { QCoreApplication::exit(2); });
    view.setHtml(QStringLiteral("<p>x</p>"));
    view.show();
    return app.exec();
}
