// Schema questions answered by the connection's schema rowsets (so no dialect of their own),
// and adding a missing column.
#include "db/DB_Dll.h"

#include "platform/EjecutorPasos.h"
#include "platform/Texto.h"

using plataforma::Flujo;
using plataforma::Respuesta;

namespace {

// Whether the rowset has a row whose `columna`, trimmed, names `buscado` (without case).
bool HayFilaConNombre(ado::Recordset& rs, const QString& columna, const QString& buscado) {
    // The rowset passed in is advanced, so it stays on the matching row or ends at EOF. Both sides
    // are trimmed and compared without case, so 'CLIENTES ' matches 'clientes'.
    for (; !rs.Eof(); rs.MoveNext())
        if (plataforma::IgualesSinMayusculas(rs.Fields(columna).Value().toString().trimmed(), buscado.trimmed())) return true;
    return false;
}

}  // namespace

bool DB_Dll::ExisteTablaDB(const QString& Tabla) {
    bool existe = false;
    ado::Recordset rs;
    const std::vector<plataforma::Paso> pasos = {
        [&] { rs = gCnn().OpenSchema(ado::adSchemaTables); },
        [&] { existe = !rs.BOF() && HayFilaConNombre(rs, QStringLiteral("TABLE_NAME"), Tabla); },
    };
    plataforma::EjecutarPasos(pasos, [&](const plataforma::ErrorEjecucion& error) {
        // After an error, existe keeps whatever value it had reached, false unless the scan
        // already found the table.
        return plataforma::RespuestaDesdeCodigo(TratamientoErrores(error, std::nullopt, QStringLiteral("VerificaCampos")));
    });
    return existe;
}

bool DB_Dll::ExisteCampoDB(const QString& Tabla, const QString& Campo) {
    // Oracle's catalogue is not asked: every column counts as present.
    if (plataforma::ContieneSinMayusculas(principal().gProveedor, QStringLiteral("ORACLE"))) return true;
    bool existe = false;
    ado::Recordset rs;
    const std::vector<plataforma::Paso> pasos = {
        [&] { rs = gCnn().OpenSchema(ado::adSchemaColumns, {gDBName, QVariant(), Tabla, QVariant()}); },
        [&] { existe = HayFilaConNombre(rs, QStringLiteral("COLUMN_NAME"), Campo); },
    };
    plataforma::EjecutarPasos(pasos, [&](const plataforma::ErrorEjecucion& error) {
        return plataforma::RespuestaDesdeCodigo(TratamientoErrores(error, std::nullopt, QStringLiteral("VerificaCampos")));
    });
    return existe;
}

void DB_Dll::AddField(const QString& Tabla, const QString& Campo, const QString& Tipo, bool PermiteNulos, const QVariant& ValorDefault) {
    QString sql;
    const std::vector<plataforma::Paso> pasos = {
        [&] {
            const QString nulos = PermiteNulos ? QStringLiteral(" Null ") : QStringLiteral(" Not Null ");
            const QString porDefecto = ValorDefault.isValid() ? QStringLiteral(" CONSTRAINT DF_") + Tabla.trimmed() + QStringLiteral("_") +
                                                                    Campo.trimmed() + QStringLiteral(" DEFAULT (") + ValorDefault.toString() +
                                                                    QStringLiteral(")")
                                                              : QString();
            // For example, ("CLIENTES", "EMAIL", "varchar(50)", true, "''") gives "ALTER TABLE
            // dbo.CLIENTES ADD EMAIL varchar(50) Null  CONSTRAINT DF_CLIENTES_EMAIL DEFAULT ('')",
            // with two blanks. An invalid ValorDefault omits the constraint.
            sql = QStringLiteral("ALTER TABLE dbo.") + Tabla + QStringLiteral(" ADD ") + Campo + QStringLiteral(" ") + Tipo + nulos + porDefecto;
        },
        [&] {
            int64_t afectadas = 0;
            // The statement goes through EjecutaConsultaSQL, so the prefix and truncation handling
            // apply; the row count is discarded.
            EjecutaConsultaSQL(sql, &afectadas);
        },
    };
    plataforma::EjecutarPasos(pasos, [&](const plataforma::ErrorEjecucion& error) {
        return plataforma::RespuestaDesdeCodigo(TratamientoErrores(error, std::nullopt, QStringLiteral("errAddField")));
    });
}

bool DB_Dll::VerCampoDB(const QString& Tabla, const QString& Campo, bool Agregar, const QString& Tipo, bool PermiteNulos,
                        const QVariant& ValorDefault) {
    // The column is added only when the table exists, the column is missing and Agregar is set. On
    // Oracle, ExisteCampoDB answers true, so nothing is added there. The result is true in every
    // case.
    if (ExisteTablaDB(Tabla) && !ExisteCampoDB(Tabla, Campo) && Agregar) AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return true;
}
