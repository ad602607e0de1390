// Fuzz target: the script evaluator on arbitrary UTF-8, run twice on one object (variables
// kept); message boxes answer OK, input boxes give a fixed text and then cancel, in turn.
#include "platform/Dialogos.h"
#include "platform/ErrorEjecucion.h"
#include "json/cJSONScript.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

class RespuestasFijas final : public plataforma::ServicioDialogos {
public:
    int MsgBox(const QString&, int estilo, const QString&) override { return plataforma::RespuestaPorDefecto(estilo); }
    QString InputBox(const QString&, const QString&, const QString&) override {
        return (++entradas_ % 2) ? QStringLiteral("respuesta") : QString();
    }

private:
    int entradas_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
    static RespuestasFijas respuestas;
    plataforma::InstalarDialogos(&respuestas);
    const QString texto = QString::fromUtf8(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(largo));
    json::cJSONScript guion;
    for (int vez = 0; vez < 2; ++vez) {
        try {
            guion.Eval(texto);
        } catch (const plataforma::ErrorRuntime&) {
            // Errors of the script reach the caller by design.
        }
        if (guion.NestingDepth() != 0) std::abort();
    }
    plataforma::InstalarDialogos(nullptr);
    return 0;
}
