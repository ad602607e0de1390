// "Registrar" of the access dialog: the connection in the boxes is tested against its server
// (the suite's convention login first, then the typed one) and appended to BASES.TXT.
#include "access/frmAcceso.h"

#include "access/ArchivoBases.h"
#include "platform/Carpetas.h"
#include "platform/Dialogos.h"
#include "platform/EjecutorPasos.h"
#include "platform/Procesos.h"
#include "shell/Sesiones.h"
#include "helper/Utilidades.h"
#include "ado/proveedor.h"

#include <QFileInfo>
#include <QLineEdit>

using inicio::SesionDB;
using ayuda::Utilidades;

namespace acceso {

// The steps run in order under EjecutarPasos; any failure sets resultado false and the handler
// answers Seguir, so the later steps still run. A failed Open makes the last step skip its close,
// and a failed first close also makes the result false.
bool frmAcceso::ExisteBaseDeDatos(const QString& servidor, const QString& dbname, const QString& usuario, const QString& password,
                                  const QString& proveedor) {
    bool resultado = true;
    QString cadena;
    plataforma::EjecutarPasos(
        {
            [&] { if (SesionDB().gOpenFlag) SesionDB().gCnn().Close(); },
            [&] {
                SesionDB().gCnn().ComprobarNombres(servidor, dbname, usuario);
                // Only the password goes through ado::ValorCadenaConexion; provider, server,
                // database and user go into the string as they are.
                cadena = QStringLiteral("PROVIDER=") + proveedor + QStringLiteral(";") + QStringLiteral("Server=") + servidor + QStringLiteral(";") +
                         QStringLiteral("Database =") + dbname + QStringLiteral(";") + QStringLiteral("UId=") + usuario + QStringLiteral(";") +
                         QStringLiteral("Pwd=") + ado::ValorCadenaConexion(password) + QStringLiteral(";");
            },
            [&] { SesionDB().gCnn().Open(cadena, QString(), QString(), -1); },
            [&] { if (resultado) SesionDB().gCnn().Close(); },
        },
        [&](const plataforma::ErrorEjecucion&) {
            resultado = false;
            return plataforma::Respuesta::Seguir;
        });
    return resultado;
}

void frmAcceso::CmdRegistrar_Click() {
    using namespace plataforma::estilo;
    const Utilidades u;
    QString nombre;
    bool probada = false;   // the convention login worked: straight to writing
    bool saltar = false;    // an unexpected error: on with ODBC, closing and the list
    auto servidor = [this] { return TxtServidor->text(); };
    auto base = [this] { return TxtDbName->text(); };
    plataforma::EjecutarPasos(
        {
            [&] { nombre = NombreConexion(base(), servidor()); },
            [&] {
                // Cleared first because DatosBase leaves it unchanged when no entry matches; a
                // non-empty value afterwards means the name is already registered. Example:
                // "Almacen" on "srv01:1433" is looked up as "ALMACEN / SRV01".
                servidorEncontrado_.clear();
                DatosBase(nombre);
                if (servidorEncontrado_.isEmpty()) return plataforma::Flujo::Siguiente;
                plataforma::MsgBox(QStringLiteral("La conexion que intenta registrar ya existe "), vbInformation, QStringLiteral("Atencion"));
                return plataforma::Flujo::Terminar;
            },
            [&] {
                // A port value of zero becomes 1433; the port is kept only in puertoRecordado_ and
                // never goes into the file.
                const double puerto = u.ValorNumerico(TxtPuerto->text());
                puertoRecordado_ = puerto == 0 ? QStringLiteral("1433") : QString::number(puerto);
            },
            [&] {
                for (QLineEdit* caja : {TxtServidor, TxtUserId, TxtUserPassword, TxtDbName}) caja->setText(caja->text().trimmed());
            },
            [&] { probada = ExisteBaseDeDatos(servidor(), base().toUpper(), base().toUpper(), base().toUpper(), QStringLiteral("SQLOLEDB")); },
            // Each statement is a step of its own: the close fails with 3704 whenever the test
            // above already closed the session, and only that statement may be skipped.
            [&] { if (!probada && !saltar && SesionDB().gOpenFlag) SesionDB().gCnn().Close(); },
            [&] { if (!probada && !saltar) SesionDB().gServidor = servidor(); },
            [&] { if (!probada && !saltar) SesionDB().gUsuario = TxtUserId->text(); },
            [&] { if (!probada && !saltar) SesionDB().gUserPassWord = TxtUserPassword->text(); },
            [&] { if (!probada && !saltar) SesionDB().gDBName = base(); },
            [&] { if (!probada && !saltar) SesionDB().OpenServerADODB(false, 3, QString(), true, true); },
            [&] {
                // Reached after the convention test failed: when the typed login did not set
                // gOpenFlag either, the operator is told and nothing is written. On success, the
                // entry written next stores the database name as both user and password, not the
                // typed login.
                if (probada || saltar || SesionDB().gOpenFlag) return plataforma::Flujo::Siguiente;
                plataforma::MsgBox(QStringLiteral("NO SE PUDO CONECTAR AL SERVIDOR ") + servidor() +
                                       QStringLiteral(" VERIFIQUE EL NOMBRE DE USUARIO Y PASSWORD INGRESADO"),
                                   vbInformation, QStringLiteral("AVISO AL OPERADOR"));
                return plataforma::Flujo::Terminar;
            },
            [&] { if (!saltar) GrabarConexion(nombre, base(), base(), base(), servidor()); },
            [&] {
                // The suite's ODBC set-up program, when it is installed beside this one.
                for (const char* nombreOdbc : {"ODBC", "ODBC.exe"}) {
                    // The first of the two names found as a file in the application folder is
                    // started; with neither present nothing runs. gDBName holds the typed database
                    // only when the typed login ran; otherwise it keeps the session's earlier
                    // value.
                    const QString ruta = plataforma::RutaAplicacion(QString::fromLatin1(nombreOdbc));
                    if (!QFileInfo(ruta).isFile()) continue;
                    plataforma::IniciarPrograma(ruta, {QStringLiteral("Server=") + servidor() + QStringLiteral(";DB=") + SesionDB().gDBName + QStringLiteral(";")});
                    break;
                }
            },
            [&] { if (SesionDB().gCnn().State() != ado::adStateClosed) SesionDB().gCnn().Close(); },
            [&] { llenarlist(); },
        },
        [&](const plataforma::ErrorEjecucion& e) {
            // Compared as unsigned, so a negative Number can match 0x80070420.
            const uint32_t numero = static_cast<uint32_t>(e.Number);
            // These numbers pass silently and the next step runs; any other error is shown once
            // and sets saltar.
            if (numero == 3704 || numero == 1056 || numero == 0x80070420u || numero == 440 || numero == 20480) return plataforma::Respuesta::Seguir;
            plataforma::MsgBox(QStringLiteral("SQL Server start failed.  ") + QStringLiteral("\r") + QStringLiteral("SQL-DMO error:  ") +
                               QString::number(e.Number) + QLatin1Char(' ') + e.Description);
            // saltar turns off the remaining login steps and the writing, while the ODBC program,
            // the close and the list refresh still run.
            saltar = true;
            return plataforma::Respuesta::Seguir;
        });
}

}  // namespace acceso
