// The facts of each SQL dialect that the generated writes read (see Motor.h).
#include "ado/Motor.h"

namespace ado {

QString DatosMotor::citar(const QString& nombre) const {
    return abreNombre + QString(nombre).replace(cierraNombre, QString(2, cierraNombre)) + cierraNombre;
}

QString DatosMotor::comparacionConNulos(const QString& columna) const {
    return QString(igualdadConNulos).replace(QLatin1String("%1"), citar(columna));
}

QString DatosMotor::insercionSinValores(const QString& tabla, const QString& columna) const {
    return QString(insercionPorDefecto).replace(QLatin1String("%1"), citar(tabla)).replace(QLatin1String("%2"), citar(columna));
}

QString DatosMotor::nombreEnCatalogo(const QString& nombre) const {
    switch (pliegueNombres) {
        case Pliegue::Minusculas: return nombre.toLower();
        case Pliegue::Mayusculas: return nombre.toUpper();
        case Pliegue::Ninguno: break;
    }
    return nombre;
}

DatosMotor DatosDeDialecto(Dialecto dialecto) {
    DatosMotor d;
    d.dialecto = dialecto;
    switch (dialecto) {
        case Dialecto::Sqlite:
            d.identidadInsertada = QStringLiteral("last_insert_rowid()");
            d.emulaTsql = true;
            d.inicioTransaccion = QStringLiteral("BEGIN IMMEDIATE");
            break;
        case Dialecto::SqlServer:
            d.abreNombre = QLatin1Char('[');
            d.cierraNombre = QLatin1Char(']');
            // SQL Server has no null-safe operator before 2022.
            d.igualdadConNulos = QStringLiteral("(%1 = ? OR (%1 IS NULL AND ? IS NULL))");
            d.marcasIgualdad = 2;
            // SCOPE_IDENTITY() is null outside the statement that inserted, a statement of its own here.
            d.identidadInsertada = QStringLiteral("@@IDENTITY");
            d.alConectar = {QStringLiteral("SET NO_BROWSETABLE ON")};
            break;
        case Dialecto::PostgreSql:
            d.igualdadConNulos = QStringLiteral("%1 IS NOT DISTINCT FROM ?");
            // The table's own sequence: lastval() would follow whichever sequence was used last.
            d.identidadInsertada = QStringLiteral("currval(pg_get_serial_sequence(%1, %2))");
            d.pliegueNombres = DatosMotor::Pliegue::Minusculas;
            d.emulaTsql = true;
            d.largoPorRestriccion = true;
            d.textoUtf8EnLocaleUtf8 = true;
            d.consultaIdentidad = QStringLiteral("SELECT a.attname FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid WHERE lower(t.relname) = lower(%1) "
                                                 "AND t.relkind = 'r' AND a.attidentity <> '' AND NOT a.attisdropped");
            d.continuacionIdentidad = QStringLiteral("SELECT setval(pg_get_serial_sequence(%1, %2), COALESCE(MAX(%4), 0) + 1, false) FROM %3");
            // texto.sql's trigger on every table with text columns.
            d.textoSinBlancosFinales = true;
            break;
        case Dialecto::Oracle:
            d.igualdadConNulos = QStringLiteral("DECODE(%1, ?, 1, 0) = 1");
            // Oracle has no DEFAULT VALUES: one column named with DEFAULT, the rest take theirs.
            d.insercionPorDefecto = QStringLiteral("INSERT INTO %1 (%2) VALUES (DEFAULT)");
            d.pliegueNombres = DatosMotor::Pliegue::Mayusculas;
            break;
    }
    return d;
}

std::unique_ptr<Resultado> EsquemaSinMayusculas(Motor& motor, bool columnas, const QString& tabla, const QString& columna) {
    const auto consultar = [&](const QString& t, const QString& c) { return columnas ? motor.esquemaColumnas(t, c) : motor.esquemaTablas(t); };
    std::unique_ptr<Resultado> filas = consultar(tabla, columna);
    const QString tablaPlegada = motor.datos().nombreEnCatalogo(tabla);
    const QString columnaPlegada = motor.datos().nombreEnCatalogo(columna);
    if ((!filas || filas->filas() == 0) && (tablaPlegada != tabla || columnaPlegada != columna)) filas = consultar(tablaPlegada, columnaPlegada);
    return filas;
}

}  // namespace ado
