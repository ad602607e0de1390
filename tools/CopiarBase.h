// velmora-db copiar: a company database moved between the embedded engine and a PostgreSQL
// server (either way), with the suite's schema made on the target and every row checked there.
#pragma once

#include <QString>

namespace velmoradb {

struct OpcionesCopiar {
    QString servidor;
    QString base;
    QString aServidor;
    QString aBase;       // the source's name when empty
    bool reemplazar = false;
};

// The target is built beside (a file or a database under a temporary name) and put in place only
// once every table's rows were copied and checked, so an interrupted copy leaves either the old
// target or none. Returns the process exit code.
int CopiarBase(const OpcionesCopiar& opciones);

}  // namespace velmoradb
