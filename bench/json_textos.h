// The 10 MB of nested records both JSON benchmark programs read.
#pragma once

#include <random>
#include <string>

namespace bench_json {

// Tamano is a lower bound, not an exact size. The loop stops at the first record that takes the
// text to 10,485,760 bytes or more, so the result overshoots by up to one record plus the closing
// "\n]}\n".
constexpr size_t Tamano = 10 * 1024 * 1024;

// Records as a sales program keeps them: objects in arrays in objects, texts, numbers, flags.
inline const std::string& Anidado() {
    // The lambda runs once per process, on the first call. The fixed seed 13 gives the same draws
    // in the same order on every run, so every reader parses identical bytes.
    static const std::string texto = [] {
        std::mt19937 azar(13);
        std::string t = "{\"registros\": [\n";
        for (int i = 0; t.size() < Tamano; ++i) {
            if (i > 0) t += ",\n";
            const std::string n = std::to_string(i);
            // saldo is int(azar() % 2000000) - 1000000, which ranges from -1000000 to 999999,
            // followed by a two-digit fraction from 10 to 99. A draw of 0 and then 0 gives
            // -1000000.10.
            t += "  {\"id\": " + n + ", \"nombre\": \"Cliente n\\u00famero " + n + "\", \"activo\": " + (i % 3 ? "true" : "false") +
                 ", \"saldo\": " + std::to_string(int(azar() % 2000000) - 1000000) + "." + std::to_string(azar() % 90 + 10) +
                 ", \"etiquetas\": [\"mayorista\", \"zona " + std::to_string(i % 17) + "\"], \"nota\": null,\n" +
                 "   \"direccion\": {\"calle\": \"Av. Italia " + std::to_string(azar() % 5000) + "\", \"ciudad\": \"Montevideo\", \"cp\": \"11300\"},\n" +
                 "   \"pedidos\": [{\"numero\": " + std::to_string(azar() % 100000) + ", \"total\": 1534.5, \"lineas\": [" +
                 "{\"articulo\": \"A-" + std::to_string(azar() % 999) + "\", \"cantidad\": 2, \"precio\": 10.25}, " +
                 "{\"articulo\": \"B-" + std::to_string(azar() % 999) + "\", \"cantidad\": 1, \"precio\": 1513.99}]}]}";
        }
        // The loop leaves t without a closing separator, so this closes the array and the object.
        return t + "\n]}\n";
    }();
    return texto;
}

}  // namespace bench_json
