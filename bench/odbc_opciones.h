// The ODBC benchmarks' data source: a copy of the private server's odbc.ini whose psqlODBC options
// (VELMORA_PG_OPCIONES, "Clave=valor;..."; by default a cursor fetched 1,000 rows at a time) apply
// alike to ado and to the raw loops they are measured against.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace banco {

inline const char* const OpcionesPorDefecto = "UseDeclareFetch=1;Fetch=1000";

// Writes the copy and points ODBCINI at it; returns the options in force.
inline QString FijarOpcionesOdbc() {
    const QString opciones = qEnvironmentVariableIsSet("VELMORA_PG_OPCIONES") ? qEnvironmentVariable("VELMORA_PG_OPCIONES")
                                                                               : QString::fromLatin1(OpcionesPorDefecto);
    QFile original(qEnvironmentVariable("ODBCINI"));
    if (!original.open(QIODevice::ReadOnly)) return QString();
    QByteArray ini = original.readAll();
    if (!ini.endsWith('\n')) ini += '\n';
    for (const QString& opcion : opciones.split(QLatin1Char(';'), Qt::SkipEmptyParts)) ini += opcion.trimmed().toUtf8() + '\n';
    const QString copia = QDir::temp().filePath(QStringLiteral("velmora-bench-odbc-%1.ini").arg(QCoreApplication::applicationPid()));
    QFile destino(copia);
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate) || destino.write(ini) != ini.size()) return QString();
    destino.close();
    qputenv("ODBCINI", QFile::encodeName(copia));
    return opciones;
}

}  // namespace banco
