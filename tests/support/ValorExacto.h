// An exact decimal as a recordset holds it, from its digits (the text must be a valid number).
#pragma once

#include "platform/Decimal.h"

#include <QString>
#include <QVariant>

inline QVariant Exacto(const char* texto) {
    plataforma::RegistrarDecimal();
    return QVariant::fromValue(*plataforma::Decimal::DeTexto(QString::fromLatin1(texto)));
}
