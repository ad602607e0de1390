/*
 * Copies the suite's tables from one database to another, on the same server or a different one.
 * It first checks both names and servers, and refuses when source and target are the same, or when
 * an existing target holds rows without the replace option or is open elsewhere. Rows are read
 * from the source in key order and written, one transaction per batch, to a base that DestinoCopia
 * prepares. Batches go as multi-row INSERTs, or as one JSON text where the engine takes one. Each
 * table's rows are summed when read and again from the target after the copy. The target is placed
 * only when every count and sum agree, and is discarded otherwise or on a runtime error. The
 * result is 0 on success, 2 for invalid arguments or an unreachable source, and 1 for refusals and
 * failed copies.
 */
#include "tools/CopiarBase.h"

#include "tools/CrearBase.h"
#include "tools/DestinoCopia.h"
#include "tools/FilasJson.h"
#include "tools/ProgresoCopia.h"
#include "tools/SumaFilas.h"

#include "ado/Connection.h"
#include "ado/Motor.h"
#include "ado/NombreBase.h"
#include "ado/Recordset.h"
#include "ado/Resultado.h"
#include "ado/motor_odbc.h"
#include "db/DB_Dll.h"
#include "platform/ErrorEjecucion.h"
#include "platform/Texto.h"

#include <QRegularExpression>
#include <algorithm>
#include <iterator>
#include <cstdio>
#include <unistd.h>

