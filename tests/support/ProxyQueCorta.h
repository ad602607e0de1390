// A loopback TCP proxy in front of the test command's PostgreSQL server that, on request, lets
// the server run and commit the next INSERT (or DELETE) and then cuts that connection before the
// program sees the reply: the reply lost after the server committed.
#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace pruebas {

class ProxyQueCorta {
public:
    // Listens on a free loopback port and forwards every connection to `puertoServidor`.
    explicit ProxyQueCorta(int puertoServidor);
    ~ProxyQueCorta();
    ProxyQueCorta(const ProxyQueCorta&) = delete;
    ProxyQueCorta& operator=(const ProxyQueCorta&) = delete;

    int puerto() const { return puerto_; }

    // The next statement any connection sends whose text holds INSERT (DELETE) reaches the
    // server; what the server sends from that statement's completion on is held back, and once
    // the server says it is ready for the next statement the connection is closed on both sides.
    void CortarTrasProximoInsert() { Armar("INSERT"); }
    void CortarTrasProximoDelete() { Armar("DELETE"); }

    // Connections cut so far.
    int cortes() const { return cortes_; }
    // Whether the server reported the cut statement complete and its transaction closed (the
    // change committed) before the cut.
    bool confirmada() const { return confirmada_; }

private:
    void Armar(const char* orden) {
        orden_ = orden;  // written before the flag the proxy's thread reads it after
        armado_ = true;
    }
    void bucle();

    int escucha_ = -1;
    int despertar_[2] = {-1, -1};
    int puertoServidor_;
    int puerto_ = 0;
    std::atomic<bool> armado_{false};
    std::atomic<int> cortes_{0};
    std::atomic<bool> confirmada_{false};
    std::string orden_;
    std::thread hilo_;
};

}  // namespace pruebas
