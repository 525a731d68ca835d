#pragma once

// Whole files written and read in one go, for the tests of the files the
// desktop program keeps in its data folder.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ember::test {

inline void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

inline QByteArray readFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace ember::test
