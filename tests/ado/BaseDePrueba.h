// A fresh (localdb) database for one test: the application folder of CarpetaDePrueba, the file
// created on purpose, a connection open on it and the vehicle-type table in place.
#pragma once

#include "tests/support/BaseDeDatosDePrueba.h"
#include "tests/support/CarpetaDePrueba.h"
#include "ado/Connection.h"
#include "platform/ErrorEjecucion.h"
#include "tests/support/MotorQueFalla.h"
#include "tests/support/NumeroError.h"
#include "ado/Recordset.h"

#include <gtest/gtest.h>

inline const QString CadenaPrueba = QStringLiteral("PROVIDER=SQLOLEDB;Server=(localdb);Database =PRUEBA;UId=PRUEBA;Pwd=PRUEBA;");

class BaseDePrueba : public ::testing::Test {
protected:
    BaseDePrueba();
    ~BaseDePrueba() override { pruebas::Fallos().Limpiar(); }
    QVariant Valor(const QString& consulta);   // first column of the first row
    QString IntegridadArchivo();               // PRAGMA integrity_check through a raw connection

    CarpetaDePrueba carpeta;
    pruebas::BaseDeDatosDePrueba base{QStringLiteral("(localdb)"), QStringLiteral("PRUEBA")};
    QString ruta;
    ado::Connection cn;
};
