/*
 * Builds an INSERT from column and literal pairs and writes one audit row per action; each stage
 * runs under continue-on-error, so a failing stage is skipped and the later ones still run.
 */
#include "shell/Auditoria.h"

#include "platform/Carpetas.h"
#include "shell/Configuracion.h"
#include "platform/EjecutorPasos.h"
#include "shell/EstadoAplicacion.h"
#include "shell/Sesiones.h"
#include "helper/Sistema.h"
#include "helper/Utilidades.h"

#include <QLocale>

using ayuda::Sistema;
using ayuda::Utilidades;

namespace inicio {

void ArmarInsert(QString& Sentencia, ColumnasValores& lista, bool Liberar) {
    QStringList columnas, valores;
    for (const auto& [columna, valor] : lista) {
        columnas << columna;
        valores << valor;
    }
    // Pairs keep their order: {{TC, '0001'}, {Tipo_accion, 'A'}} appends "(TC,Tipo_accion) VALUES
    // ('0001','A')", and an empty list appends "() VALUES ()".
    Sentencia += QLatin1Char('(') + columnas.join(QLatin1Char(',')) + QLatin1Char(')') + QStringLiteral(" VALUES (") +
                 valores.join(QLatin1Char(',')) + QLatin1Char(')');
    if (Liberar) lista.clear();
}

void RegistrarAccion(const QString& TC, const QString& IdComprobante, QString& IdComplemento, bool Alta, bool Modificacion, bool,
                     const QString& Observacion, const QString& Cuenta, bool EsError) {
    const Utilidades u;
    const EstadoAplicacion& estado = Estado();
    ColumnasValores lista;
    QString sentencia;
    auto texto = [](const QString& valor) { return DB_Dll::SQLValue(valor); };
    // An empty complement is set to "0" through the reference, so the caller sees it too; this
    // runs as its own step before the values are built.
    plataforma::EjecutarContinuando({
        [&] { if (IdComplemento.isEmpty()) IdComplemento = QStringLiteral("0"); },
        [&] {
            // The complement is a number: only a number may reach the statement unquoted.
            const QString complemento = DB_Dll::SQLValue(IdComplemento, QStringLiteral("@"));
            // EsError takes precedence over Alta, and Alta over Modificacion; when none of them is
            // set the action is B.
            const QString accion = EsError ? QStringLiteral("ER") : Alta ? QStringLiteral("A") : Modificacion ? QStringLiteral("M") : QStringLiteral("B");
            // The server's time in the C locale, with a fixed day/month/year 24-hour layout that
            // does not depend on the default locale.
            const QString fecha = QLocale::c().toString(FechaServidor(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            // Text values are cut to the widths the code applies: 255 for the observation and the
            // process, 25 for the batch and 15 for the account, trimmed around the cut.
            lista = {
                {QStringLiteral("TC"), texto(u.FormatearCodigo(TC.trimmed(), 4))},
                {QStringLiteral("IdComprobante"), texto(IdComprobante)},
                {QStringLiteral("IdComplemento"), complemento},
                {QStringLiteral("Tipo_accion"), texto(accion)},
                {QStringLiteral("FECHAHORA"), texto(fecha)},
                {QStringLiteral("Usuario"), texto(estado.gNombreUsuario)},
                {QStringLiteral("PC"), texto(Sistema().NombreEquipo())},
                {QStringLiteral("SYSTEMUSER"), texto(u.TextoLimitado(Observacion, 255).trimmed())},
                {QStringLiteral("Proceso"), texto(u.TextoLimitado(plataforma::NombreEjecutable().trimmed() + QLatin1Char(' ') + estado.gParametroAdicional, 255))},
                {QStringLiteral("ProcesoLote"), texto(u.TextoLimitado(estado.gProcesoLote.trimmed(), 25).trimmed())},
                {QStringLiteral("Cuenta"), texto(u.TextoLimitado(Cuenta.trimmed(), 15).trimmed())},
            };
        },
        [&] {
            sentencia = QStringLiteral(" INSERT INTO V_MV_CPTEACCIONES ");
            // Liberar empties the list once the statement holds it.
            ArmarInsert(sentencia, lista, true);
        },
        [&] { SesionDB().EjecutaConsultaSQL(sentencia); },
    });
}

}  // namespace inicio
