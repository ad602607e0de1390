// Reading speed of the lenient JSON reader (from the UTF-8 bytes, as velmora-json reads a file, and
// from text already in UTF-16) against nlohmann::json and RapidJSON on the same texts in the same
// run: 10 MB of nested records, and 10 MB of 28-digit decimals (each read back exactly, checked
// before timing). Append of 10 million short pieces against std::u16string.
#include "json/JSON.h"
#include "json/cStringBuilder.h"
#include "json_textos.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Filled as a side effect of TextoDecimales' one-time initializer, in text order.
// BM_Decimales_Lenient checks each parsed number against it.
std::vector<std::string>& Decimales() {
    static std::vector<std::string> numeros;
    return numeros;
}

// 28 significant digits each, the decimal point anywhere, some negative.
const std::string& TextoDecimales() {
    // The fixed seed gives the same text on every run. Numbers are added until the text reaches
    // bench_json::Tamano, so it overshoots by at most one number and its separator.
    static const std::string texto = [] {
        std::mt19937_64 azar(28);
        std::string t = "[";
        while (t.size() < bench_json::Tamano) {
            // Negative in one case out of four.
            std::string n = azar() % 4 == 0 ? "-" : "";
            // The point goes before digit i when i equals punto. punto 0 never matches because the
            // loop starts at 1, so those numbers have no point. With punto 3 the number reads
            // "ddd.ddd…", three digits then the point.
            const int punto = int(azar() % 28);
            // The leading digit is 1 to 9, so no leading zero and all 28 digits are significant.
            n += char('1' + azar() % 9);
            for (int i = 1; i < 28; ++i) {
                if (i == punto) n += '.';
                n += char('0' + azar() % 10);
            }
            // t holds only "[" before the first number, so the separator goes between numbers
            // only.
            if (t.size() > 1) t += ",\n";
            t += n;
            Decimales().push_back(n);
        }
        return t + "]";
    }();
    return texto;
}

void Lenient(benchmark::State& state, const std::string& texto) {
    for (auto _ : state) {
        const json::ValorJson arbol = json::JsonDecode(QByteArrayView(texto.data(), qsizetype(texto.size())));
        benchmark::DoNotOptimize(arbol);
    }
    // Checked once after all iterations, so an error logged in any iteration marks the run as
    // skipped.
    if (!json::JsonErrorText().isEmpty()) state.SkipWithError("the reader logged errors");
    // Bytes are the UTF-8 length for every reader, so the rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(texto.size()));
}

void LenientDesdeUtf16(benchmark::State& state, const std::string& texto) {
    // The conversion to UTF-16 is done outside the loop, so only decoding is timed. The byte count
    // below is still the UTF-8 length.
    const QString utf16 = QString::fromUtf8(texto.data(), qsizetype(texto.size()));
    for (auto _ : state) {
        const json::ValorJson arbol = json::JsonDecode(utf16);
        benchmark::DoNotOptimize(arbol);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(texto.size()));
}

void Nlohmann(benchmark::State& state, const std::string& texto) {
    for (auto _ : state) {
        const nlohmann::json arbol = nlohmann::json::parse(texto);
        benchmark::DoNotOptimize(arbol);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(texto.size()));
}

void Rapid(benchmark::State& state, const std::string& texto) {
    for (auto _ : state) {
        rapidjson::Document arbol;
        // Numbers are kept as their text, which matches the lenient reader's exact decimals
        // instead of rounding them to double.
        arbol.Parse<rapidjson::kParseNumbersAsStringsFlag>(texto.data(), texto.size());
        benchmark::DoNotOptimize(arbol.HasParseError());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(texto.size()));
}

void BM_Anidado_Lenient(benchmark::State& s) { Lenient(s, bench_json::Anidado()); }
void BM_Anidado_LenientDesdeUtf16(benchmark::State& s) { LenientDesdeUtf16(s, bench_json::Anidado()); }
void BM_Anidado_Nlohmann(benchmark::State& s) { Nlohmann(s, bench_json::Anidado()); }
void BM_Anidado_RapidJsonNumerosComoTexto(benchmark::State& s) { Rapid(s, bench_json::Anidado()); }

