// The cutting proxy: one thread polls every forwarded connection; only the connections open when
// a cut is requested read the protocol's messages, from the statement after the request on.
#include "tests/support/ProxyQueCorta.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace pruebas {

namespace {

struct Par {
    int cliente = -1;
    int servidor = -1;
    bool mirando = false;   // reading the program's messages for the INSERT
    bool siguiendo = false;  // the INSERT went out: the server's messages are read one by one
    bool vioOrden = false;  // the server reported the statement done: the rest is held back
    std::string deCliente;
    std::string deServidor;
};

bool EnviarTodo(int fd, const char* datos, size_t n) {
    while (n > 0) {
        const ssize_t enviados = send(fd, datos, n, MSG_NOSIGNAL);
        if (enviados <= 0) return false;
        datos += enviados;
        n -= static_cast<size_t>(enviados);
    }
    return true;
}

bool TieneOrden(const std::string& texto, const std::string& orden) {
    std::string mayusculas(texto);
    std::transform(mayusculas.begin(), mayusculas.end(), mayusculas.begin(), [](unsigned char c) { return std::toupper(c); });
    return mayusculas.find(orden) != std::string::npos;
}

// Takes the complete messages (type byte, 32-bit big-endian length that counts itself, body) off
// the front of `flujo`; `cada` gets the type, the body and the whole message, and answers false
// to stop.
template <typename F>
void Mensajes(std::string& flujo, F cada) {
    while (flujo.size() >= 5) {
        uint32_t largo = 0;
        std::memcpy(&largo, flujo.data() + 1, 4);
        largo = ntohl(largo);
        if (flujo.size() < 1 + static_cast<size_t>(largo)) return;
        const std::string mensaje = flujo.substr(0, 1 + largo);
        flujo.erase(0, 1 + largo);
        if (!cada(mensaje[0], mensaje.substr(5), mensaje)) return;
    }
}

int Conectar(int puerto) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_port = htons(static_cast<uint16_t>(puerto));
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&dir), sizeof dir) == 0) return fd;
    if (fd >= 0) close(fd);
    return -1;
}

void Cerrar(Par& p) {
    if (p.cliente >= 0) close(p.cliente);
    if (p.servidor >= 0) close(p.servidor);
    p.cliente = p.servidor = -1;
}

}  // namespace

ProxyQueCorta::ProxyQueCorta(int puertoServidor) : puertoServidor_(puertoServidor) {
    escucha_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in dir{};
    dir.sin_family = AF_INET;
    dir.sin_port = 0;
    dir.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t largo = sizeof dir;
    if (escucha_ < 0 || bind(escucha_, reinterpret_cast<sockaddr*>(&dir), sizeof dir) != 0 || listen(escucha_, 16) != 0 ||
        getsockname(escucha_, reinterpret_cast<sockaddr*>(&dir), &largo) != 0 || pipe(despertar_) != 0)
        throw std::runtime_error("el proxy no pudo escuchar en loopback");
    puerto_ = ntohs(dir.sin_port);
    hilo_ = std::thread([this] { bucle(); });
}

ProxyQueCorta::~ProxyQueCorta() {
    const char fin = 0;
    (void)!write(despertar_[1], &fin, 1);
    hilo_.join();
    close(escucha_);
    close(despertar_[0]);
    close(despertar_[1]);
}

void ProxyQueCorta::bucle() {
    std::vector<Par> pares;
    bool armadoVisto = false;
    char buffer[65536];
    for (;;) {
        std::vector<pollfd> fds{{despertar_[0], POLLIN, 0}, {escucha_, POLLIN, 0}};
        for (const Par& p : pares) {
            fds.push_back({p.cliente, POLLIN, 0});
            fds.push_back({p.servidor, POLLIN, 0});
        }
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        if (fds[0].revents) break;
        // A request made while the program was idle: every open connection is at the start of a
        // message in both directions.
        if (armado_ && !armadoVisto) {
            armadoVisto = true;
            for (Par& p : pares) {
                p.mirando = true;
                p.deCliente.clear();
            }
        }
        for (size_t i = 0; i < pares.size(); ++i) {
            Par& p = pares[i];
            const short deCliente = fds[2 + 2 * i].revents, deServidor = fds[3 + 2 * i].revents;
            if (deCliente && p.cliente >= 0) {
                const ssize_t n = recv(p.cliente, buffer, sizeof buffer, 0);
                if (n <= 0 || !EnviarTodo(p.servidor, buffer, static_cast<size_t>(n))) {
                    Cerrar(p);
                    continue;
                }
                if (p.mirando) {
                    p.deCliente.append(buffer, static_cast<size_t>(n));
                    Mensajes(p.deCliente, [&](char tipo, const std::string& cuerpo, const std::string&) {
                        if ((tipo != 'Q' && tipo != 'P') || !TieneOrden(cuerpo, orden_)) return true;
                        p.siguiendo = true;
                        armado_ = false;
                        armadoVisto = false;
                        for (Par& otro : pares) otro.mirando = false;
                        return false;
                    });
                }
            }
            if (deServidor && p.servidor >= 0) {
                const ssize_t n = recv(p.servidor, buffer, sizeof buffer, 0);
                if (n <= 0) {
                    Cerrar(p);
                    continue;
                }
                if (!p.siguiendo) {
                    if (!EnviarTodo(p.cliente, buffer, static_cast<size_t>(n))) Cerrar(p);
                    continue;
                }
                // The driver may prepare the statement in a round of its own before running it:
                // what comes before the statement's completion reaches the program.
                p.deServidor.append(buffer, static_cast<size_t>(n));
                bool cortar = false;
                Mensajes(p.deServidor, [&](char tipo, const std::string& cuerpo, const std::string& mensaje) {
                    if (!p.vioOrden) {
                        if (tipo == 'C' && cuerpo.rfind(orden_, 0) == 0) p.vioOrden = true;
                        else EnviarTodo(p.cliente, mensaje.data(), mensaje.size());
                        return true;
                    }
                    if (tipo != 'Z') return true;
                    confirmada_ = !cuerpo.empty() && cuerpo[0] == 'I';
                    cortar = true;
                    return false;
                });
                if (cortar) {
                    Cerrar(p);
                    ++cortes_;
                }
            }
        }
        pares.erase(std::remove_if(pares.begin(), pares.end(), [](const Par& p) { return p.cliente < 0; }), pares.end());
        if (fds[1].revents & POLLIN) {
            const int cliente = accept(escucha_, nullptr, nullptr);
            if (cliente >= 0) {
                const int servidor = Conectar(puertoServidor_);
                if (servidor < 0) close(cliente);
                // A connection opened after the request starts with its log-in, which carries no
                // type byte: it is not read for the INSERT.
                else {
                    Par nuevo;
                    nuevo.cliente = cliente;
                    nuevo.servidor = servidor;
                    pares.push_back(std::move(nuevo));
                }
            }
        }
    }
    for (Par& p : pares) Cerrar(p);
}

}  // namespace pruebas
