/*
 * Keeps each table's column widths for a lookup list in a folder's file of lines, each holding a
 * quoted table name and a quoted run of widths, each width followed by a bar. It also works out a
 * list's sizes from those widths. Reading collects every line whose name matches the table
 * regardless of case. Saving writes the other tables' lines plus the new one into a work file,
 * then puts that file in place of the old one.
 */
#include "lookup/AnchosConsulta.h"

#include "platform/ArchivosAnsi.h"
#include "platform/Carpetas.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

#include <QFile>
#include <QFileInfo>
#include <cmath>

using ayuda::Utilidades;

namespace consultas {

namespace {

const QString kArchivo = QStringLiteral("CONSULTASLEN.CVX");
const QString kTrabajo = QStringLiteral("CONSULTASLEN.AUX");

// The two quoted fields of a line; the fields never hold a quote or a comma.
bool PartirLinea(const QString& linea, QString& tabla, QString& anchos) {
    // Only the first comma splits, so everything after it belongs to the widths field.
    const qsizetype coma = linea.indexOf(QLatin1Char(','));
    if (coma < 0) return false;
    auto sinComillas = [](QString t) {
        t = t.trimmed();
        if (t.startsWith(QLatin1Char('"'))) t.remove(0, 1);
        if (t.endsWith(QLatin1Char('"'))) t.chop(1);
        return t;
    };
    tabla = sinComillas(linea.left(coma));
    anchos = sinComillas(linea.mid(coma + 1));
    return true;
}

QString Linea(const QString& tabla, const QString& anchos) {
    return QLatin1Char('"') + tabla + QStringLiteral("\",\"") + anchos + QLatin1Char('"');
}

}  // namespace

GeometriaLista CalcularGeometria(const std::vector<int>& anchosColumnas, int anchoPantalla) {
    GeometriaLista g;
    double total = 0;
    for (const int ancho : anchosColumnas) {
        // Each box starts at the sum of the widths before it and is 50 narrower than its column.
        // For example, widths 1000 and 1500 give boxes at 0 (950 wide) and at 1000 (1450 wide),
        // and a list of 2860.
        g.cajas.push_back({static_cast<int>(total), ancho - 50});
        total += ancho;
    }
    g.lista = static_cast<int>(total) + 360;
    g.panel = static_cast<int>(std::lround(total)) + 360;
    g.barra = static_cast<int>(total);
    // For panel 2860 the bar maximum is lround(3340 * 0.6) = 2004.
    g.barraMaximo = g.panel > 32700 ? 32700 : static_cast<int>(std::lround((g.panel + 480) * 0.6));
    // Once the list plus 360 reaches the screen width, the window is kept 480 short of the screen.
    g.ventana = g.lista + 360 >= anchoPantalla ? anchoPantalla - 480 : g.lista + 280;
    return g;
}

std::optional<std::vector<std::vector<int>>> LeerAnchosGuardados(const QString& carpeta, const QString& tabla, int columnas) {
    const QString ruta = plataforma::RutaEnCarpeta(carpeta, kArchivo);
    // A missing file gives no value, while an unreadable one gives an empty list.
    if (!QFileInfo(ruta).isFile()) return std::nullopt;
    const auto lineas = plataforma::LeerLineasAnsi(ruta);
    std::vector<std::vector<int>> resultado;
    if (!lineas) return resultado;
    const Utilidades u;
    for (const QString& linea : *lineas) {
        QString nombre, texto;
        if (!PartirLinea(linea, nombre, texto) || !plataforma::IgualesSinMayusculas(nombre, tabla)) continue;
        std::vector<int> anchos;
        // Each width must be followed by a bar: "10|20|" read for 3 columns gives [10, 20] and
        // ends the reading.
        for (int i = 0; i < columnas; ++i) {
            const qsizetype barra = texto.indexOf(QLatin1Char('|'));
            if (barra < 0) {
                // A short line ends the reading: what it gave so far is applied, nothing after it.
                resultado.push_back(std::move(anchos));
                return resultado;
            }
            anchos.push_back(static_cast<int>(u.ValorNumerico(texto.left(barra))));
            texto.remove(0, barra + 1);
        }
        resultado.push_back(std::move(anchos));
    }
    return resultado;
}

bool GuardarAnchosTabla(const QString& carpeta, const QString& tabla, const std::vector<int>& anchos) {
    const QString cvx = plataforma::RutaEnCarpeta(carpeta, kArchivo);
    const QString aux = plataforma::RutaEnCarpeta(carpeta, kTrabajo);
    QStringList lineas;
    if (QFileInfo(cvx).isFile()) {
        const auto anteriores = plataforma::LeerLineasAnsi(cvx);
        if (!anteriores) return false;
        for (const QString& linea : *anteriores) {
            QString nombre, texto;
            // Old lines for this table are dropped, along with unsplittable lines, so the table
            // appears only once.
            if (!PartirLinea(linea, nombre, texto) || plataforma::IgualesSinMayusculas(nombre, tabla)) continue;
            lineas << Linea(nombre, texto);
        }
    }
    QString texto;
    for (const int ancho : anchos) texto += QString::number(ancho) + QLatin1Char('|');
    lineas << Linea(tabla, texto);
    if (!plataforma::EscribirLineasAnsi(aux, lineas)) return false;
    // QFile::rename does not replace an existing file, so the old one is removed first. A failed
    // write leaves the old file as it was.
    if (QFileInfo::exists(cvx) && !QFile::remove(cvx)) return false;
    return QFile::rename(aux, cvx);
}

}  // namespace consultas
