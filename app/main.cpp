// Ta_Quendal: builds the program-wide objects, installs them where the layers look for them and
// opens the window, whose load runs the start-up; its unload ends the program.
#include "platform/AplicacionSinEscape.h"
#include "platform/Apariencia.h"
#include "platform/Carpetas.h"
#include "maintenance/FRMTA_QUENDAL.h"
#include "shell/MensajeError.h"
#include "app/ServiciosPrograma.h"
#include "platform/UltimoRecurso.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using inicio::CarpetaRegistroShell;
using mantenimiento::FRMTA_QUENDAL;

namespace {

void MostrarUso() {
    std::printf(
        "Uso: Ta_Quendal [\"TEXTO DE COMANDO\"]\n"
        "Mantenimiento de los tipos de vehículos (tabla TA_QUENDAL).\n\n"
        "Parámetros del texto de comando (cada valor termina en el primer ';'):\n"
        "  @Server=SERVIDOR        servidor de base de datos ((localdb) para la base embebida)\n"
        "  @DbName=BASE            base de datos\n"
        "  @Usuario=USUARIO        usuario de la aplicación\n"
        "  @UsuarioLogeado=USUARIO usuario que ya inició la sesión\n"
        "  @Password=CLAVE         clave del usuario\n"
        "  @ParametroAdicional=    valor para la auditoría\n"
        "  @Menu=OPCION            opción de menú que inició el programa\n"
        "  @Caja=N                 número de caja (1 si falta)\n\n"
        "Ejemplo:\n"
        "  Ta_Quendal \"@Server=(localdb); @DbName=DEMO; @Usuario=ADMIN; @Password=admin; @ParametroAdicional=; @Caja=1;zento@\"\n\n"
        "Sin servidor o sin usuario el programa los pide en el diálogo de acceso.\n"
        "Carpeta de la aplicación: la del programa si se puede escribir en ella y no está instalado (un bin/\n"
        "con share/velmora/ al lado), si no ~/.local/share/velmora;\n"
        "la variable de entorno VELMORA_HOME nombra otra. Allí están Velmora.INI (opciones, solo lectura),\n"
        "BASES.TXT, CXERR.LOG y las bases embebidas en datos/.\n"
        "  --help, -h   muestra este texto\n"
        "  --version    muestra la versión\n");
}

// Qt ends a program without a display with advice that does not apply: while the application
// starts, its messages give way to one Spanish line and the exit status 1.
void SinPantalla(QtMsgType tipo, const QMessageLogContext&, const QString&) {
    if (tipo != QtFatalMsg) return;
    const QByteArray pantalla = qgetenv("WAYLAND_DISPLAY").isEmpty() ? qgetenv("DISPLAY") : qgetenv("WAYLAND_DISPLAY");
    std::fprintf(stderr, "Ta_Quendal: no se puede abrir la pantalla%s%s%s. El programa necesita una sesión gráfica "
                         "(las variables DISPLAY o WAYLAND_DISPLAY).\n",
                 pantalla.isEmpty() ? "" : " \"", pantalla.constData(), pantalla.isEmpty() ? "" : "\"");
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        MostrarUso();
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("Ta_Quendal %s\n", VERSION_TA_QUENDAL);
        return 0;
    }
    const QtMessageHandler anterior = qInstallMessageHandler(SinPantalla);
    plataforma::AplicacionSinEscape app(argc, argv);
    qInstallMessageHandler(anterior);
    plataforma::PrepararAplicacion();
    plataforma::InstalarRegistroUltimoRecurso([] { return plataforma::RutaEnCarpeta(CarpetaRegistroShell(), QStringLiteral("CXERR.LOG")); });
    ServiciosPrograma servicios;

    FRMTA_QUENDAL ventana(&servicios.gConsulta);
    // The load may leave an error unhandled; the runtime's box and the end follow.
    plataforma::SinEscape([&] { ventana.Form_Load(); });
    ventana.show();
    return app.exec();
}
