// Several operators on one table: what the code check showed is kept, and a save or a delete
// that finds the stored row changed or deleted by someone else asks before writing.
#include "maintenance/FRMTA_QUENDAL.h"

#include "platform/Dialogos.h"
#include "ado/Field.h"
#include "ado/Recordset.h"
#include "helper/Utilidades.h"
#include "platform/Texto.h"

#include <QLineEdit>

using ayuda::Utilidades;

namespace mantenimiento {

namespace {

// Two stored values are the same when both are empty or their texts match, trailing blanks apart
// (SQL Server compares them so; PostgreSQL stores none).
QString TextoComparable(const QVariant& valor) {
    if (!valor.isValid() || valor.isNull()) return QString();
    QString texto = valor.toString();
    while (!texto.isEmpty() && texto.back() == QLatin1Char(' ')) texto.chop(1);
    return texto;
}
bool MismoValor(const QVariant& a, const QVariant& b) {
    const bool vacioA = !a.isValid() || a.isNull(), vacioB = !b.isValid() || b.isNull();
    if (vacioA || vacioB) return vacioA == vacioB;
    return TextoComparable(a) == TextoComparable(b);
}

}  // namespace

void FRMTA_QUENDAL::GuardarLeido() {
    leido_.clear();
    if (Registro.State() == 0 || Registro.Eof() || Registro.BOF()) return;
    for (int j = 0; j < Registro.Fields().Count(); ++j) {
        ado::Field& campo = Registro.Fields(j);
        leido_.emplace_back(campo.Name(), campo.Value());
    }
}

QStringList FRMTA_QUENDAL::CambiosAjenos(bool escribiendo) {
    QStringList cambios;
    for (const auto& [nombre, leido] : leido_) {
        ado::Field& campo = Registro.Fields(nombre);
        const QVariant guardado = campo.OriginalValue();
        if (MismoValor(guardado, leido) || (escribiendo && MismoValor(guardado, campo.Value()))) continue;
        cambios << QStringLiteral("   %1: %2").arg(nombre, ado::EsNulo(guardado) ? QStringLiteral("(vacío)") : guardado.toString());
    }
    return cambios;
}

void FRMTA_QUENDAL::OlvidarLeidoDeOtroCodigo() {
    const QString codigo = txtFields[0]->text().trimmed();
    for (const auto& [nombre, leido] : leido_) {
        if (nombre.compare(QLatin1String("codigo"), Qt::CaseInsensitive) != 0) continue;
        if (!plataforma::IgualesSinMayusculas(leido.toString().trimmed(), codigo)) leido_.clear();
        return;
    }
}

void FRMTA_QUENDAL::AceptarGuardado() {
    for (auto& [nombre, leido] : leido_) leido = Registro.Fields(nombre).OriginalValue();
}

bool FRMTA_QUENDAL::ConfirmarSobreCambios(const QStringList& cambios, bool borrar) {
    using namespace plataforma::estilo;
    // The save's busy pointer is not the operator's to wait on while the box asks.
    Utilidades().RestaurarPuntero(0);
    const QString CRLF = QStringLiteral("\r\n");
    const QString texto = QStringLiteral("Otro usuario modificó este registro:") + CRLF + cambios.join(CRLF) + CRLF + CRLF +
                          (borrar ? QStringLiteral("¿Desea borrarlo de todos modos?") : QStringLiteral("¿Desea grabar sus datos de todos modos?"));
    return plataforma::MsgBox(texto, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Registro modificado")) == plataforma::respuesta::vbYes;
}

bool FRMTA_QUENDAL::ConfirmarRegrabar() {
    using namespace plataforma::estilo;
    Utilidades().RestaurarPuntero(0);
    return plataforma::MsgBox(QStringLiteral("El registro fue borrado por otro usuario. ¿Desea grabarlo nuevamente?"),
                              vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Registro borrado")) == plataforma::respuesta::vbYes;
}

}  // namespace mantenimiento
