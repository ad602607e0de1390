// Statement execution: the admin prefix and synonyms resolved, Oracle scripts run step by step,
// recordsets opened and closed, and a dropped connection reopened with the statement repeated.
#include "db/DB_Dll.h"

#include "platform/Dialogos.h"
#include "platform/EjecutorPasos.h"
#include "platform/Procesos.h"
#include "db/Sinonimos.h"
#include "db/TextoSql.h"
#include "platform/Texto.h"

using basedatos::ContieneFueraDeLiterales;
using plataforma::Respuesta;

namespace {

namespace pe = plataforma::errores;

// Transaction statements are never repeated nor reported. Quoted texts do not count: a
// description such as 'TRANSPORTE' is data, not a transaction.
bool EsDeTransaccion(const QString& sql) { return ContieneFueraDeLiterales(sql, QStringLiteral("TRANS")); }

// Object-creation scripts without the prefix go through the synonyms; everything else only
// loses the prefix.
QString PrepararSentencia(const DB_Dll& db, const QString& sql) {
    // A statement is routed through the synonyms only when CREATE and DROP both appear outside
    // quoted texts and neither DELETE nor the prefix does. For example, 'DROP VIEW X CREATE VIEW X
    // AS SELECT ...' qualifies, while any statement that already carries @Admin_ skips the
    // synonyms.
    if (ContieneFueraDeLiterales(sql, QStringLiteral("CREATE")) && ContieneFueraDeLiterales(sql, QStringLiteral("DROP")) &&
        !ContieneFueraDeLiterales(sql, QStringLiteral("DELETE")) && !ContieneFueraDeLiterales(sql, QStringLiteral("@Admin_")))
        return db.SS_TSinonimos(sql);
    // Every other statement keeps its table names. Only the prefix is removed, outside quoted
    // texts and repeatedly, until none is left.
    return basedatos::QuitarPrefijoAdmin(sql);
}

bool ConexionOracle(const ado::Connection& cn) { return plataforma::ContieneSinMayusculas(cn.ConnectionString(), QStringLiteral("ORACLE")); }

// A truncation warning (one or two records) is not a failure of the statement where the engine
// stored the row with the text cut; where the engine refused the statement (every engine here),
// clearing it would report a lost row as saved, so the error stays.
bool EsAvisoTruncamiento(const ado::Connection& cn, const ado::Errors& errores, const QString& sql) {
    // All four conditions must hold: the connection keeps truncated rows, at least one error is
    // listed, no TRANS appears outside quotes, and the first error's native code is the truncation
    // one. Only Item(0) is examined, so a truncation listed second does not count.
    return cn.CortaTextoLargo() && errores.Count() >= 1 && !EsDeTransaccion(sql) && errores.Item(0).NativeError == ado::nativos::Truncamiento;
}

void QuitarAvisoTruncamiento(const ado::Connection& cn, ado::Errors& errores, const QString& sql) {
    // With three or more errors listed, the list is left as it is even when the first is a
    // truncation.
    if (errores.Count() <= 2 && EsAvisoTruncamiento(cn, errores, sql)) errores.Clear();
}

}  // namespace

void DB_Dll::EjecutaScriptOracle(QString& script, int64_t& RecordsAffected) {
    ado::Connection& cn = gCnn();
    // The whole script is cut and translated before anything runs. A step whose translation failed
    // is the last one stored, so the loop runs every step before it and then throws that step's
    // error.
    const basedatos::ScriptOracle guion = PrepararScriptOracle(script);
    // The caller's script first holds the prepared text, then each executed step's remainder.
    // After a throw, it therefore holds the text from the failing step on.
    script = guion.preparado;
    for (const basedatos::PasoScriptOracle& paso : guion.pasos) {
        if (paso.error) plataforma::Lanzar(paso.error->Number, paso.error->Description, paso.error->Source);
        switch (paso.tipo) {
            case basedatos::PasoScriptOracle::Tipo::BeginTrans: cn.BeginTrans(); break;
            case basedatos::PasoScriptOracle::Tipo::CommitTrans: cn.CommitTrans(); break;
            case basedatos::PasoScriptOracle::Tipo::RollbackTrans: cn.RollbackTrans(); break;
            case basedatos::PasoScriptOracle::Tipo::Sentencia:
                // Blank steps, and those FiltrarSentencia emptied (SET NOCOUNT, IF NOT EXIST), run
                // nothing and add nothing to the count.
                if (!paso.sentencia.trimmed().isEmpty()) {
                    int64_t afectadas = 0;
                    cn.Execute(paso.sentencia, &afectadas, -1);
                    // Counts add to whatever the caller passed in, which is never reset here. Two
                    // UPDATEs touching 3 and 4 rows add 7.
                    RecordsAffected += afectadas;
                }
                break;
        }
        script = paso.resto;
    }
    // The provider's informational status is no error.
    constexpr int32_t EstadoInformativo = 265929;
    // Only a lone error with that number is cleared; if any other error is listed beside it, both
    // stay.
    if (cn.Errors().Count() == 1 && cn.Errors().Item(0).Number == EstadoInformativo) cn.Errors().Clear();
}

