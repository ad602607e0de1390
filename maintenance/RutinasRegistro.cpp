/*
 * Moves the text of one box into a recordset column, converted by the column's type, and turns
 * errors raised while saving into messages for the operator. AsignarCampo picks its conversion by
 * asking DB_Dll which type family the column belongs to. ErroresADO first consults the main
 * session's error collection, answers the server errors it knows with a box of its own and then
 * clears the collection; every other error goes to the shell's error box.
 */
#include "maintenance/RutinasRegistro.h"

#include "db/DB_Dll.h"
#include "platform/Dialogos.h"
#include "shell/MensajeError.h"
#include "ado/Recordset.h"
#include "shell/Sesiones.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

#include <QDateTime>

using inicio::MensajeError;
using ayuda::Utilidades;

namespace mantenimiento {

namespace {

// Native errors of the server that the save explains in words of its own.
constexpr int32_t kConversion = 1010;
constexpr int32_t kNulo = 515;
constexpr int32_t kClaveDuplicada = 2627;

const QString kSalto = QStringLiteral("\r\n");

// One text serves both the platform's conversion error and the server's, naming the column that
// was being filled when the save failed.
QString TextoConversion(const QString& campo) {
    return QStringLiteral("Verifique las siguientes opciones: ") + kSalto + kSalto +
           QStringLiteral("1) Ha ingresado letras donde debe ingresar numeros") + kSalto + kSalto +
           QStringLiteral("2) Debe ingresar una fecha y el formato es incorrecto") + kSalto + kSalto + QStringLiteral("En el campo: ") + campo;
}

int Aviso(const QString& texto, const QString& titulo) {
    // Always answers 0, so an error explained here never asks the save to retry, ignore or abort.
    plataforma::MsgBox(texto, plataforma::estilo::vbCritical + plataforma::estilo::vbOKOnly, titulo);
    return 0;
}

}  // namespace

void AsignarCampo(ado::Recordset& registro, QString& campo, const QString& texto) {
    const Utilidades utilidades;
    // The brackets are removed before the column lookup, and the caller's variable keeps the bare
    // name for a later error message.
    campo = utilidades.QuitarCaracteres(campo, QStringLiteral("["), QStringLiteral("]"));
    ado::Field& columna = registro.Fields(campo);
    const int tipo = columna.Type();
    if (DB_Dll::ADOText(tipo)) {
        // Example: a column of defined size 10 gets the text formatted to width 10, while one of
        // size 50 gets the text trimmed.
        const QString valor = columna.DefinedSize() >= 30 ? texto.trimmed()
                                                          : utilidades.FormatearCodigo(texto, static_cast<int>(columna.DefinedSize()));
        columna = valor;
        // The value is read back after it is stored, so text that is only blanks once formatted
        // ends as Null.
        if (columna.Value().toString().trimmed().isEmpty()) columna = ado::Nulo();
    } else if (DB_Dll::ADONumeric(tipo)) {
        columna = DB_Dll::SQLValue(texto, QStringLiteral("@"));
    } else if (DB_Dll::ADOBoolean(tipo)) {
        QString copia = texto;
        // ValorLogico may rewrite its argument and texto is const; with porDefecto true, any
        // unlisted text stores true.
        columna = ValorLogico(copia, true);
    } else if (DB_Dll::ADOCurrency(tipo)) {
        columna = DB_Dll::SQLValue(utilidades.ValorNumerico(texto), QStringLiteral("@"));
    } else if (DB_Dll::adodate(tipo)) {
        // The formats are tried in order: with a time, then a four-digit year, then a two-digit
        // year; text that matches none stores Null.
        const QDateTime fecha = QDateTime::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm"));
        const QDate dia = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
        const QDate corta = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yy"));
        if (fecha.isValid()) columna = fecha;
        else if (dia.isValid()) columna = QDateTime(dia, QTime(0, 0));
        else if (corta.isValid()) columna = QDateTime(corta.addYears(corta.year() < 1930 ? 100 : 0), QTime(0, 0));
        else columna = ado::Nulo();
    } else {
        columna = texto;
    }
}

bool ValorLogico(QString& texto, bool porDefecto) {
    if (texto.isEmpty()) texto = QStringLiteral("0");
    const QString valor = texto.toUpper();
    auto es = [&](std::initializer_list<const char*> lista) {
        for (const char* v : lista) {
            if (plataforma::IgualesSinMayusculas(valor, QLatin1String(v))) return true;
        }
        return false;
    };
    // With porDefecto true an unknown word such as "X" is true; with it false the same word is
    // false.
    if (porDefecto) return !es({"FALSE", "FALSO", "0", "NO", "N"});
    return es({"TRUE", "VERDADERO", "-1", "1", "SI", "S"});
}

int16_t ErroresADO(const plataforma::ErrorEjecucion& error, const QString& campo) {
    if (error.Number == plataforma::errores::ConversionNoValida) return static_cast<int16_t>(Aviso(TextoConversion(campo), QStringLiteral("Error en conversion de datos")));
    ado::Errors* errores = nullptr;
    // Without a main session there is no collection to consult, and the error goes to the general
    // box.
    if (DB_Dll* sesion = DB_Dll::Principal()) errores = &sesion->gCnn().Errors();
    // The collection keeps the last failure of the connection until someone clears it: it only
    // describes this error when the error came from it.
    if (errores && errores->Count() > 0 && errores->Item(0).Number == error.Number) {
        const ado::Error primero = errores->Item(0);
        const QString detalle = QStringLiteral("Descripcion del Error: ") + QString::number(primero.NativeError) + QStringLiteral(" - ") + primero.Description;
        switch (primero.NativeError) {
            case kConversion:
                // The collection is cleared so that a later, unrelated failure is not described by
                // this one.
                errores->Clear();
                return static_cast<int16_t>(Aviso(TextoConversion(campo), QStringLiteral("Error en conversion de datos ")));
            case kNulo:
                errores->Clear();
                return static_cast<int16_t>(Aviso(detalle, QStringLiteral("Error en conversion de datos - NULOS NO PERMITIDO")));
            case kClaveDuplicada:
                errores->Clear();
                return static_cast<int16_t>(Aviso(detalle + kSalto + kSalto +
                                                      QStringLiteral("La grabacion se ha cancelado... Cambie el campo principal e intente grabar nuevamente"),
                                                  QStringLiteral("Clave Duplicada")));
            default:
                break;
        }
    }
    const int16_t respuesta = MensajeError(error, std::nullopt, QStringLiteral("Actualizar Datos"));
    if (respuesta == plataforma::respuesta::vbRetry || respuesta == plataforma::respuesta::vbIgnore || respuesta == plataforma::respuesta::vbAbort) return respuesta;
    return 0;
}

}  // namespace mantenimiento
