/*
 * Starts a detached program and returns its process id, or 0 when it fails to start; also lets
 * pending non-input events run without accepting clicks or keys.
 */
#include "platform/Procesos.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>

namespace plataforma {

qint64 IniciarPrograma(const QString& programa, const QStringList& argumentos, const QString& carpeta) {
    qint64 pid = 0;
    if (!QProcess::startDetached(programa, argumentos, carpeta, &pid)) return 0;
    return pid;
}

void ProcesarEventosPendientes() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace plataforma
