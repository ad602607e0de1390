// The list window's geometry from its column widths, and the operator's widths remembered per
// table in "CONSULTASLEN.CVX" (lines "TABLA","2400|1200|960|", rewritten through "CONSULTASLEN.AUX").
#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace consultas {

// Everything in twips.
struct GeometriaLista {
    struct Caja {
        int izquierda;
        int ancho;
    };
    std::vector<Caja> cajas;  // one search box per column, at the column's left edge
    int lista = 0;
    int panel = 0;
    int barra = 0;
    int barraMaximo = 0;
    int ventana = 0;
};
GeometriaLista CalcularGeometria(const std::vector<int>& anchosColumnas, int anchoPantalla);

// The widths each matching line of the file gives, in file order (the last one wins when they
// are applied one after the other). A line's widths stop where a "|" is missing, so a line with
// fewer widths than `columnas` gives only those. nullopt when the file does not exist.
std::optional<std::vector<std::vector<int>>> LeerAnchosGuardados(const QString& carpeta, const QString& tabla, int columnas);

// Rewrites the file with `tabla`'s line replaced by these widths, keeping every other table's
// line in order. False when a file could not be written (the old file is then left as it was).
bool GuardarAnchosTabla(const QString& carpeta, const QString& tabla, const std::vector<int>& anchos);

}  // namespace consultas
