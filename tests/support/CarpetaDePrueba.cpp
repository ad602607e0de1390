/*
 * Gives a test its own temporary application folder by pointing VELMORA_HOME at a QTemporaryDir
 * while the object lives. On destruction it restores the variable's earlier value, or unsets it if
 * it was not set before. Helpers write and read files by name under that folder and put
 * non-regular entries under file names.
 */
#include "tests/support/CarpetaDePrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

// The object records both the old value and whether the variable was set at all, so that a
// variable that was set to empty is restored as set.
CarpetaDePrueba::CarpetaDePrueba() : anterior_(qgetenv("VELMORA_HOME")), habiaAnterior_(qEnvironmentVariableIsSet("VELMORA_HOME")) {
    qputenv("VELMORA_HOME", QFile::encodeName(dir_.path()));
}

CarpetaDePrueba::~CarpetaDePrueba() {
    if (habiaAnterior_) qputenv("VELMORA_HOME", anterior_);
    else qunsetenv("VELMORA_HOME");
}

void CarpetaDePrueba::escribir(const QString& nombre, const QByteArray& bytes) const {
    const QString ruta = archivo(nombre);
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
}

QByteArray CarpetaDePrueba::leer(const QString& nombre) const {
    QFile f(archivo(nombre));
    // A file that is missing or cannot be opened reads as empty bytes.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void CarpetaDePrueba::crearNoArchivo(const QString& nombre, NoArchivo clase) const {
    const QString ruta = archivo(nombre);
    switch (clase) {
        case NoArchivo::Fifo: ::mkfifo(QFile::encodeName(ruta).constData(), 0644); break;
        case NoArchivo::Carpeta: QDir().mkpath(ruta); break;
        // The device case is a symbolic link to /dev/zero rather than a real device node.
        case NoArchivo::Dispositivo: QFile::link(QStringLiteral("/dev/zero"), ruta); break;
    }
}
