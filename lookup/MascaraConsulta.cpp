/*
 * Reads and writes lookup masks as fixed-length ANSI records, each holding a name, a table, a
 * field list and a filter at fixed offsets and ending in CR LF. BuscarMascara goes through the
 * records of a file from the first and returns the first one whose table matches, ignoring case
 * and surrounding blanks. EscribirMascarasPorDefecto appends the built-in entries after whatever
 * records the file already holds, and CrearMascarasConsultas does this for the path kept in
 * gConsulta().
 */
#include "lookup/MascaraConsulta.h"

#include "platform/ArchivosAnsi.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/Texto.h"
#include "helper/Utilidades.h"

using ayuda::Utilidades;

namespace consultas {

namespace {

// The name takes bytes 0–99, the table 100–199, the fields 200–699 and the filter 700–1199, and CR
// LF sit at 1200 and 1201, so kLargo has to be at least 1202.
constexpr int kNombre = 0, kTabla = 100, kCampos = 200, kFiltro = 700, kFin = 1200;

// The text is encoded first and then cut to the field's length in bytes. Only as many bytes as
// remain are replaced, so the record keeps its length and a short value leaves the rest of the
// field as it was.
void Poner(QByteArray& registro, int desde, int largo, const QString& texto) {
    const QByteArray bytes = plataforma::CodificarAnsi(texto).left(largo);
    registro.replace(desde, bytes.size(), bytes);
}

// The field comes back as stored, with its padding; Limpio is the step that removes it.
QString Tomar(const QByteArray& registro, int desde, int largo) { return plataforma::DecodificarAnsi(registro.mid(desde, largo)); }

// Takes out the characters 0 and 0xFF passed to QuitarCaracteres, then the blanks at both ends.
QString Limpio(const QString& texto) {
    return Utilidades().QuitarCaracteres(texto, QString(QChar(0)), QString(QChar(0xFF))).trimmed();
}

struct EntradaPorDefecto {
    const char* nombre;
    const char* tabla;
    const char* campos;
};

// Written in this order; "V_TA_Tareas  " keeps its two trailing blanks, as the suite writes it.
constexpr EntradaPorDefecto kPorDefecto[] = {
    {"ARTICULOS", "V_MA_ARTICULOS", "|DESCRIPCION|IDARTICULO|"},
    {"CLIENTES", "VT_CLIENTES", "|RAZON_SOCIAL|CODIGO|CONTACTO|"},
    {"PROVEEDORES", "VT_PROVEEDORES", "|RAZON_SOCIAL|CODIGO|"},
    {"CONTACTOS", "MA_CONTACTOS", "|Nombre_y_Apellido|Domicilio|Localidad|Telefono|"},
    {"VENDEDORES", "V_TA_VENDEDORES", "|NOMBRE|IDVENDEDOR|"},
    {"TECNICOS", "V_TA_TECNICOS", "|NOMBRE|IDTECNICO|"},
    {"MANTENIMIENTOS", "V_MA_MANTENIMIENTOS", "|DESCRIPCION|CODIGO|"},
    {"CUENTAS", "MA_CUENTAS", "|DESCRIPCION|CODIGO|"},
    {"TAREAS", "V_TA_Tareas  ", "|Descripcion|IdTarea|"},
    {"UnidadNegocio", "V_TA_UnidadNegocio", "|Descripcion|Codigo|"},
    {"DEPOSITO", "V_TA_DEPOSITO", "|Descripcion|IdDeposito|"},
};

}  // namespace

QByteArray MascaraConsulta::Bytes() const {
    // Filled with blanks, so any part of a field that a value doesn't reach reads back as spaces.
    QByteArray registro(kLargo, ' ');
    Poner(registro, kNombre, 100, Nombre);
    Poner(registro, kTabla, 100, Tabla);
    Poner(registro, kCampos, 500, Campos);
    Poner(registro, kFiltro, 500, Filtro);
    registro[kFin] = '\r';
    registro[kFin + 1] = '\n';
    return registro;
}

// Nothing is cleaned here: BuscarMascara cleans only the table and the filter, so the returned
// name and fields keep their padding.
MascaraConsulta MascaraConsulta::DesdeBytes(const QByteArray& registro) {
    MascaraConsulta m;
    m.Nombre = Tomar(registro, kNombre, 100);
    m.Tabla = Tomar(registro, kTabla, 100);
    m.Campos = Tomar(registro, kCampos, 500);
    m.Filtro = Tomar(registro, kFiltro, 500);
    return m;
}

std::optional<MascaraConsulta> BuscarMascara(const QString& ruta, const QString& tabla) {
    const plataforma::ArchivoRegistros archivo(ruta, MascaraConsulta::kLargo);
    const QString buscada = tabla.trimmed();
    const int total = archivo.cantidad();
    // Records are numbered from 1.
    for (int n = 1; n <= total; ++n) {
        const auto registro = archivo.leer(n);
        // A record that can't be read ends the whole search with no result, even if a later record
        // would match.
        if (!registro) return std::nullopt;
        MascaraConsulta m = MascaraConsulta::DesdeBytes(*registro);
        m.Tabla = Limpio(m.Tabla);
        if (!plataforma::IgualesSinMayusculas(m.Tabla, buscada)) continue;
        m.Filtro = Limpio(m.Filtro);
        return m;
    }
    return std::nullopt;
}

void EscribirMascarasPorDefecto(const QString& ruta) {
    plataforma::ArchivoRegistros archivo(ruta, MascaraConsulta::kLargo);
    for (const EntradaPorDefecto& e : kPorDefecto) {
        MascaraConsulta m;
        // The name and the fields are trimmed, but the table is not, so "V_TA_Tareas  " is written
        // with its blanks. BuscarMascara still finds it by the trimmed name.
        m.Nombre = QString::fromLatin1(e.nombre).trimmed();
        m.Tabla = QString::fromLatin1(e.tabla);
        m.Campos = QString::fromLatin1(e.campos).trimmed();
        // Each entry is appended as a new record, so running this twice duplicates every entry;
        // BuscarMascara then returns the first copy.
        archivo.escribir(archivo.cantidad() + 1, m.Bytes());
    }
}

void CrearMascarasConsultas() { EscribirMascarasPorDefecto(gConsulta().gRutaMascaraConsultas); }

}  // namespace consultas
