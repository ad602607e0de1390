// velmora-json run as a process: what each command prints where, and its exit codes; and, under a
// bound on its address space, the memory it needs and how it ends when there is not enough.
#include "tests/support/CarpetaDePrueba.h"
#include "json/JsonEstricto.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

constexpr qint64 MB = 1024 * 1024;

struct Resultado {
    int codigo = -1;
    QByteArray salida;
    QByteArray errores;
};

class VelmoraJson : public ::testing::Test {
protected:
    CarpetaDePrueba carpeta;

    // `limite` bounds the tool's address space, in bytes; its standard output goes to `salida`
    // when given, instead of being collected.
    Resultado Ejecutar(const QString& orden, const QByteArray& contenido, const QByteArray& entrada = QByteArray(), qint64 limite = 0,
                       const QString& salida = QString()) {
        carpeta.escribir(QStringLiteral("guion.json"), contenido);
        QProcess proceso;
        if (limite > 0) {
            proceso.setChildProcessModifier([limite] {
                const rlimit r{rlim_t(limite), rlim_t(limite)};
                setrlimit(RLIMIT_AS, &r);
            });
        }
        if (!salida.isEmpty()) proceso.setStandardOutputFile(salida);
        proceso.start(QStringLiteral(VELMORA_JSON_PROGRAMA), {orden, carpeta.archivo(QStringLiteral("guion.json"))});
        proceso.write(entrada);
        proceso.closeWriteChannel();
        EXPECT_TRUE(proceso.waitForFinished(60000));
        return {proceso.exitStatus() == QProcess::NormalExit ? proceso.exitCode() : -1, proceso.readAllStandardOutput(),
                proceso.readAllStandardError()};
    }
};

}  // namespace

TEST_F(VelmoraJson, EvalImprimeElResultadoYPreguntaPorLaEntrada) {
    Resultado r = Ejecutar("eval", R"([{"return":"añ"}, {"alert":{"message":"aviso","title":"T"}}, "€"])");
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.salida, QByteArray("añ€\n"));
    EXPECT_EQ(r.errores, QByteArray("[T] aviso\n"));

    const QByteArray pregunta = R"([{"input":{"prompt":"Nombre","title":"Datos","default":"nadie"}}, "|",
                                    {"input":{"prompt":"Otro","title":"Datos","default":"nadie"}}, "|",
                                    {"input":{"prompt":"Fin","title":"Datos","default":"nadie"}}])";
    // One line each; an empty line takes the default; the end of the input cancels.
    r = Ejecutar("eval", pregunta, "José\r\n\n");
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.salida, QByteArray("José|nadie|\n"));
    EXPECT_TRUE(r.errores.contains("[Datos] Nombre [nadie]: ")) << r.errores.constData();
}

TEST_F(VelmoraJson, EvalDistingueErroresDelLectorYDelGuion) {
    Resultado r = Ejecutar("eval", R"({"a":1,"a":2})");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.salida, QByteArray("\n"));
    EXPECT_EQ(r.errores, QByteArray("[Parser Error] Esta clave ya está asociada con un elemento de esta colección: a\r\n\n"));

    r = Ejecutar("eval", "[1]");
    EXPECT_EQ(r.codigo, 2);
    EXPECT_EQ(r.salida, QByteArray());
    EXPECT_EQ(r.errores, QByteArray("Error 424: Se requiere un objeto\n"));
}

TEST_F(VelmoraJson, ParseEscribeJsonEstrictoYElRegistro) {
    Resultado r = Ejecutar("parse", "\xEF\xBB\xBF// pedido\n{id:7, 'precio': 1234567890123456789.012345678, \"x\":[true,null,\"a\\u00e9\"]}");
    EXPECT_EQ(r.codigo, 0);
    EXPECT_EQ(r.salida, QByteArray("{\n  \"id\": 7,\n  \"precio\": 1234567890123456789.012345678,\n  \"x\": [\n    true,\n    null,\n    \"aé\"\n  ]\n}\n"));
    EXPECT_EQ(r.errores, QByteArray());

    r = Ejecutar("parse", "[1,2,]");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.salida, QByteArray("[\n  1,\n  2\n]\n"));
    EXPECT_EQ(r.errores, QByteArray("No coinciden los tipos: ]\r\n"));

    r = Ejecutar("parse", "nada");
    EXPECT_EQ(r.codigo, 1);
    EXPECT_EQ(r.salida, QByteArray());
    EXPECT_EQ(r.errores, QByteArray("Invalid JSON"));

    QProcess sinArchivo;
    sinArchivo.start(QStringLiteral(VELMORA_JSON_PROGRAMA), {QStringLiteral("parse"), carpeta.archivo(QStringLiteral("no_existe.json"))});
    ASSERT_TRUE(sinArchivo.waitForFinished(60000));
    EXPECT_EQ(sinArchivo.exitCode(), 3);
}

