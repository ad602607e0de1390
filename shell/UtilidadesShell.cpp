#include "shell/UtilidadesShell.h"

#include "platform/ArchivosAnsi.h"

#include <QFile>

namespace inicio {

QString FormatoFechaHora() { return QStringLiteral("dd/mm/yy hh:mm"); }
QString FormatoFecha() { return QStringLiteral("dd/mm/yy"); }
QString FormatoHora() { return QStringLiteral("hh:mm"); }

bool ExisteArchivo(const QString& archivo) {
    const QString ruta = QString(archivo).remove(QLatin1Char('"'));
    // A FIFO or a device under the name would hang the open or read forever: it is no file.
    if (!plataforma::EsArchivoComun(ruta)) return false;
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly);
}

}  // namespace inicio
