// Lookups on the demo database: the session open as user DEMO, the program's lookup object
// installed, the boxes scripted, and the window that a lookup shows handed to the test instead
// of running modally.
#pragma once

#include "tests/shell/BaseDemo.h"
#include "tests/support/DialogosGuionados.h"
#include "lookup/Lib_ClsCons3.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace consultas {
class Lib_FrmCons3;
}

class BaseConsultas : public BaseDemo {
protected:
    BaseConsultas();
    ~BaseConsultas() override;

    // The lookup object, created once the session is open (it reads the configuration).
    consultas::Lib_ClsCons3& Consulta();
    // What the test does with the window a lookup shows (it is shown, active, and the test's keys
    // reach it); by default it is left at once, as if nothing was chosen.
    void AlMostrar(std::function<void(QDialog&)> accion);
    // The statement each lookup window received, in order.
    QStringList sentencias;

    // A key to the focused widget of the active window, then the queued work runs.
    static void Pulsar(Qt::Key tecla, Qt::KeyboardModifiers modificadores = Qt::NoModifier);
    static void Escribir(const QString& texto);
    // A list window loaded on `sql` and shown, outside any lookup.
    std::unique_ptr<consultas::Lib_FrmCons3> AbrirLista(const QString& sql, bool marcas = false);

    // `n` rows in TA_QUENDAL beyond the demo ones: codes 100.. with descriptions "TIPO nnn".
    void LlenarTipos(int n);

    DialogosGuionados cajas;

private:
    std::unique_ptr<consultas::Lib_ClsCons3> consulta_;
    std::function<void(QDialog&)> accion_;
};
