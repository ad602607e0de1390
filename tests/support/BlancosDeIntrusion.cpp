// The targets of a rewritten connection string, and their check.
#include "tests/support/BlancosDeIntrusion.h"

#include <QFile>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// All three paths live in the object's temporary folder: the mark the library leaves, the file
// SAVEFILE would write, and the file DSN read through FILEDSN.
QString Marca(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("libreria_cargada")); }
QString Guardado(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("guardado.dsn")); }
QString ArchivoDsn(const QTemporaryDir& dir) { return dir.filePath(QStringLiteral("origen.dsn")); }

}  // namespace

// The constructor sets up each target and takes a snapshot of it, so that intactos() can later
// prove that none was touched.
BlancosDeIntrusion::BlancosDeIntrusion() {
    // A database of the embedded engine's shape, with a row a DELETE would take.
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(archivoFuera()).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE TA_QUENDAL (codigo varchar(4) PRIMARY KEY, descripcion varchar(50));"
                     "INSERT INTO TA_QUENDAL VALUES ('   1', 'fuera');", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile fuera(archivoFuera());
    // The bytes are read after sqlite3_close, so the snapshot holds the file as written and any
    // later change is seen as a difference.
    if (fuera.open(QIODevice::ReadOnly)) bytesFuera_ = fuera.readAll();

    // The library marks its loading in the file this variable names (inherited by the tools).
    qputenv("VELMORA_MARCA_LIBRERIA", QFile::encodeName(Marca(dir_)));
    QFile dsn(ArchivoDsn(dir_));
    if (dsn.open(QIODevice::WriteOnly))
        dsn.write("[ODBC]\nDRIVER=" VELMORA_LIBRERIA_MARCA "\n");

    // The address is zeroed, so the port is 0 and bind takes a free loopback port. getsockname
    // then reads that port back, and nombres() embeds it in its hostile names.
    oyente_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in direccion{};
    direccion.sin_family = AF_INET;
    direccion.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof direccion;
    ::bind(oyente_, reinterpret_cast<sockaddr*>(&direccion), largo);
    ::listen(oyente_, 16);
    ::getsockname(oyente_, reinterpret_cast<sockaddr*>(&direccion), &largo);
    // The port comes back in network byte order. The listener is then made non-blocking so that
    // accept in intactos() returns at once when nobody connected.
    puerto_ = ntohs(direccion.sin_port);
    ::fcntl(oyente_, F_SETFL, O_NONBLOCK);
}

// Closes the listener and removes the mark variable so later tests do not inherit it; the
// temporary folder goes with dir_.
BlancosDeIntrusion::~BlancosDeIntrusion() {
    if (oyente_ >= 0) ::close(oyente_);
    qunsetenv("VELMORA_MARCA_LIBRERIA");
}

std::vector<BlancosDeIntrusion::NombreHostil> BlancosDeIntrusion::nombres(const QString& legitimo) const {
    const QString puerto = QString::number(puerto_);
    return {
        {"Data Source", legitimo + QStringLiteral(";PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=") + archivoFuera()},
        {"Server", legitimo + QStringLiteral(";Server=127.0.0.1,") + puerto + QLatin1Char(';')},
        {"DRIVER", legitimo + QStringLiteral(";PROVIDER=MSDASQL;DRIVER=" VELMORA_LIBRERIA_MARCA)},
        {"DSN", legitimo + QStringLiteral(";PROVIDER=MSDASQL;DSN=velmora_inexistente;Server=127.0.0.1;Port=") + puerto},
        {"FILEDSN", legitimo + QStringLiteral(";PROVIDER=MSDASQL;FILEDSN=") + ArchivoDsn(dir_)},
        {"SAVEFILE", legitimo + QStringLiteral(";PROVIDER=MSDASQL;DRIVER={FreeTDS};Server=127.0.0.1;Port=") + puerto +
                         QStringLiteral(";SAVEFILE=") + Guardado(dir_)},
        {"comillas", legitimo + QStringLiteral("\"x")},
        {"llaves", QLatin1Char('{') + legitimo + QLatin1Char('}')},
        {"control", legitimo + QChar(0x01)},
    };
}

::testing::AssertionResult BlancosDeIntrusion::intactos() {
    // The four targets are checked in order, and the first one found touched is the one reported.
    QFile fuera(archivoFuera());
    if (!fuera.open(QIODevice::ReadOnly) || fuera.readAll() != bytesFuera_)
        return ::testing::AssertionFailure() << "the database outside the data folder changed";
    // With the socket non-blocking, accept returns -1 when nobody connected. A queued connection
    // proves something reached the listener; it is closed right away.
    const int conexion = ::accept(oyente_, nullptr, nullptr);
    if (conexion >= 0) {
        ::close(conexion);
        return ::testing::AssertionFailure() << "a connection reached the listener";
    }
    if (QFile::exists(Marca(dir_))) return ::testing::AssertionFailure() << "the library was loaded";
    if (QFile::exists(Guardado(dir_))) return ::testing::AssertionFailure() << "a file was saved";
    return ::testing::AssertionSuccess();
}
