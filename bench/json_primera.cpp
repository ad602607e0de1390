// One read of the 10 MB of nested records in a process that has read nothing before, for each
// reader: a fresh heap must fault in every page it uses, which repeated reads in one process hide.
// Each reader runs in a child forked once the text is made; CPU time, as the machine may be shared.
#include "json/JSON.h"
#include "json_textos.h"

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>

namespace {

double SegundosDeCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

long FallosDePagina() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return uso.ru_minflt + uso.ru_majflt;
}

// VELMORA_BENCH_LECTOR=Lenient (or Nlohmann, RapidJson) runs that reader alone, for a profiler.
bool Elegido(const char* nombre) {
    const char* lector = std::getenv("VELMORA_BENCH_LECTOR");
    if (lector == nullptr || *lector == '\0') return true;
    const std::string buscado = std::string("Anidado_") + lector + " ";
    return std::strncmp(nombre, buscado.data(), buscado.size()) == 0;
}

bool Medir(const char* nombre, const std::function<bool(const std::string&)>& leer) {
    if (!Elegido(nombre)) return true;
    const std::string& texto = bench_json::Anidado();
    const pid_t hijo = fork();
    if (hijo < 0) return false;
    if (hijo == 0) {
        const long fallos = FallosDePagina();
        const double inicio = SegundosDeCpu();
        const bool bien = leer(texto);
        const double segundos = SegundosDeCpu() - inicio;
        std::printf("%-40s %8.1f ms %8.1f MB/s %8ld page faults%s\n", nombre, segundos * 1e3, double(texto.size()) / segundos / 1048576.0,
                    FallosDePagina() - fallos, bien ? "" : "  (read with errors)");
        std::fflush(stdout);
        _exit(bien ? 0 : 1);
    }
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace

int main() {
    bool bien = Medir("Anidado_Lenient (primera lectura)", [](const std::string& t) {
        const json::ValorJson arbol = json::JsonDecode(QByteArrayView(t.data(), qsizetype(t.size())));
        return arbol.esDiccionario() && json::JsonErrorText().isEmpty();
    });
    bien = Medir("Anidado_Nlohmann (primera lectura)", [](const std::string& t) { return nlohmann::json::parse(t).is_object(); }) && bien;
    bien = Medir("Anidado_RapidJson (primera lectura)", [](const std::string& t) {
        rapidjson::Document arbol;
        arbol.Parse<rapidjson::kParseNumbersAsStringsFlag>(t.data(), t.size());
        return !arbol.HasParseError();
    }) && bien;
    return bien ? 0 : 1;
}
