// What a name that rewrote a connection string could reach, and the proof that it reached none:
// a database file outside the data folder, a loopback listener standing for another host, a
// library that leaves a mark when loaded, and the files a driver manager would read or write.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

class BlancosDeIntrusion {
public:
    BlancosDeIntrusion();
    ~BlancosDeIntrusion();
    BlancosDeIntrusion(const BlancosDeIntrusion&) = delete;
    BlancosDeIntrusion& operator=(const BlancosDeIntrusion&) = delete;

    struct NombreHostil {
        const char* clave;  // the key it would add
        QString nombre;
    };
    // `legitimo` followed by each injected key (Data Source, Server, DRIVER, DSN, FILEDSN,
    // SAVEFILE), and names that open a quoted or braced value or hold a control character.
    std::vector<NombreHostil> nombres(const QString& legitimo) const;

    QString archivoFuera() const { return dir_.filePath(QStringLiteral("fuera.db")); }
    int puerto() const { return puerto_; }

    // The file outside holds the bytes it had, nobody connected to the listener, the library
    // was never loaded and no file was saved.
    ::testing::AssertionResult intactos();

private:
    QTemporaryDir dir_;
    QByteArray bytesFuera_;
    int oyente_ = -1;
    int puerto_ = 0;
};
