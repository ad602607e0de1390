// The strict writer: indentation that stops growing at a fixed depth, and a text handed on in
// pieces that together make the whole one.
#include "../db/ImprimirQt.h"
#include "json/JSON.h"
#include "json/JsonEstricto.h"

#include <gtest/gtest.h>

using namespace json;

TEST(JsonEstricto, LaSangriaDejaDeCrecerALaProfundidadMaxima) {
    const qsizetype niveles = ProfundidadMaximaDeSangria + 8;
    const ValorJson arbol = JsonDecode(QString(niveles, QLatin1Char('[')) + QStringLiteral("{\"a\":1}") + QString(niveles, QLatin1Char(']')));
    ASSERT_EQ(JsonErrorText(), QString());
    auto sangria = [](qsizetype nivel) { return QString(std::min(nivel, ProfundidadMaximaDeSangria) * 2, QLatin1Char(' ')); };
    QString esperado;
    for (qsizetype i = 0; i < niveles; ++i) esperado += sangria(i) + QStringLiteral("[\n");
    esperado += sangria(niveles) + QStringLiteral("{\n") + sangria(niveles + 1) + QStringLiteral("\"a\": 1\n") + sangria(niveles) + QLatin1Char('}');
    for (qsizetype i = niveles - 1; i >= 0; --i) esperado += QLatin1Char('\n') + sangria(i) + QLatin1Char(']');
    EXPECT_EQ(JsonEstricto(arbol), esperado);
}

TEST(JsonEstricto, LasPiezasFormanElTextoEntero) {
    // Pairs of surrogates everywhere, so a piece that split one would be seen.
    auto lista = std::make_shared<ListaJson>();
    for (int i = 0; i < 50000; ++i) lista->Add(QStringLiteral("x\U0001F600y%1").arg(i));
    const ValorJson arbol(lista);
    QStringList piezas;
    JsonEstricto(arbol, [&](QStringView pieza) { piezas << pieza.toString(); });
    ASSERT_GT(piezas.size(), 1);
    for (const QString& pieza : piezas) {
        EXPECT_LE(pieza.size(), 128 * 1024);
        EXPECT_FALSE(pieza.back().isHighSurrogate());
    }
    EXPECT_EQ(piezas.join(QString()), JsonEstricto(arbol));
}
