// The fixture of the engine suite: each test gets a fresh empty database on the engine it is
// instantiated for (a temporary SQLite file, or a database of its own on the PostgreSQL server,
// dropped afterwards), with a connection open on it and, on request, the main DB_Dll session.
#pragma once

#include "tests/motores/ContextoMotor.h"
#include "tests/support/BaseDeDatosDePrueba.h"
#include "tests/support/CarpetaDePrueba.h"
#include "ado/Connection.h"
#include "db/DB_Dll.h"
#include "platform/ErrorEjecucion.h"
#include "tests/support/NumeroError.h"
#include "ado/Recordset.h"

#include <QStringList>
#include <QVariant>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

// "Sqlite" / "PostgreSql", the instantiation's suffix in the test names; PrintTo shows the same
// where GoogleTest prints the parameter.
std::string NombreMotor(const ::testing::TestParamInfo<MotorDePrueba>& info);
void PrintTo(MotorDePrueba motor, std::ostream* salida);

class BaseDeMotor : public ::testing::TestWithParam<MotorDePrueba> {
protected:
    void SetUp() override;
    void TearDown() override;

    const ContextoMotor& Motor() const { return Contexto(GetParam()); }
    // The facts of the engine this test's connection opened.
    const ado::DatosMotor& Datos() const;
    // The suite's connection string for this test's database (the (localdb) form on SQLite).
    QString Cadena() const { return base_->Cadena(); }
    // The same for another database of this engine (one that need not exist).
    QString CadenaDeBase(const QString& base) const { return base_->CadenaDeBase(base); }
    // Runs the batches of the engine's own schema script that create these tables, as velmora-db
    // crear does (T-SQL through the emulation on SQLite, citext columns on PostgreSQL).
    void CrearTablasDelEsquema(const QStringList& tablas);
    // Opens the main DB_Dll session on this test's database, installed while the test runs.
    void AbrirSesion();

    // First column of the first row, read through a connection of its own; invalid when no row.
    QVariant Valor(const QString& consulta);
    // The same read on a given connection (what it sees inside its own transaction, its identity).
    static QVariant Valor(const QString& consulta, ado::Connection& conexion);

    CarpetaDePrueba carpeta;
    ado::Connection cn;
    DB_Dll db;

private:
    std::optional<pruebas::BaseDeDatosDePrueba> base_;
};

// The same with the schema's vehicle-type table in place and reads made on the test's own
// connection (what it sees inside its transaction, its identity).
class BaseConQuendal : public BaseDeMotor {
protected:
    void SetUp() override;
    QVariant Valor(const QString& consulta) { return BaseDeMotor::Valor(consulta, cn); }
};
