// Property: random dictionaries and lists written as strict JSON read back to the same tree,
// with numbers of up to 28 significant digits kept exactly, scale included.
#include "../db/ImprimirQt.h"
#include "json/JSON.h"
#include "json/JsonEstricto.h"

#include <gtest/gtest.h>
#include <random>

using namespace json;

namespace {

class Generador {
public:
    explicit Generador(uint32_t semilla) : azar_(semilla) {}

    ValorJson Contenedor(int profundidad) {
        const int miembros = Entre(0, 6);
        if (Entre(0, 1) == 0) {
            auto lista = std::make_shared<ListaJson>();
            for (int i = 0; i < miembros; ++i) lista->Add(Valor(profundidad + 1));
            return lista;
        }
        auto diccionario = std::make_shared<DiccionarioJson>();
        for (int i = 0; i < miembros; ++i) {
            const QString clave = Clave();
            if (!diccionario->Exists(clave)) diccionario->Add(clave, Valor(profundidad + 1));
        }
        return diccionario;
    }

private:
    int Entre(int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar_); }

    ValorJson Valor(int profundidad) {
        switch (Entre(profundidad < 4 ? 0 : 2, 6)) {
            case 0:
            case 1: return Contenedor(profundidad);
            case 2: return Numero();
            case 3: return Texto();
            case 4: return Entre(0, 1) == 1;
            case 5: return Nulo{};
            default: return Numero();
        }
    }

    // Keys hold only what the key reader keeps as written: letters, digits, "_" and "-".
    QString Clave() {
        static const QString Letras = QStringLiteral("abcxyzABCXYZ0123456789_-ñ");
        QString clave;
        for (int i = Entre(1, 8); i > 0; --i) clave += Letras.at(Entre(0, int(Letras.size()) - 1));
        return clave;
    }

    ValorJson Numero() {
        const int digitos = Entre(1, 28);
        QString texto = Entre(0, 1) ? QStringLiteral("-") : QString();
        const int escala = Entre(0, digitos);
        for (int i = 0; i < digitos; ++i) {
            if (i == digitos - escala) texto += i == 0 ? QStringLiteral("0.") : QStringLiteral(".");
            texto += QChar(u'0' + Entre(0, 9));
        }
        return Decimal::DesdeTexto(texto);
    }

    // Any UTF-16 text: quotes, backslashes, control characters, accents, pairs and lone surrogates.
    QString Texto() {
        static const char16_t Especiales[] = {u'"', u'\'', u'\\', u'/', u'\n', u'\r', u'\t', 1, 31, u'é', u'*', 0xD83D, 0xDE00, 0xFFFF};
        QString texto;
        for (int i = Entre(0, 12); i > 0; --i) {
            if (Entre(0, 2) == 0) texto += QChar(Especiales[Entre(0, int(std::size(Especiales)) - 1)]);
            else texto += QChar(char16_t(Entre(32, 126)));
        }
        return texto;
    }

    std::mt19937 azar_;
};

}  // namespace

TEST(IdaYVuelta, LoEscritoEnJsonEstrictoSeLeeIgual) {
    Generador generador(20261212);
    for (int i = 0; i < 500; ++i) {
        const ValorJson original = generador.Contenedor(0);
        const QString escrito = JsonEstricto(original);
        const ValorJson leido = JsonDecode(escrito);
        ASSERT_EQ(JsonErrorText(), QString()) << escrito.toStdString();
        ASSERT_TRUE(leido == original) << escrito.toStdString();
        // Numbers keep their scale: writing the tree again gives the same text.
        ASSERT_EQ(JsonEstricto(leido), escrito);
    }
}
