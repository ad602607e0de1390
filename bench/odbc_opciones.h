// The ODBC benchmarks' data source: a copy of the private server's odbc.ini with the psqlODBC
// options of VELMORA_PG_OPCIONES ("Clave=valor;..."; none by default: the driver's own defaults,
// which read 100,000 rows faster here than a cursor fetched 1,000 rows at a time), so that they
// apply alike to ado and to the raw loops it is measured against; and the raw loops' connection.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

namespace banco {

inline QString OpcionesOdbc() { return qEnvironmentVariable("VELMORA_PG_OPCIONES"); }

// Writes the copy and points ODBCINI at it; returns the copy's path (empty when it could not be
// made: the data source is then used as it is).
inline QString FijarOpcionesOdbc() {
    QFile original(qEnvironmentVariable("ODBCINI"));
    if (!original.open(QIODevice::ReadOnly)) return QString();
    QByteArray ini = original.readAll();
    if (!ini.endsWith('\n')) ini += '\n';
    for (const QString& opcion : OpcionesOdbc().split(QLatin1Char(';'), Qt::SkipEmptyParts)) ini += opcion.trimmed().toUtf8() + '\n';
    const QString copia = QDir::temp().filePath(QStringLiteral("velmora-bench-odbc-%1.ini").arg(QCoreApplication::applicationPid()));
    QFile destino(copia);
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate) || destino.write(ini) != ini.size()) return QString();
    destino.close();
    qputenv("ODBCINI", QFile::encodeName(copia));
    return copia;
}

// A connection straight through the driver manager, for the raw loops, closed when it goes.
class ConexionCruda {
public:
    explicit ConexionCruda(const QString& cadena) {
        SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &entorno_);
        SQLSetEnvAttr(entorno_, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
        SQLAllocHandle(SQL_HANDLE_DBC, entorno_, &dbc);
        const QByteArray texto = cadena.toUtf8();
        SQLDriverConnect(dbc, nullptr, (SQLCHAR*)texto.constData(), SQL_NTS, nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    }
    ~ConexionCruda() {
        SQLDisconnect(dbc);
        SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, entorno_);
    }
    ConexionCruda(const ConexionCruda&) = delete;
    ConexionCruda& operator=(const ConexionCruda&) = delete;

    SQLHDBC dbc = SQL_NULL_HDBC;

private:
    SQLHENV entorno_ = SQL_NULL_HENV;
};

}  // namespace banco
