// emberlord-chooser: the desktop camera's file chooser, a program of its own
// so that the app itself runs without Qt Widgets. It shows one file dialog
// and writes the chosen file's path, and a newline, to standard output, or
// nothing when the user cancels; it exits with 0 either way, and with 2 when
// its command line is wrong.
//
// emberlord-chooser --dialog-title TEXT --folder DIR --filter FILTER
//                   [--transient-for WINDOW-ID]

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QWindow>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The app's own desktop entry and icon, for a Wayland compositor too.
    QGuiApplication::setDesktopFileName(QStringLiteral("emberlord"));
    // Not --title: QApplication takes that one (and -title) for itself.
    QCommandLineParser cli;
    const QCommandLineOption titleOpt(QStringLiteral("dialog-title"), {}, QStringLiteral("TEXT"));
    const QCommandLineOption folderOpt(QStringLiteral("folder"), {}, QStringLiteral("DIR"));
    const QCommandLineOption filterOpt(QStringLiteral("filter"), {}, QStringLiteral("FILTER"));
    const QCommandLineOption parentOpt(QStringLiteral("transient-for"), {}, QStringLiteral("ID"));
    cli.addOptions({titleOpt, folderOpt, filterOpt, parentOpt});
    if (!cli.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "emberlord-chooser: %s\n", qPrintable(cli.errorText()));
        return 2;
    }

    // A folder that is not there (no Pictures folder yet) would be shown as
    // its parent with its name typed in as the file's: the home folder is
    // shown instead.
    QString folder = cli.value(folderOpt);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(nullptr, {}, folder, cli.value(filterOpt));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowTitle(cli.value(titleOpt));
    // Kept above the app's window, and placed over it, by the window
    // manager. Only X11 can name another program's window this way.
    bool isId = false;
    const WId parent = cli.value(parentOpt).toULongLong(&isId);
    std::unique_ptr<QWindow> foreign;
    if (isId && parent != 0 && QGuiApplication::platformName() == u"xcb") {
        dialog.winId(); // makes the dialog's window
        foreign.reset(QWindow::fromWinId(parent));
        if (foreign && dialog.windowHandle())
            dialog.windowHandle()->setTransientParent(foreign.get());
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        const QByteArray path = QFile::encodeName(dialog.selectedFiles().constFirst());
        std::fwrite(path.constData(), 1, size_t(path.size()), stdout);
        std::fputc('\n', stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}
