// velmora-db crear on a PostgreSQL server: database, schema and convention log-in role.
#include "tools/CrearBaseServidor.h"

#include "ado/Connection.h"
#include "db/DB_Dll.h"
#include "platform/ErrorEjecucion.h"
#include "ado/Recordset.h"
#include "platform/Texto.h"
#include "ado/motor_odbc.h"

namespace velmoradb {

namespace {

// Folder under :/sql/ holding the PostgreSQL scripts.
const QString Postgresql = QStringLiteral("postgresql");

}  // namespace

// No user or password is given, so the data source's own log-in is used. For example, (" PG",
// "emp") gives "DSN=PG;DATABASE=emp;".
QString CadenaOrigen(const QString& origen, const QString& base) {
    return QStringLiteral("DSN=%1;DATABASE=%2;").arg(origen.trimmed(), base);
}

// Makes a quoted identifier with inner quotes doubled: a"b becomes "a""b".
QString Citado(const QString& nombre) { return QLatin1Char('"') + QString(nombre).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); }

// Returns the first column of the first row. It is a null QVariant when no recordset is open or
// there are no rows, which toString turns into empty and toInt into 0.
QVariant Escalar(ado::Connection& cn, const QString& sql) {
    ado::Recordset rs = cn.Execute(sql);
    return rs.State() == ado::adStateOpen && !rs.Eof() ? rs.Fields(0).Value() : QVariant();
}

// The name is trimmed, passed as a literal and compared in lower case. The catalog's own spelling
// comes back, so " Empresa" finds "empresa".
QString NombreEnServidor(ado::Connection& cn, const char* tabla, const char* columna, const QString& nombre) {
    return Escalar(cn, QStringLiteral("SELECT %1 FROM %2 WHERE lower(%1) = lower(%3)")
                           .arg(QLatin1String(columna), QLatin1String(tabla), DB_Dll::SQLValue(nombre.trimmed())))
        .toString();
}

// A database found under any case keeps its spelling; a missing one is created in lower case. The
// rollback undoes the scripts, role and grants, but not a database created here.
bool PrepararBase(ado::Connection& mantenimiento, const QString& origen, const QString& base, const QStringList& lotes, const QString& duenoRol) {
    QString nombre = NombreEnServidor(mantenimiento, "pg_database", "datname", base);
    if (nombre.isEmpty()) {
        nombre = base.trimmed().toLower();
        // Outside any transaction: PostgreSQL creates databases only so.
        mantenimiento.Execute(QStringLiteral("CREATE DATABASE ") + Citado(nombre));
        Informar(QStringLiteral("Base %1 creada en el servidor %2.").arg(nombre, origen));
    }
    ado::Connection cn;
    cn.Open(CadenaOrigen(origen, nombre));
    // Any table in schema public means the database is already in use, so it is left untouched.
    if (Escalar(cn, QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = 'public'")).toInt() > 0) return false;
    cn.BeginTrans();
    try {
        for (const QString& lote : lotes) cn.Execute(lote);
        // For example, " Empresa" gives role "empresa" with password 'EMPRESA'. An existing role
        // keeps its password.
        const QString deRol = duenoRol.isEmpty() ? base : duenoRol;
        QString rol = NombreEnServidor(cn, "pg_roles", "rolname", deRol);
        if (rol.isEmpty()) {
            rol = deRol.trimmed().toLower();
            cn.Execute(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD %2").arg(Citado(rol), DB_Dll::SQLValue(deRol.trimmed().toUpper())));
        }
        // The grants run after the scripts, so "ALL TABLES/SEQUENCES" covers the objects those
        // scripts just made.
        for (const QString& permiso : {QStringLiteral("CONNECT ON DATABASE %1").arg(Citado(nombre)), QStringLiteral("USAGE ON SCHEMA public"),
                                       QStringLiteral("SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public"),
                                       QStringLiteral("USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public")})
            cn.Execute(QStringLiteral("GRANT ") + permiso + QStringLiteral(" TO ") + Citado(rol));
        cn.CommitTrans();
    } catch (...) {
        cn.RollbackTrans();
        throw;
    }
    return true;
}

// texto.sql runs first for both kinds of database.
QStringList EsquemaServidor(const QString& base) {
    const QString texto = LeerScript(Postgresql, QStringLiteral("texto.sql"));
    if (plataforma::IgualesSinMayusculas(base, QLatin1String(BaseEstadisticas))) return {texto, LeerScript(Postgresql, QStringLiteral("estadisticas.sql"))};
    return {texto, LeerScript(Postgresql, QStringLiteral("esquema.sql")), LeerScript(Postgresql, QStringLiteral("indices.sql"))};
}

// Returns false without doing anything when `base` is itself the statistics database.
bool PrepararEstadisticas(ado::Connection& mantenimiento, const QString& origen, const QString& base) {
    return !plataforma::IgualesSinMayusculas(base, QLatin1String(BaseEstadisticas)) &&
           PrepararBase(mantenimiento, origen, QLatin1String(BaseEstadisticas), EsquemaServidor(QLatin1String(BaseEstadisticas)));
}

// The DSN name is matched in upper case against the defined sources. The check then reads
// version() from the "postgres" database.
int AbrirMantenimiento(ado::Connection& mantenimiento, const QString& origen) {
    if (!ado::OrigenesOdbc().contains(origen.trimmed().toUpper())) {
        Fallar(QStringLiteral("El servidor \"%1\" no es (localdb) ni un origen de datos ODBC definido (odbc.ini).").arg(origen));
        return 2;
    }
    mantenimiento.Open(CadenaOrigen(origen, QStringLiteral("postgres")));
    if (!Escalar(mantenimiento, QStringLiteral("SELECT version()")).toString().contains(QLatin1String("PostgreSQL"))) {
        Fallar(QStringLiteral("El servidor \"%1\" no es PostgreSQL: solo se crean bases en (localdb) y en PostgreSQL.").arg(origen));
        return 2;
    }
    return 0;
}

int CrearBaseServidor(const OpcionesCrear& opciones) {
    if (opciones.reemplazar) {
        Fallar(QStringLiteral("--reemplazar solo se admite en (localdb): en un servidor, borre la base con sus herramientas."));
        return 2;
    }
    try {
        ado::Connection mantenimiento;
        if (const int codigo = AbrirMantenimiento(mantenimiento, opciones.servidor)) return codigo;
        // An empty name selects the company scripts.
        QStringList lotes = EsquemaServidor(QString());
        // The demo rows are T-SQL that both engines read.
        if (opciones.demo) lotes << LeerScript(QStringLiteral("sqlite"), QStringLiteral("demo.sql")) << UsuariosDemo();
        if (PrepararBase(mantenimiento, opciones.servidor, opciones.base, lotes))
            Informar(QStringLiteral("Base %1 preparada en el servidor %2%3.")
                         .arg(opciones.base, opciones.servidor, opciones.demo ? QStringLiteral(" con datos de demostración") : QString()));
        else
            Informar(QStringLiteral("La base %1 del servidor %2 ya tiene tablas; no se cambió nada.").arg(opciones.base, opciones.servidor));
        // This is tried even when the company database already had tables.
        if (PrepararEstadisticas(mantenimiento, opciones.servidor, opciones.base))
            Informar(QStringLiteral("Base %1 preparada en el servidor %2.").arg(QLatin1String(BaseEstadisticas), opciones.servidor));
    } catch (const plataforma::ErrorRuntime& error) {
        Fallar(QStringLiteral("No se pudo crear la base %1: %2").arg(opciones.base, error.error().Description));
        return 1;
    }
    return 0;
}

}  // namespace velmoradb
