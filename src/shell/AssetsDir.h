#pragma once

#include <QString>

namespace ember {

// The folder the app reads its layouts, art, sounds and catalogue from, the
// first of these that holds layouts/board.json:
//  1. the environment variable EMBER_ASSETS_DIR, when it is set;
//  2. <program folder>/../share/emberlord/assets, where `cmake --install`
//     puts them beside bin/emberlord;
//  3. the source tree's assets/ the build was made from (EMBER_ASSETS_DIR at
//     compile time), returned even when it holds nothing, so that the app's
//     start-up names the missing file.
// Needs a QCoreApplication for the program's folder.
QString findAssetsDir();

// The same choice from given places: the environment variable's value (empty
// when unset), the folder the program lies in and the compile-time folder.
// A chosen folder is returned absolute and clean.
QString findAssetsDir(const QString& fromEnvironment, const QString& programDir,
                      const QString& builtIn);

// Where the installed assets lie, seen from the program's folder.
inline constexpr const char* kInstalledAssetsFromProgram = "../share/emberlord/assets";

} // namespace ember