void BM_Decimales_Lenient(benchmark::State& state) {
    const std::string& texto = TextoDecimales();
    // Every decimal reads back exactly before anything is timed.
    const json::ValorJson arbol = json::JsonDecode(QByteArrayView(texto.data(), qsizetype(texto.size())));
    // The element count must match the generated list before the numbers are compared one by one.
    const auto& elementos = arbol.lista()->Elementos();
    if (!json::JsonErrorText().isEmpty() || elementos.size() != Decimales().size()) {
        state.SkipWithError("the decimals were not all read");
        return;
    }
    for (size_t i = 0; i < elementos.size(); ++i) {
        // Comparing texts means sign, digits and point position must all come back unchanged.
        if (elementos[i].numero().Texto() != QString::fromStdString(Decimales()[i])) {
            state.SkipWithError("a decimal did not read back exactly");
            return;
        }
    }
    // The check above runs once, before the timing loop, so it is never measured.
    Lenient(state, texto);
}
void BM_Decimales_LenientDesdeUtf16(benchmark::State& s) { LenientDesdeUtf16(s, TextoDecimales()); }
void BM_Decimales_Nlohmann(benchmark::State& s) { Nlohmann(s, TextoDecimales()); }
void BM_Decimales_RapidJsonNumerosComoTexto(benchmark::State& s) { Rapid(s, TextoDecimales()); }

constexpr int Piezas = 10000000;

// Sixteen pieces, mixing ASCII with é and ñandú, whose characters take one UTF-16 unit each.
const std::vector<std::u16string>& PiezasCortas() {
    static const std::vector<std::u16string> piezas = {u"a", u"de", u"los", u"Cliente", u", ", u"1534.50", u"\r\n", u"<%FOO(1,2)%>",
                                                       u"Montevideo", u"zona", u"x", u"precio", u"null", u"true", u"é", u"ñandú"};
    return piezas;
}

void BM_Append_cStringBuilder(benchmark::State& state) {
    const auto& piezas = PiezasCortas();
    for (auto _ : state) {
        json::cStringBuilder b;
        for (int i = 0; i < Piezas; ++i) {
            // For non-negative i, i & 15 equals i % 16, cycling through all 16 pieces.
            const std::u16string& p = piezas[size_t(i) & 15];
            b.Append(QStringView(p.data(), qsizetype(p.size())));
        }
        benchmark::DoNotOptimize(b.Length());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Piezas);
}

void BM_Append_cStringBuilderYToString(benchmark::State& state) {
    const auto& piezas = PiezasCortas();
    for (auto _ : state) {
        json::cStringBuilder b;
        for (int i = 0; i < Piezas; ++i) {
            const std::u16string& p = piezas[size_t(i) & 15];
            b.Append(QStringView(p.data(), qsizetype(p.size())));
        }
        // The final conversion is included, so this measures the builder's cost up to a usable
        // QString.
        const QString texto = b.toString();
        benchmark::DoNotOptimize(texto.size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Piezas);
}

// The baseline: plain std::u16string append, with its own growth policy.
void BM_Append_U16string(benchmark::State& state) {
    const auto& piezas = PiezasCortas();
    for (auto _ : state) {
        std::u16string s;
        for (int i = 0; i < Piezas; ++i) {
            const std::u16string& p = piezas[size_t(i) & 15];
            s.append(p.data(), p.size());
        }
        benchmark::DoNotOptimize(s.size());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * Piezas);
}

}  // namespace

BENCHMARK(BM_Anidado_Lenient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anidado_LenientDesdeUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anidado_Nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anidado_RapidJsonNumerosComoTexto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decimales_Lenient)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decimales_LenientDesdeUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decimales_Nlohmann)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decimales_RapidJsonNumerosComoTexto)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append_cStringBuilder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append_cStringBuilderYToString)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Append_U16string)->Unit(benchmark::kMillisecond);
// BENCHMARK_MAIN supplies main, so no Qt application object is made for these benchmarks.
BENCHMARK_MAIN();
