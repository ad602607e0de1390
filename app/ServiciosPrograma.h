// The program-wide objects app/ owns and the small adapters that plug the windows into the
// interfaces the lower layers declare.
#pragma once

#include "maintenance/ConsultaCompartida.h"
#include "db/DB_Dll.h"
#include "access/DialogoAcceso.h"
#include "platform/DialogosQt.h"
#include "notice/Dll_Display.h"
#include "access/ElectorArchivoDialogo.h"
#include "helper/Entorno.h"
#include "shell/Inicio.h"
#include "lookup/Lib_ClsCons3.h"

#include <memory>

// The start-up's notice is the one Dll_Display of the program.
class AvisoDisplay final : public inicio::AvisoInicio {
public:
    explicit AvisoDisplay(aviso::Dll_Display& display) : display_(display) {}
    void CartelInicio(const QString& Titulo, bool PermiteCancelar) override { display_.CartelInicio(Titulo, PermiteCancelar); }
    void CartelMostrar(bool& Cancelado, const std::optional<QVariant>& L1, const std::optional<QVariant>& l2,
                       const std::optional<QVariant>& l3) override {
        display_.CartelMostrar(Cancelado, L1, l2, l3);
    }
    void CartelCerrar() override { display_.CartelCerrar(); }

private:
    aviso::Dll_Display& display_;
};

// The program's lookup object gConsulta, created on first use (once the start-up has connected,
// since it reads the company's settings) and installed where the lookup layer looks for it.
class EnlaceConsultasPrograma final : public inicio::EnlaceConsultas, public mantenimiento::ConsultaCompartida {
public:
    ~EnlaceConsultasPrograma() override;
    void AsignarConexion(const QString& connString) override { Objeto().gConnString = connString; }
    void Enlazar(const QString& connString, bool usarMascaras, const QString& rutaMascaras) override;
    void CrearMascarasConsultas(const QString& rutaMascaras) override;
    consultas::Lib_ClsCons3& Objeto();

private:
    std::unique_ptr<consultas::Lib_ClsCons3> objeto_;
};

// Everything the program holds for the whole run, installed where the layers look for it.
struct ServiciosPrograma {
    ServiciosPrograma();
    ~ServiciosPrograma();

    plataforma::DialogosQt dialogos;
    DB_Dll SesionDB;
    DB_Dll SesionEstadisticas;
    aviso::Dll_Display display;
    AvisoDisplay aviso{display};
    EnlaceConsultasPrograma gConsulta;
    ayuda::Entorno entorno;
    acceso::DialogoAcceso dialogoAcceso;
    acceso::ElectorArchivoDialogo electorArchivo;
};
