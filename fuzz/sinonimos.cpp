// Fuzzes the synonym rewriting: no crash or hang on any text, quoted texts untouched, no
// "@Admin_" prefix left in the SQL, and a typed value never changes which table is read.
// Input: SQL text, optionally followed by a 0x01 byte and a typed value.
#include "db/DB_Dll.h"
#include "db/Sinonimos.h"
#include "db/TextoSql.h"

#include <cstdint>
#include <cstdlib>

using namespace basedatos;

namespace {

// Aborting makes the fuzzer record the input that broke a rule as a crash.
void Exigir(bool condicion) {
    if (!condicion) std::abort();
}

QStringList Literales(const QString& sql) {
    QStringList textos;
    for (const TramoLiteral& literal : LiteralesDe(sql)) textos << sql.mid(literal.inicio, literal.largo);
    return textos;
}

// Four contexts cover every pair of the two flags with one table name, and two more repeat the
// second-flag-true case with other names; each input is rewritten under all six.
const ContextoSinonimos Contextos[] = {
    {true, false, QStringLiteral("Ta_Quendal")},  {true, true, QStringLiteral("Ta_Quendal")},
    {false, false, QStringLiteral("Ta_Quendal")}, {false, true, QStringLiteral("Ta_Quendal")},
    {false, true, QStringLiteral("tolca")},       {false, true, QStringLiteral("BRISOLT")},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    const QByteArray bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    const qsizetype separador = bytes.indexOf('\x01');
    const QString sql = QString::fromUtf8(separador < 0 ? bytes : bytes.left(separador));
    // The quoted texts are taken from the input once, and each rewrite below must give back this
    // same list.
    const QStringList literales = Literales(sql);

    for (const ContextoSinonimos& contexto : Contextos) {
        const QString resultado = ReescribirSinonimos(sql, contexto);
        // List equality checks both the texts and their order, so a rewrite may change the SQL
        // only outside quotes.
        Exigir(Literales(resultado) == literales);
        Exigir(!ContieneFueraDeLiterales(resultado, QStringLiteral("@Admin_")));
        // In an administrator context, an "SS_" outside quotes in the result is accepted only when
        // the input already had one there; otherwise the rewrite added the prefix.
        if (contexto.esAdministrador) Exigir(!ContieneFueraDeLiterales(resultado, QStringLiteral("SS_")) ||
                                             ContieneFueraDeLiterales(sql, QStringLiteral("SS_")));
    }

    if (separador >= 0) {
        const QString literal = DB_Dll::SQLValue(QString::fromUtf8(bytes.mid(separador + 1)));
        // The typed value, quoted by SQLValue, sits between two fixed conditions of a query on
        // MA_CUENTAS.
        const QString consulta = QStringLiteral("SELECT * FROM MA_CUENTAS WHERE D = ") + literal + QStringLiteral(" AND E = 1");
        for (const ContextoSinonimos& contexto : Contextos) {
            // An administrator expects the query unchanged; any other context expects
            // SS_MA_CUENTAS. If the value could reach outside its quotes and sway the rewrite, the
            // comparison fails.
            const QString esperado = contexto.esAdministrador
                                         ? consulta
                                         : QStringLiteral("SELECT * FROM SS_MA_CUENTAS WHERE D = ") + literal +
                                               QStringLiteral(" AND E = 1");
            Exigir(ReescribirSinonimos(consulta, contexto) == esperado);
        }
    }
    return 0;
}