namespace velmoradb {

namespace {

// Rows per transaction on the target: one parameter array on ODBC.
constexpr size_t FilasPorLote = 2000;
// The JSON text of one batch, where the engine takes one: a bound on memory whatever the rows'
// width, and few enough round trips and commits that the server's parsing is what counts.
constexpr qsizetype CaracteresPorLoteJson = 4 * 1024 * 1024;
// Parameters of one INSERT of several rows, within every engine's limit (SQLite's least is 999).
constexpr size_t MarcasPorSentencia = 999;

// The failure is reported here, so callers only need to return 2.
bool ServidorConocido(const QString& servidor) {
    if (EsServidorLocal(servidor) || ado::OrigenesOdbc().contains(servidor.trimmed().toUpper())) return true;
    Fallar(QStringLiteral("El servidor \"%1\" no es (localdb) ni un origen de datos ODBC definido (odbc.ini).").arg(servidor));
    return false;
}

// The suite's tables, in the order its schema creates them (the statistics database has its own).
QStringList TablasDelEsquema(const QString& base) {
    // The multiline option makes ^ match at every line start of a batch. For example, "CREATE
    // TABLE Clientes (" yields Clientes. The expression is static, so it is compiled once.
    static const QRegularExpression crear(QStringLiteral("^CREATE TABLE (\\w+)"), QRegularExpression::MultilineOption);
    QStringList tablas;
    for (const QString& lote : EsquemaLocal(base))
        for (auto it = crear.globalMatch(lote); it.hasNext();) tablas << it.next().captured(1);
    return tablas;
}

// A name of the engine's catalogue written for that engine, whatever characters it holds.
QString Nombre(ado::Connection& cn, const QString& nombre) {
    // The name is first put in the form the engine's catalogue keeps and then quoted, so spaces or
    // reserved words in it cannot break the statement.
    const ado::DatosMotor& datos = cn.DatosDelMotor();
    return datos.citar(datos.nombreEnCatalogo(nombre));
}

bool TablaExiste(ado::Connection& cn, const QString& tabla) {
    // Only the table name is restricted; catalogue and schema are left empty. Any row in the
    // result means the table exists.
    return !cn.OpenSchema(ado::adSchemaTables, {QVariant(), QVariant(), tabla}).Eof();
}

int64_t ContarFilas(ado::Connection& cn, const QString& tabla) {
    ado::Recordset rs = cn.Execute(QStringLiteral("SELECT COUNT(*) FROM ") + Nombre(cn, tabla));
    return rs.Fields(0).Value().toLongLong();
}

// The rows of the suite's tables a database holds (tables it lacks count none).
int64_t FilasDeLaBase(ado::Connection& cn, const QStringList& tablas) {
    // Missing tables add nothing, so a freshly created, empty target gives 0 and the copy may go
    // ahead without the replace option.
    int64_t filas = 0;
    for (const QString& tabla : tablas)
        if (TablaExiste(cn, tabla)) filas += ContarFilas(cn, tabla);
    return filas;
}

// The column list fixes one order for the source SELECT, the INSERT and the read-back, so both
// sums see the columns in the same order.
struct Tabla {
    QString nombre;
    std::vector<QString> columnas;  // as the source's catalogue names them
    SumaFilas origen;
    SumaFilas destino;
};

std::vector<QString> Columnas(ado::Connection& cn, const QString& tabla) {
    std::vector<QString> columnas;
    // WHERE 1 = 0 returns no rows, but the block still describes the columns. Only the first block
    // is taken.
    cn.ExecuteEnBloques(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(Nombre(cn, tabla)), [&](const ado::Resultado& bloque) {
        if (!columnas.empty()) return;
        for (const ado::Columna& c : bloque.columnas()) columnas.push_back(c.nombre);
    });
    return columnas;
}

QString ListaDeColumnas(ado::Connection& cn, const std::vector<QString>& columnas) {
    QStringList nombres;
    for (const QString& c : columnas) nombres << Nombre(cn, c);
    return nombres.join(QStringLiteral(", "));
}

// Reads the table's rows in key order (every column in order for a table without a key) and
// writes them on the target a batch per transaction, summing them as the target will keep them.
void CopiarTabla(ado::Connection& origen, ado::Connection& destino, Tabla& tabla, ProgresoCopia& progreso) {
    std::vector<QString> clave = origen.ClavePrimaria(tabla.nombre);
    QStringList orden;
    if (clave.empty()) {
        // Without a key, the rows are ordered by every column position. For example, three columns
        // give "ORDER BY 1, 2, 3".
        for (size_t j = 0; j < tabla.columnas.size(); ++j) orden << QString::number(j + 1);
    } else {
        for (const QString& c : clave) orden << Nombre(origen, c);
    }
    const QString consulta = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                 .arg(ListaDeColumnas(origen, tabla.columnas), Nombre(origen, tabla.nombre), orden.join(QStringLiteral(", ")));
    // Several rows per statement: a server plans and runs one INSERT per parameter set, so rows
    // grouped into one VALUES list cost it far less than the same rows one statement each.
    const size_t ancho = std::max<size_t>(1, tabla.columnas.size());
    // For example, 12 columns give 999 / 12 = 83 rows per statement, or 996 markers. A table with
    // more than 999 columns falls back to 1 row, and a table with no columns still gets one
    // marker.
    const size_t filasPorSentencia = std::max<size_t>(1, MarcasPorSentencia / ancho);
    const QString prefijo = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(Nombre(destino, tabla.nombre), ListaDeColumnas(destino, tabla.columnas));
    QStringList marcas;
    for (size_t j = 0; j < ancho; ++j) marcas << QStringLiteral("?");
    const QString grupo = QLatin1Char('(') + marcas.join(QStringLiteral(", ")) + QLatin1Char(')');
    const auto insercion = [&](size_t filas) {
        QStringList grupos;
        for (size_t i = 0; i < filas; ++i) grupos << grupo;
        return prefijo + grupos.join(QStringLiteral(", "));
    };
    // The full-size statement is built once per table. Only the remainder statement is built per
    // batch.
    const QString insercionCompleta = insercion(filasPorSentencia);
    // Rows joined into the parameter sets of the statements above: whole groups first, then the
    // remainder as one statement of its own.
    const auto juntar = [](std::vector<std::vector<QVariant>>::iterator desde, std::vector<std::vector<QVariant>>::iterator hasta) {
        std::vector<QVariant> juntos;
        for (auto it = desde; it != hasta; ++it) juntos.insert(juntos.end(), std::make_move_iterator(it->begin()), std::make_move_iterator(it->end()));
        return juntos;
    };
    // Where the engine takes a batch as one JSON text, rows go that way instead.
    QStringList claves;
    for (const QString& c : tabla.columnas) claves << destino.DatosDelMotor().nombreEnCatalogo(c);
    // An empty statement means the engine has no JSON insertion, and then the whole table takes
    // the multi-row path.
    const QString insercionJson = destino.DatosDelMotor().insercionEnJson(destino.DatosDelMotor().nombreEnCatalogo(tabla.nombre), claves);
    FilasJson json(claves);
    const auto escribirJson = [&] {
        // An empty batch opens no transaction, so the final flush of an empty table does nothing.
        if (json.filas() == 0) return;
        // The rows are counted before the text is taken for the statement.
        const auto filas = static_cast<int64_t>(json.filas());
        destino.BeginTrans();
        try {
            // The whole batch is one parameter set holding a single value, the JSON text.
            destino.ExecuteNativoPorFilas(insercionJson, {{json.tomar()}});
            destino.CommitTrans();
        } catch (...) {
            try { destino.RollbackTrans(); } catch (...) {}  // a lost connection has no transaction left
            throw;
        }
        // Progress moves only after the commit, so it counts committed rows.
        progreso.avanzar(filas);
    };
    std::vector<std::vector<QVariant>> lote;
    lote.reserve(FilasPorLote);
    const auto escribir = [&] {
        if (!insercionJson.isEmpty()) return escribirJson();
        if (lote.empty()) return;
        // For example, 2000 rows at 83 per statement give 24 full statements (1992 rows) sharing
        // one prepared text, and a remainder of 8 rows in one statement with 8 groups.
        const size_t completas = lote.size() / filasPorSentencia;
        std::vector<std::vector<QVariant>> conjuntos;
        for (size_t k = 0; k < completas; ++k)
            conjuntos.push_back(juntar(lote.begin() + static_cast<ptrdiff_t>(k * filasPorSentencia), lote.begin() + static_cast<ptrdiff_t>((k + 1) * filasPorSentencia)));
        const size_t resto = lote.size() - completas * filasPorSentencia;
        destino.BeginTrans();
        try {
            if (!conjuntos.empty()) destino.ExecuteNativoPorFilas(insercionCompleta, conjuntos);
            if (resto) destino.ExecuteNativoPorFilas(insercion(resto), {juntar(lote.end() - static_cast<ptrdiff_t>(resto), lote.end())});
            destino.CommitTrans();
        } catch (...) {
            try { destino.RollbackTrans(); } catch (...) {}  // a lost connection has no transaction left
            throw;
        }
        progreso.avanzar(static_cast<int64_t>(lote.size()));
        // The batch is cleared only after the commit. On an error, the exception leaves
        // CopiarTabla anyway.
        lote.clear();
    };
    origen.ExecuteEnBloques(consulta, [&](const ado::Resultado& bloque) {
        const ado::Columnas& columnas = bloque.columnas();
        for (size_t i = 0; i < bloque.filas(); ++i) {
            const ado::Celda* fila = bloque.fila(i);
            // The source sum counts each row as it is read, so it covers exactly the rows the
            // SELECT returned.
            tabla.origen.sumar(fila, columnas);
            std::vector<QVariant> valores(columnas.size());
            for (size_t j = 0; j < columnas.size(); ++j) valores[j] = ado::ValorDeCelda(fila[j], columnas[j]);
            if (insercionJson.isEmpty()) {
                lote.push_back(std::move(valores));
                // Thresholds are checked after each row, so a batch stops at 2000 rows, or at the
                // first row that takes the JSON text past 4 MiB.
                if (lote.size() >= FilasPorLote) escribir();
            } else {
                json.agregar(valores.data());
                if (json.largo() >= CaracteresPorLoteJson) escribir();
            }
        }
    });
    // This last flush writes whatever rows remain after the final block.
    escribir();
}

// Identities keep the source's values; where the engine does not follow them by itself, its
// sequence is moved past the highest one.
void ContinuarIdentidades(ado::Connection& destino, const QString& tabla) {
    const ado::DatosMotor& datos = destino.DatosDelMotor();
    // An engine that lacks either statement is left as it is; no sequence is moved.
    if (datos.continuacionIdentidad.isEmpty() || datos.consultaIdentidad.isEmpty()) return;
    // The table's name goes into the catalogue query as a literal. Each row the query returns
    // names one identity column, and the continuation gets the literal table, the literal column,
    // the quoted table and the quoted column.
    const QString literalTabla = DB_Dll::SQLValue(datos.nombreEnCatalogo(tabla));
    ado::Recordset rs = destino.Execute(datos.consultaIdentidad.arg(literalTabla));
    // A statement that returns no rows can leave the recordset closed, so the state is checked
    // before reading.
    for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext()) {
        const QString columna = rs.Fields(0).Value().toString();
        destino.Execute(datos.continuacionIdentidad.arg(literalTabla, DB_Dll::SQLValue(columna), Nombre(destino, tabla),
                                                         datos.citar(columna)));
    }
}

// The target is read back through the writing connection, after every table has been copied.
void SumarDestino(ado::Connection& destino, Tabla& tabla) {
    destino.ExecuteEnBloques(QStringLiteral("SELECT %1 FROM %2").arg(ListaDeColumnas(destino, tabla.columnas), Nombre(destino, tabla.nombre)),
                             [&](const ado::Resultado& bloque) {
                                 for (size_t i = 0; i < bloque.filas(); ++i) tabla.destino.sumar(bloque.fila(i), bloque.columnas());
                             });
}

}  // namespace

