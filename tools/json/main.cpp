// velmora-json: the JSON toolkit from the command line. "eval" runs a script file and prints
// the text it produces; "parse" prints a file's tree as strict JSON and the reader's error log.
#include "platform/Dialogos.h"
#include "platform/ErrorEjecucion.h"
#include "json/JSON.h"
#include "json/JsonEstricto.h"
#include "json/cJSONScript.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>
#include <string>

namespace {

constexpr const char* Uso =
    "Uso:\n"
    "  velmora-json eval ARCHIVO\n"
    "  velmora-json parse ARCHIVO\n";

constexpr int SalidaDeUso = 3;

void Escribir(std::FILE* destino, QStringView texto) {
    const QByteArray bytes = texto.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), destino);
}

// Boxes on the terminal: messages go to the standard error; an input box asks there and reads
// one line from the standard input, where an empty line takes the default and the end of the
// input answers as Cancel.
class DialogosDeTerminal final : public plataforma::ServicioDialogos {
public:
    int MsgBox(const QString& texto, int estilo, const QString& titulo) override {
        Escribir(stderr, QStringLiteral("[%1] %2\n").arg(titulo, texto));
        return plataforma::RespuestaPorDefecto(estilo);
    }
    QString InputBox(const QString& texto, const QString& titulo, const QString& defecto) override {
        Escribir(stderr, QStringLiteral("[%1] %2 [%3]: ").arg(titulo, texto, defecto));
        std::fflush(stderr);
        std::string linea;
        int c;
        bool leido = false;
        while ((c = std::fgetc(stdin)) != EOF) {
            leido = true;
            if (c == '\n') break;
            linea.push_back(char(c));
        }
        if (!leido) return QString();
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        return linea.empty() ? defecto : QString::fromStdString(linea);
    }
};

bool LeerArchivo(const QString& ruta, QByteArray& bytes) {
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        Escribir(stderr, QStringLiteral("No se puede leer el archivo %1: %2\n").arg(ruta, archivo.errorString()));
        return false;
    }
    bytes = archivo.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF")) bytes.remove(0, 3);
    return true;
}

int Evaluar(const QString& texto) {
    DialogosDeTerminal terminal;
    plataforma::InstalarDialogos(&terminal);
    json::cJSONScript guion;
    QString resultado;
    try {
        resultado = guion.Eval(texto);
    } catch (const plataforma::ErrorRuntime& e) {
        plataforma::InstalarDialogos(nullptr);
        Escribir(stderr, QStringLiteral("Error %1: %2\n").arg(e.numero()).arg(e.error().Description));
        return 2;
    }
    plataforma::InstalarDialogos(nullptr);
    Escribir(stdout, resultado + QLatin1Char('\n'));
    return json::JsonErrorText().isEmpty() ? 0 : 1;
}

// The reader takes the file's bytes: most documents are ASCII and need no conversion.
int Analizar(const QByteArray& texto) {
    const json::ValorJson arbol = json::JsonDecode(texto);
    if (!arbol.esVacio()) {
        json::JsonEstricto(arbol, [](QStringView pieza) { Escribir(stdout, pieza); });
        Escribir(stdout, u"\n");
    }
    const QString registro = json::JsonErrorText();
    Escribir(stderr, registro);
    return registro.isEmpty() ? 0 : 1;
}

int Ejecutar(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList argumentos = app.arguments().mid(1);
    if (argumentos.size() != 2 || (argumentos.at(0) != QLatin1String("eval") && argumentos.at(0) != QLatin1String("parse"))) {
        std::fputs(Uso, stderr);
        return SalidaDeUso;
    }
    QByteArray bytes;
    if (!LeerArchivo(argumentos.at(1), bytes)) return SalidaDeUso;
    return argumentos.at(0) == QLatin1String("eval") ? Evaluar(QString::fromUtf8(bytes)) : Analizar(bytes);
}

}  // namespace

// An error nothing else handles, a failed allocation above all, ends the tool as it would end the
// program: its number and Spanish description, and status 1. By now the tree and the texts are
// gone, so there is room to write it.
int main(int argc, char** argv) {
    try {
        return Ejecutar(argc, argv);
    } catch (const std::exception& e) {
        const plataforma::ErrorEjecucion error = plataforma::ErrorDeExcepcion(e);
        Escribir(stderr, QStringLiteral("Error %1: %2\n").arg(error.Number).arg(error.Description));
        return 1;
    }
}
