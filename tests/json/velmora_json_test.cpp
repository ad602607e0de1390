// velmora-json run as a process: what each command prints where, and its exit codes.
#include "CarpetaDePrueba.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Resultado {
    int codigo = -1;
    QByteArray salida;
    QByteArray errores;
};

class VelmoraJson : public ::testing::Test {
protected:
    CarpetaDePrueba carpeta;

    Resultado Ejecutar(const QString& orden, const QByteArray& contenido, const QByteArray& entrada = QByteArray()) {
        carpeta.escribir(QStringLiteral("guion.json"), contenido);
        QProcess proceso;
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