#if defined(__SANITIZE_ADDRESS__)
#define SIN_LIMITE_DE_MEMORIA 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SIN_LIMITE_DE_MEMORIA 1
#endif
#endif

class VelmoraJsonConPocaMemoria : public VelmoraJson {
protected:
    void SetUp() override {
#ifdef SIN_LIMITE_DE_MEMORIA
        GTEST_SKIP() << "the address sanitizer reserves more address space than any bound allows";
#endif
    }
};

// A million nested arrays (2 MB) are written as they are produced, with the indentation stopped
// at its maximum depth: the whole run fits in 300 MB of address space.
TEST_F(VelmoraJsonConPocaMemoria, ParseDeUnMillonDeNivelesCabeEn300MB) {
    const qsizetype niveles = 1000000;
    const QString destino = carpeta.archivo(QStringLiteral("salida.json"));
    const Resultado r = Ejecutar("parse", QByteArray(niveles, '[') + QByteArray(niveles, ']'), QByteArray(), 300 * MB, destino);
    EXPECT_EQ(r.codigo, 0) << r.errores.constData();
    EXPECT_EQ(r.errores, QByteArray());
    // Each level but the innermost writes "[" and "]" on lines of their own, indented.
    qint64 esperado = 0;
    for (qsizetype i = 0; i < niveles; ++i) {
        const qint64 sangria = 2 * std::min(i, json::ProfundidadMaximaDeSangria);
        esperado += i + 1 < niveles ? 2 * (sangria + 2) : sangria + 2;
    }
    EXPECT_EQ(QFileInfo(destino).size(), esperado + 1);
    QFile archivo(destino);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    archivo.seek(archivo.size() - 7);
    EXPECT_EQ(archivo.readAll(), QByteArray("\n  ]\n]\n"));
}

// Each misspelt true or null logs a line with a short excerpt of what follows, never the whole
// rest of the input: a megabyte of them gives a log of a few megabytes.
TEST_F(VelmoraJsonConPocaMemoria, ElRegistroDeValoresMalEscritosCreceComoLaEntrada) {
    QByteArray texto = "{";
    int valores = 0;
    for (; texto.size() < MB; ++valores) texto += QByteArray("\"k") + QByteArray::number(valores) + (valores % 2 ? "\":nul," : "\":tru,");
    texto += "}";
    const Resultado r = Ejecutar("parse", texto, QByteArray(), 300 * MB, carpeta.archivo(QStringLiteral("salida.json")));
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.errores.startsWith("Invalid Boolean at position 7 : tru,\"k1\":nul,\"k2\":tr...\r\n")) << r.errores.left(200).constData();
    EXPECT_GE(r.errores.count("\r\n"), valores);
    EXPECT_LT(r.errores.size(), 10 * texto.size());
}

// Fault points walked as the database tests walk theirs, here by the address space the tool may
// take: from the least it needs to start, a little more each time, until the run needs no more.
// Every run that meets a failed allocation ends with error 7 and status 1, never with a signal.
TEST_F(VelmoraJsonConPocaMemoria, SinMemoriaTerminaConElError7) {
    const QByteArray hondo = QByteArray(200000, '[') + QByteArray(200000, ']');
    qint64 base = 16 * MB;
    while (Ejecutar("parse", "[1]", QByteArray(), base).codigo != 0) {
        base += 8 * MB;
        ASSERT_LT(base, 512 * MB) << "the tool does not start at all under a bound";
    }
    for (const char* orden : {"parse", "eval"}) {
        int fallos = 0;
        for (qint64 limite = base;; limite += 2 * MB) {
            ASSERT_LT(limite, base + 256 * MB) << orden;
            const Resultado r = Ejecutar(orden, hondo, QByteArray(), limite, carpeta.archivo(QStringLiteral("salida.json")));
            if (r.codigo == 0) break;
            EXPECT_EQ(r.codigo, 1) << orden << " con " << limite / MB << " MB: " << r.errores.right(300).constData();
            EXPECT_TRUE(r.errores.endsWith("Error 7: Memoria insuficiente\n")) << orden << " con " << limite / MB << " MB: " << r.errores.right(300).constData();
            ++fallos;
        }
        std::printf("%s: %d puntos de falla recorridos\n", orden, fallos);
        EXPECT_GT(fallos, 3) << orden;
    }
}
