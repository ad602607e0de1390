// What the tool suites share: velmora-db run as a process, and one value read from a connection.
// VELMORA_DB_PROGRAMA is the built program's path, given by each suite's target.
#pragma once

#include "ado/Connection.h"
#include "ado/Recordset.h"

#include <QByteArray>
#include <QProcess>
#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>

struct Resultado {
    int codigo = -1;  // -1 when the program did not end by itself
    QByteArray salida;
    QByteArray errores;
};

inline Resultado Ejecutar(const QStringList& argumentos, int esperaMs = 60000) {
    QProcess proceso;
    proceso.start(QStringLiteral(VELMORA_DB_PROGRAMA), argumentos);
    EXPECT_TRUE(proceso.waitForFinished(esperaMs));
    return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1, proceso.readAllStandardOutput(),
            proceso.readAllStandardError()};
}

inline QVariant Escalar(ado::Connection& cn, const QString& sql) {
    ado::Recordset rs = cn.Execute(sql);
    return rs.Fields(0).Value();
}
