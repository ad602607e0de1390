/*
 * Works out the program's folders and resource files, and the machine and user names, on Linux.
 * Every folder derives from the executable's resolved path, read once from /proc/self/exe.
 * CarpetaAplicacion picks the folder to write in, and CarpetasDeRecursos adds the read-only ones.
 * RutaEnCarpeta then matches names inside them without case, as Windows file names behave.
 * VariableEntorno likewise finds environment variables without case, scanning environ when the
 * exact name is unset or empty.
 */
#include "platform/Carpetas.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

extern char** environ;

namespace plataforma {

namespace {

QString rutaDelEjecutable() {
    // canonicalFilePath resolves symlinks, so a link to the program yields the real folder; the
    // static keeps it for the process's life.
    static const QString ruta = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return ruta;
}

}  // namespace

QString CarpetaEjecutable() { return QFileInfo(rutaDelEjecutable()).absolutePath(); }

QString NombreEjecutable() {
    // Asked for by every statement the database object rewrites: worked out once.
    static const QString nombre = QFileInfo(rutaDelEjecutable()).completeBaseName();
    return nombre;
}

QString CarpetaDatosInstalados() {
    const QString ejecutable = CarpetaEjecutable();
    // Only an executable in a folder named exactly "bin" can be an installed layout, and the share
    // folder must also exist.
    if (QFileInfo(ejecutable).fileName() != QLatin1String("bin")) return QString();
    const QString datos = QDir::cleanPath(ejecutable + QStringLiteral("/../share/velmora"));
    return QFileInfo(datos).isDir() ? datos : QString();
}

QStringList CarpetasDeRecursos() {
    QStringList carpetas;
    // The order sets priority, so a file in the application folder shadows the installed one.
    // Empty entries and repeats are dropped, as when the application folder is the executable's
    // folder.
    for (const QString& c : {CarpetaAplicacion(), CarpetaEjecutable(), CarpetaDatosInstalados()}) {
        if (!c.isEmpty() && !carpetas.contains(c)) carpetas << c;
    }
    return carpetas;
}

QString RutaRecurso(const QString& nombre) {
    for (const QString& carpeta : CarpetasDeRecursos()) {
        const QString ruta = RutaEnCarpeta(carpeta, nombre);
        if (QFileInfo::exists(ruta)) return ruta;
    }
    return QString();
}

QString CarpetaAplicacion() {
    const QString forzada = VariableEntorno(QStringLiteral("VELMORA_HOME"));
    // A relative VELMORA_HOME is resolved against the current directory, then cleaned.
    if (!forzada.isEmpty()) return QDir::cleanPath(QDir(forzada).absolutePath());
    const QString ejecutable = CarpetaEjecutable();
    // A writable folder without an installed share folder is used as it is; an installed program
    // falls through to the per-user folder even when its folder is writable.
    if (QFileInfo(ejecutable).isWritable() && CarpetaDatosInstalados().isEmpty()) return ejecutable;
    QString datos = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (datos.isEmpty()) datos = QDir::homePath() + QStringLiteral("/.local/share");
    const QString carpeta = datos + QStringLiteral("/velmora");
    // Created here so callers can write into it at once; a failure is not reported.
    QDir().mkpath(carpeta);
    return carpeta;
}

QString RutaEnCarpeta(const QString& carpeta, const QString& nombre) {
    QString actual = carpeta;
    // Backslashes count as separators and empty parts are skipped, so "Styles\x.qss" and
    // "Styles//x.qss" both give Styles and x.qss.
    const QStringList partes = QString(nombre).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& parte : partes) {
        QString encontrado;
        // An exact-case hit avoids listing the folder.
        if (QFileInfo::exists(actual + QLatin1Char('/') + parte)) {
            encontrado = parte;
        } else {
            const QStringList entradas = QDir(actual).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            for (const QString& e : entradas) {
                if (e.compare(parte, Qt::CaseInsensitive) == 0) {
                    encontrado = e;
                    break;
                }
            }
        }
        // With no match, the given spelling is kept. Later parts under a missing folder find
        // nothing to list and keep theirs too.
        actual += QLatin1Char('/') + (encontrado.isEmpty() ? parte : encontrado);
    }
    return actual;
}

QString RutaAplicacion(const QString& nombre) { return RutaEnCarpeta(CarpetaAplicacion(), nombre); }

QString VariableEntorno(const QString& nombre) {
    // qgetenv gives empty both for unset and for empty variables, so an empty exact value falls
    // through to the case-blind scan.
    const QByteArray exacto = qgetenv(nombre.toLocal8Bit().constData());
    if (!exacto.isEmpty()) return QString::fromLocal8Bit(exacto);
    for (char** e = environ; e && *e; ++e) {
        const QString entrada = QString::fromLocal8Bit(*e);
        const qsizetype igual = entrada.indexOf(QLatin1Char('='));
        // The first case-blind match in environ wins; `igual > 0` skips entries that begin with
        // "=".
        if (igual > 0 && entrada.left(igual).compare(nombre, Qt::CaseInsensitive) == 0) return entrada.mid(igual + 1);
    }
    return QString();
}

QString NombreEquipo() {
    QString nombre = QSysInfo::machineHostName();
    const qsizetype punto = nombre.indexOf(QLatin1Char('.'));
    if (punto > 0) nombre.truncate(punto);  // the short name, as a Windows computer name
    return nombre;
}

QString NombreUsuarioSistema() {
    // The effective user's passwd entry comes first; USER is read only when that lookup fails.
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name) return QString::fromLocal8Bit(pw->pw_name);
    return VariableEntorno(QStringLiteral("USER"));
}

}  // namespace plataforma
