/*
 * Picks the assets folder by testing candidates in order for the board layout, with the built-in
 * folder as the unchecked last resort.
 */
#include "shell/AssetsDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ember {
namespace {

bool holdsBoard(const QString& dir) {
    return !dir.isEmpty() && QFileInfo(dir + QStringLiteral("/layouts/board.json")).isFile();
}

QString absolute(const QString& dir) {
    return QDir::cleanPath(QDir(dir).absolutePath());
}

} // namespace

QString findAssetsDir(const QString& fromEnvironment, const QString& programDir,
                      const QString& builtIn) {
    if (holdsBoard(fromEnvironment))
        return absolute(fromEnvironment);
    // An empty folder would turn the relative path into one from the file system's root. From
    // /usr/bin the candidate is /usr/bin/../share/emberlord/assets, which absolute() cleans to
    // /usr/share/emberlord/assets.
    if (!programDir.isEmpty()) {
        const QString installed = programDir + u'/' + QLatin1String(kInstalledAssetsFromProgram);
        if (holdsBoard(installed))
            return absolute(installed);
    }
    return builtIn;
}

QString findAssetsDir() {
    return findAssetsDir(qEnvironmentVariable("EMBER_ASSETS_DIR"),
                         QCoreApplication::applicationDirPath(), QStringLiteral(EMBER_ASSETS_DIR));
}

} // namespace ember
