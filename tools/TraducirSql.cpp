// velmora-db traducir: the emulation's statements for SQLite and PostgreSQL, the prepared statement for Oracle.
#include "tools/TraducirSql.h"

#include "ado/Motor.h"

#include "db/DB_Dll.h"
#include "platform/ErrorEjecucion.h"
#include "db/Sinonimos.h"
#include "ado/tsql.h"

#include <QStringList>

namespace velmoradb {

namespace {

QString TextoEmulado(const QString& sql, const ado::DatosMotor& datos) {
    if (ado::tsql::LiteralSinCerrar(sql)) plataforma::Lanzar(plataforma::errores::ArgumentoNoValido, QStringLiteral("una comilla quedó abierta"));
    QStringList sentencias;
    for (const ado::tsql::Sentencia& s : ado::tsql::TraducirLote(sql, datos)) {
        switch (s.clase) {
        case ado::tsql::ClaseSentencia::Comun: sentencias << QString::fromUtf8(s.sql); break;
        // Only the outermost BEGIN and COMMIT reach the engine; nested ones are counted.
        case ado::tsql::ClaseSentencia::Iniciar:
            sentencias << datos.inicioTransaccion;
            break;
        case ado::tsql::ClaseSentencia::Confirmar: sentencias << QStringLiteral("COMMIT"); break;
        case ado::tsql::ClaseSentencia::Deshacer: sentencias << QStringLiteral("ROLLBACK"); break;
        }
    }
    return sentencias.join(QStringLiteral(";\n"));
}

QString TextoOracle(const QString& sql, bool usuarioComun) {
    // The statement as Ta_Quendal prepares it on an Oracle connection: synonyms first (the
    // program's name decides a few of them), then the dialect, which only acts when the
    // connection string names the Oracle provider.
    const basedatos::ContextoSinonimos contexto{!usuarioComun, false, QStringLiteral("Ta_Quendal")};
    DB_Dll oracle;
    oracle.gConnString = QStringLiteral("Provider=OraOLEDB.Oracle.1;Data Source=VELMORA;User Id=VELMORA;Password=VELMORA;");
    return oracle.ORACLE_Dicc(basedatos::ReescribirSinonimos(sql, contexto));
}

}  // namespace

QString TraducirSql(const QString& sql, MotorDestino motor, bool usuarioComun) {
    switch (motor) {
    case MotorDestino::Sqlite: return TextoEmulado(sql, ado::DatosDeDialecto(ado::Dialecto::Sqlite));
    case MotorDestino::PostgreSql: return TextoEmulado(sql, ado::DatosDeDialecto(ado::Dialecto::PostgreSql));
    case MotorDestino::Oracle: break;
    }
    return TextoOracle(sql, usuarioComun);
}

}  // namespace velmoradb