int CopiarBase(const OpcionesCopiar& opciones) {
    // An empty target name means the same name as the source.
    const QString aBase = opciones.aBase.isEmpty() ? opciones.base : opciones.aBase;
    for (const QString& base : {opciones.base, aBase}) {
        if (!ado::NombreBaseValido(base)) {
            Fallar(ado::MotivoNombreNoValido(base));
            return 2;
        }
    }
    if (!ServidorConocido(opciones.servidor) || !ServidorConocido(opciones.aServidor)) return 2;
    const bool destinoLocal = EsServidorLocal(opciones.aServidor);
    // A local target is the same server only when the source is local too; otherwise the server
    // names are compared trimmed and without case. For example, base "Ventas" on "SRV1" to base "
    // ventas" on "srv1 " is refused.
    if ((destinoLocal ? EsServidorLocal(opciones.servidor) : plataforma::IgualesSinMayusculas(opciones.servidor.trimmed(), opciones.aServidor.trimmed())) &&
        plataforma::IgualesSinMayusculas(opciones.base.trimmed(), aBase.trimmed())) {
        Fallar(QStringLiteral("El origen y el destino son la misma base."));
        return 2;
    }

    ado::Connection origen;
    try {
        origen.Open(CadenaConexion(opciones.servidor, opciones.base));
    } catch (const plataforma::ErrorRuntime& error) {
        Fallar(QStringLiteral("No se puede conectar con la base %1 del servidor %2: %3").arg(opciones.base, opciones.servidor, error.error().Description));
        return 2;
    }

    std::unique_ptr<DestinoCopia> destino;
    bool preparado = false;
    try {
        int codigo = 0;
        // When no target is made, the function returns whatever code the call left in codigo.
        destino = destinoLocal ? DestinoLocal(aBase) : DestinoServidor(opciones.aServidor, aBase, codigo);
        if (!destino) return codigo;
        const QStringList nombres = TablasDelEsquema(opciones.base);

        // An existing target is inspected through its own connection, which is closed before
        // copying starts.
        if (destino->existe()) {
            ado::Connection actual;
            actual.Open(destino->cadenaActual());
            const int64_t filas = FilasDeLaBase(actual, nombres);
            actual.Close();
            // A target holding rows is refused without the replace option. An existing but empty
            // target goes ahead.
            if (filas > 0 && !opciones.reemplazar) {
                Fallar(QStringLiteral("La base %1 de %2 ya tiene datos (%3 filas); no se cambió nada. Use --reemplazar para sustituirlos.")
                           .arg(destino->nombre(), opciones.aServidor)
                           .arg(filas));
                return 1;
            }
            // A target open in another program is refused even when it is empty.
            if (destino->enUso()) {
                Fallar(QStringLiteral("La base %1 de %2 está abierta en otro programa; no se cambió nada. Cierre los programas que la usan y "
                                      "vuelva a intentarlo.")
                           .arg(destino->nombre(), opciones.aServidor));
                return 1;
            }
        }

        std::vector<Tabla> tablas;
        int64_t total = 0;
        // The column lists and the total for progress are all taken from the source before
        // anything is written.
        for (const QString& nombre : nombres) {
            Tabla tabla{nombre, Columnas(origen, nombre), SumaFilas(), SumaFilas()};
            total += ContarFilas(origen, nombre);
            tablas.push_back(std::move(tabla));
        }

        ado::Connection escritura;
        // The flag is set before preparar, so a failure inside preparar also has the prepared base
        // discarded.
        preparado = true;
        escritura.Open(destino->preparar(opciones.base));
        // The source sums are built with the target engine's textoSinBlancosFinales flag, so text
        // is summed the way the target keeps it.
        const bool sinBlancos = escritura.DatosDelMotor().textoSinBlancosFinales;
        // Progress is told whether stdout is a terminal.
        ProgresoCopia progreso(total, isatty(fileno(stdout)) != 0);
        for (Tabla& tabla : tablas) {
            tabla.origen = SumaFilas(sinBlancos);
            progreso.empezarTabla(tabla.nombre);
            CopiarTabla(origen, escritura, tabla, progreso);
            // Identities are continued after each table's rows are in and before the next table
            // starts.
            ContinuarIdentidades(escritura, tabla.nombre);
            progreso.terminarTabla();
        }
        progreso.terminar();

        QStringList distintas;
        for (Tabla& tabla : tablas) {
            SumarDestino(escritura, tabla);
            // A table matches only when both its row count and its sum are equal.
            const bool igual = tabla.destino.filas() == tabla.origen.filas() && tabla.destino.valor() == tabla.origen.valor();
            if (!igual) distintas << tabla.nombre;
            // Each table is reported with the target's figures, and the source's figures are added
            // when they differ.
            Informar(QStringLiteral("%1\t%2 filas\tsuma %3%4")
                         .arg(tabla.nombre)
                         .arg(tabla.destino.filas())
                         .arg(tabla.destino.texto(), igual ? QString() : QStringLiteral("\tDISTINTA del origen (%1 filas, suma %2)")
                                                                              .arg(tabla.origen.filas())
                                                                              .arg(tabla.origen.texto())));
        }
        // The writing connection is closed before the prepared base is discarded or placed.
        escritura.Close();
        if (!distintas.isEmpty()) {
            destino->descartar();
            Fallar(QStringLiteral("La copia no coincide con el origen en %1; no se cambió el destino.").arg(distintas.join(QStringLiteral(", "))));
            return 1;
        }
        // The target is checked again, since another program may have opened it while the copy
        // ran.
        if (destino->existe() && destino->enUso()) {
            destino->descartar();
            Fallar(QStringLiteral("La base %1 de %2 se abrió en otro programa durante la copia; no se cambió nada. Cierre los programas que la "
                                  "usan y vuelva a intentarlo.")
                       .arg(destino->nombre(), opciones.aServidor));
            return 1;
        }
        // Statistics are prepared only after the copy has been placed.
        destino->colocar();
        destino->prepararEstadisticas();
        Informar(QStringLiteral("Base %1 de %2 copiada en la base %3 de %4.").arg(opciones.base, opciones.servidor, destino->nombre(), opciones.aServidor));
    } catch (const plataforma::ErrorRuntime& error) {
        // What was written beside goes; the target is as it was.
        if (preparado) {
            // A failure while discarding is swallowed, so the original error is the one reported.
            // Errors other than ErrorRuntime leave the function.
            try { destino->descartar(); } catch (const plataforma::ErrorRuntime&) {}
        }
        Fallar(QStringLiteral("No se pudo copiar la base %1: %2").arg(opciones.base, error.error().Description));
        return 1;
    }
    return 0;
}

}  // namespace velmoradb
