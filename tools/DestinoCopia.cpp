#include "tools/DestinoCopia.h"

#include "tools/CrearBase.h"
#include "tools/CrearBaseServidor.h"

#include "ado/Connection.h"
#include "ado/proveedor.h"
#include "db/DB_Dll.h"
#include "platform/Carpetas.h"
#include "platform/ErrorEjecucion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace velmoradb {

namespace {

class Local final : public DestinoCopia {
public:
    // The copy is written beside the target under a name the name rule refuses ("+"), so it can
    // never be another company's database; the file is opened by its path, which the rule does
    // not read. The path is given relative to the application folder: only the name's own
    // characters, none of them a separator of the connection string, reach it.
    explicit Local(const QString& base)
        : base_(base.trimmed()), ruta_(ado::RutaBaseLocal(base_)),
          rutaTemporal_(QFileInfo(ruta_).dir().filePath(base_ + QStringLiteral("+copia.db"))) {}

    QString nombre() const override { return base_; }
    bool existe() override { return QFile::exists(ruta_); }
    QString cadenaActual() const override { return CadenaConexionLocal(base_); }
    bool enUso() override { return ado::BaseEnUso(ruta_); }

    QString preparar(const QString& esquemaDe) override {
        if (QFile::encodeName(QFileInfo(rutaTemporal_).fileName()).size() > 255)
            plataforma::Lanzar(52, QStringLiteral("El nombre %1 es demasiado largo para copiar a él.").arg(base_));
        BorrarArchivos(rutaTemporal_);
        const QString cadena = QStringLiteral("PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=%1;")
                                   .arg(QDir(plataforma::CarpetaAplicacion()).relativeFilePath(rutaTemporal_));
        CrearArchivoConScripts(rutaTemporal_, cadena, EsquemaLocal(esquemaDe));
        return cadena;
    }

    void colocar() override {
        BorrarArchivos(ruta_);
        if (!QFile::rename(rutaTemporal_, ruta_))
            plataforma::Lanzar(75, QStringLiteral("No se pudo mover %1 a %2.").arg(rutaTemporal_, ruta_));
    }

    void descartar() override { BorrarArchivos(rutaTemporal_); }
    void prepararEstadisticas() override { CrearEstadisticasLocales(base_); }

private:
    QString base_;
    QString ruta_;
    QString rutaTemporal_;
};

class Servidor final : public DestinoCopia {
public:
    Servidor(const QString& origen, const QString& base) : origen_(origen), base_(base.trimmed()) {}

    int abrir() {
        if (const int codigo = AbrirMantenimiento(mantenimiento_, origen_)) return codigo;
        nombre_ = NombreEnServidor(mantenimiento_, "pg_database", "datname", base_);
        existe_ = !nombre_.isEmpty();
        if (!existe_) nombre_ = base_.toLower();
        temporal_ = nombre_ + QStringLiteral("+copia");
        return 0;
    }

    QString nombre() const override { return nombre_; }
    bool existe() override { return existe_; }
    QString cadenaActual() const override { return CadenaOrigen(origen_, nombre_); }

    bool enUso() override {
        // Client sessions only: the server's own workers (autovacuum, after a copy's many rows) are
        // no program that has the database open, and would refuse the copy they follow.
        const QString consulta = QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = %1 AND pid <> pg_backend_pid() "
                                                "AND backend_type = 'client backend'")
                                     .arg(DB_Dll::SQLValue(nombre_));
        // A backend whose client just disconnected (this tool's own look at the target) ends a
        // moment later: it is given two seconds before the database counts as in use.
        for (int intento = 0; intento < 20; ++intento) {
            if (Escalar(mantenimiento_, consulta).toInt() == 0) return false;
            QThread::msleep(100);
        }
        return true;
    }

    QString preparar(const QString& esquemaDe) override {
        descartar();
        // The log-in role is the target's, so the grants follow the database when it is renamed.
        PrepararBase(mantenimiento_, origen_, temporal_, EsquemaServidor(esquemaDe), base_);
        return CadenaOrigen(origen_, temporal_);
    }

    void colocar() override {
        if (existe_) {
            // An administrator's empty database keeps its owner.
            const QString dueno = Escalar(mantenimiento_, QStringLiteral("SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname = %1")
                                                              .arg(DB_Dll::SQLValue(nombre_)))
                                      .toString();
            mantenimiento_.Execute(QStringLiteral("DROP DATABASE ") + Citado(nombre_));
            mantenimiento_.Execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(Citado(temporal_), Citado(nombre_)));
            if (!dueno.isEmpty()) mantenimiento_.Execute(QStringLiteral("ALTER DATABASE %1 OWNER TO %2").arg(Citado(nombre_), Citado(dueno)));
        } else {
            mantenimiento_.Execute(QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(Citado(temporal_), Citado(nombre_)));
        }
    }

    void descartar() override {
        mantenimiento_.Execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(Citado(temporal_)));
    }

    void prepararEstadisticas() override {
        if (PrepararEstadisticas(mantenimiento_, origen_, base_))
            Informar(QStringLiteral("Base %1 preparada en el servidor %2.").arg(QLatin1String(BaseEstadisticas), origen_));
    }

private:
    QString origen_;
    QString base_;
    QString nombre_;
    QString temporal_;
    bool existe_ = false;
    ado::Connection mantenimiento_;
};

}  // namespace

std::unique_ptr<DestinoCopia> DestinoLocal(const QString& base) { return std::make_unique<Local>(base); }

std::unique_ptr<DestinoCopia> DestinoServidor(const QString& origen, const QString& base, int& codigo) {
    auto destino = std::make_unique<Servidor>(origen, base);
    codigo = destino->abrir();
    if (codigo) return nullptr;
    return destino;
}

}  // namespace velmoradb