void DB_Dll::EjecutarPreparada(QString& SentenciaSQL, int64_t* RecordsAffected, ado::Recordset* Lrcs) {
    ado::Connection& cn = gCnn();
    if (ConexionOracle(cn)) {
        int64_t sinDestino = 0;
        // On Oracle the text runs as a script and Lrcs is left untouched. When the caller passed
        // no counter, the counts go to a local that is discarded.
        EjecutaScriptOracle(SentenciaSQL, RecordsAffected ? *RecordsAffected : sinDestino);
        return;
    }
    // Other providers run it as one command, and the resulting recordset is moved into Lrcs only
    // when the caller supplied one.
    ado::Recordset filas = cn.Execute(SentenciaSQL, RecordsAffected, -1);
    if (Lrcs) *Lrcs = std::move(filas);
}

void DB_Dll::EjecutaConsultaSQL(const QString& SentenciaSQL, int64_t* RecordsAffected, ado::Recordset* Lrcs) {
    // The copy receives the rewritten text, so the caller's string is not changed.
    QString sentencia = SentenciaSQL;
    EjecutaConsultaSQL(sentencia, RecordsAffected, Lrcs);
}

void DB_Dll::EjecutaConsultaSQL(QString& SentenciaSQL, int64_t* RecordsAffected, ado::Recordset* Lrcs) {
    int16_t contador = 0;
    // The first step overwrites SentenciaSQL with the prepared text, so the later steps and the
    // handler all see the prepared statement rather than the caller's original.
    const std::vector<plataforma::Paso> pasos = {
        [&] { SentenciaSQL = PrepararSentencia(*this, SentenciaSQL); },
        [&] { EjecutarPreparada(SentenciaSQL, RecordsAffected, Lrcs); },
        [&] { QuitarAvisoTruncamiento(principal().gCnn(), principal().gCnn().Errors(), SentenciaSQL); },
    };
    plataforma::EjecutarPasos(pasos, [&](const plataforma::ErrorEjecucion&) {
        ado::Connection& cn = principal().gCnn();
        ado::Errors& errores = cn.Errors();
        // With no provider error listed, or TRANS outside quotes, the handler answers Salir
        // without reconnecting or clearing anything.
        if (errores.Count() == 0 || EsDeTransaccion(SentenciaSQL)) return Respuesta::Salir;
        // Only a general network error in first place leads to RecuperarConexion, with contador
        // (starting at 0 and living outside the handler). The statement is retried only when that
        // call returns true.
        if (errores.Item(0).NativeError == ado::nativos::ErrorGeneralRed)
            return RecuperarConexion(contador) ? Respuesta::Reintentar : Respuesta::Salir;
        // Any other error also ends with Salir; a truncation warning is cleared first, so it does
        // not stay on the connection.
        if (EsAvisoTruncamiento(cn, errores, SentenciaSQL)) errores.Clear();
        return Respuesta::Salir;
    });
}

void DB_Dll::EjecutaConsultaRSQL(QString& SentenciaSQL, int64_t* RecordsAffected, ado::Recordset* Lrcs) {
    ado::Connection& cn = gCnn();
    const std::vector<plataforma::Paso> pasos = {
        [&] { SentenciaSQL = PrepararSentencia(*this, SentenciaSQL); },
        [&] { EjecutarPreparada(SentenciaSQL, RecordsAffected, Lrcs); },
        [&] { QuitarAvisoTruncamiento(cn, cn.Errors(), SentenciaSQL); },
    };
    // No reconnection here. A truncation warning is cleared silently, the four usual numbers pass
    // without a message, and any other error is shown in a critical box unless the statement names
    // TRANS outside quotes. Every path answers Salir.
    plataforma::EjecutarPasos(pasos, [&](const plataforma::ErrorEjecucion& error) {
        ado::Errors& errores = cn.Errors();
        if (EsAvisoTruncamiento(cn, errores, SentenciaSQL)) {
            errores.Clear();
            return Respuesta::Salir;
        }
        const bool usual = error.Number == pe::ErrorNoEspecificado || error.Number == pe::ErrorIntegridad ||
                           error.Number == pe::ObjetoNoEncontrado || error.Number == pe::ErrorSintaxisSql;
        if (!usual && !EsDeTransaccion(SentenciaSQL))
            plataforma::MsgBox(error.Description, plataforma::estilo::vbCritical, QStringLiteral("Aviso al operador!!!"));
        return Respuesta::Salir;
    });
}

void DB_Dll::AbrirRecordset(const QString& SentenciaSQL, ado::Recordset& Lrcs, ado::Connection* Conexionactiva, int CursorType,
                            int LockType, int Options, bool ConvOracle) {
    QString sentencia = SentenciaSQL;
    AbrirRecordset(sentencia, Lrcs, Conexionactiva, CursorType, LockType, Options, ConvOracle);
}

void DB_Dll::AbrirRecordset(QString& SentenciaSQL, ado::Recordset& Lrcs, ado::Connection* Conexionactiva, int CursorType, int LockType,
                            int Options, bool ConvOracle) {
    int16_t contador = 2;
    // Without an explicit connection, the object's own gCnn() is used.
    ado::Connection& cn = Conexionactiva ? *Conexionactiva : gCnn();
    QString fuente;
    const std::vector<plataforma::Paso> pasos = {
        [&] { CierraRecordset(Lrcs); },
        [&] { SentenciaSQL = SS_TSinonimos(SentenciaSQL); },
        [&] {
            // The provider's name comes first in the strings the program builds.
            const bool oracle = plataforma::BuscarSinMayusculas(cn.ConnectionString(), QStringLiteral("ORACLE")) > 0;
            // The text is translated to Oracle's dialect only when the caller asks through
            // ConvOracle. SentenciaSQL keeps the synonym-rewritten text and only fuente is opened.
            fuente = oracle && ConvOracle ? ORACLE_Dicc(SentenciaSQL) : SentenciaSQL;
        },
        [&] { Lrcs.Open(fuente, cn, CursorType, LockType, Options); },
        // Paint and timers only: keys typed meanwhile wait for the window that asked for the rows.
        [&] { plataforma::ProcesarEventosPendientes(); },
    };
    plataforma::EjecutarPasos(pasos, [&](const plataforma::ErrorEjecucion& error) {
        // A reconnection is tried only for these two numbers and only while gCnn()'s error list is
        // non-empty. contador starts at 2 here, not at 0.
        if ((error.Number == pe::ErrorNoEspecificado || error.Number == pe::ConexionNoValida) && gCnn().Errors().Count() > 0 &&
            RecuperarConexion(contador))
            return Respuesta::Reintentar;
        // Any other failure goes to the error box, and the code it returns becomes the handler's
        // answer.
        return plataforma::RespuestaDesdeCodigo(TratamientoErrores(error, std::nullopt, QStringLiteral("AbrirRecordset")));
    });
}

void DB_Dll::CierraRecordset(ado::Recordset& LrcsTemp) {
    const std::vector<plataforma::Paso> pasos = {
        [&] {
            // A recordset that is already closed is not closed again.
            if (LrcsTemp.State() != ado::adStateClosed) LrcsTemp.Close();
        },
    };
    plataforma::EjecutarPasos(pasos, [&](const plataforma::ErrorEjecucion& error) {
        // With this error, the pending changes are cancelled and the close is attempted once more,
        // and the handler answers Salir.
        if (error.Number == pe::ContextoNoValido) {
            plataforma::EjecutarContinuando({
                [&] { LrcsTemp.CancelUpdate(); },
                [&] {
                    if (LrcsTemp.State() != ado::adStateClosed) LrcsTemp.Close();
                },
            });
            return Respuesta::Salir;
        }
        // Other errors go to the error box under the routine name CierraRecordset.
        return plataforma::RespuestaDesdeCodigo(TratamientoErrores(error, std::nullopt, QStringLiteral("CierraRecordset")));
    });
}
