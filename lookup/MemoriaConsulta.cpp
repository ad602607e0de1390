/*
 * Keeps how each operator left each list lookup in a UTF-8 text file, as blocks that each open
 * with a bracketed heading. LeerBloques splits the file into blocks and rejects the whole file
 * when anything about it is off. Interpretar checks one block and turns it into a MemoriaConsulta,
 * while Escribir and Bytes turn a record back into lines that end in CR LF. Reading takes the last
 * block that matches. Saving keeps every other block in order, puts the new one last, drops the
 * oldest blocks to stay under kTopeBytes, and writes through QSaveFile.
 */
#include "lookup/MemoriaConsulta.h"

#include "platform/ArchivosAnsi.h"
#include "platform/Carpetas.h"
#include "platform/Texto.h"

#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>
#include <algorithm>

namespace consultas {

namespace {

const QString kArchivo = QStringLiteral("CONSULTASMEMORIA.CVX");
const QString kFirma = QStringLiteral("#CONSULTASMEMORIA 1");
// Far beyond what every lookup of every operator needs; anything larger is no file of ours.
constexpr qint64 kTopeBytes = 256 * 1024;
// Bounds used when parsing: a block may have up to kTopeColumnas column names, and each window
// coordinate must lie within ±kTopeTwips.
constexpr int kTopeColumnas = 1000;
constexpr int kTopeTwips = 10'000'000;

const QString kColumnas = QStringLiteral("columnas");
const QString kPosiciones = QStringLiteral("posiciones");
const QString kOrdenada = QStringLiteral("ordenada");
const QString kVentana = QStringLiteral("ventana");
const QString kAscendente = QStringLiteral("ascendente");
const QString kDescendente = QStringLiteral("descendente");

// Percent-encoding leaves only unreserved ASCII, so the result fits in Latin-1 and holds no '|',
// ']', '=' or line break. For example, "A|B" is written as "A%7CB", and Decodificar turns it back.
QString Codificar(const QString& texto) { return QString::fromLatin1(QUrl::toPercentEncoding(texto)); }
QString Decodificar(const QString& texto) { return QUrl::fromPercentEncoding(texto.toLatin1()); }

// One block: its heading's lookup and operator, and its lines as written.
struct Bloque {
    QString tabla;
    QString usuario;
    QStringList lineas;  // the heading first
};

// The file's blocks; nullopt when it is missing or is not ours to read.
std::optional<std::vector<Bloque>> LeerBloques(const QString& ruta) {
    const std::optional<QByteArray> bytes = plataforma::LeerArchivoComun(ruta, kTopeBytes);
    // A NUL byte means the file is not text, so it is refused outright.
    if (!bytes || bytes->contains('\0')) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString texto = utf8(*bytes);
    // The decoder is stateless and converts everything in one call, so hasError catches any
    // invalid UTF-8 byte in the file.
    if (utf8.hasError()) return std::nullopt;
    // Splitting on LF and then dropping a trailing CR accepts both line ends. The empty last piece
    // after the final line end is skipped below.
    QStringList lineas = texto.split(QLatin1Char('\n'));
    for (QString& linea : lineas) {
        if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
    }
    if (lineas.isEmpty() || lineas.first() != kFirma) return std::nullopt;
    std::vector<Bloque> bloques;
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QString& linea = lineas[i];
        if (linea.isEmpty()) continue;
        // A heading must hold exactly one '|' between its brackets. Encoded names cannot contain
        // '|', so a second one means damage. A value line before the first heading rejects the
        // whole file.
        if (linea.startsWith(QLatin1Char('[')) && linea.endsWith(QLatin1Char(']'))) {
            const QStringList partes = linea.mid(1, linea.size() - 2).split(QLatin1Char('|'));
            if (partes.size() != 2) return std::nullopt;
            // The raw heading is kept as the block's first line, so a block that is saved again is
            // written back unchanged.
            bloques.push_back({Decodificar(partes[0]), Decodificar(partes[1]), {linea}});
        } else {
            if (bloques.empty()) return std::nullopt;
            bloques.back().lineas << linea;
        }
    }
    return bloques;
}

// toInt fails on non-digits and on overflow, and both bounds are inclusive.
std::optional<int> Entero(const QString& texto, int minimo, int maximo) {
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok || valor < minimo || valor > maximo) return std::nullopt;
    return valor;
}

// The record a block gives; nullopt when any of its lines is damaged or they disagree.
std::optional<MemoriaConsulta> Interpretar(const Bloque& bloque) {
    // These defaults stand for lines the block leaves out: no column order, no sorted column (-1)
    // and no window.
    MemoriaConsulta m{bloque.tabla, bloque.usuario, {}, {}, -1, false, std::nullopt};
    QStringList posiciones, ordenada;
    for (qsizetype i = 1; i < bloque.lineas.size(); ++i) {
        const QString& linea = bloque.lineas[i];
        // The key runs up to the first '='. Any key not known here, or a line with no '=', rejects
        // the block.
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (igual < 0) return std::nullopt;
        const QString clave = linea.left(igual);
        const QStringList valores = linea.mid(igual + 1).split(QLatin1Char('|'));
        if (clave == kColumnas) {
            // If a block holds a second columnas line, its names are appended to the first line's
            // names.
            for (const QString& v : valores) m.columnas << Decodificar(v);
        } else if (clave == kPosiciones) {
            posiciones = valores;
        } else if (clave == kOrdenada) {
            ordenada = valores;
        } else if (clave == kVentana) {
            // The window needs exactly four integers, and its width and height must be at least 1.
            if (valores.size() != 4) return std::nullopt;
            const auto x = Entero(valores[0], -kTopeTwips, kTopeTwips);
            const auto y = Entero(valores[1], -kTopeTwips, kTopeTwips);
            const auto ancho = Entero(valores[2], 1, kTopeTwips);
            const auto alto = Entero(valores[3], 1, kTopeTwips);
            if (!x || !y || !ancho || !alto) return std::nullopt;
            m.ventana = QRect(*x, *y, *ancho, *alto);
        } else {
            return std::nullopt;
        }
    }
    const int n = static_cast<int>(m.columnas.size());
    if (n == 0 || n > kTopeColumnas) return std::nullopt;
    if (!posiciones.isEmpty()) {
        // posiciones must name every column exactly once. With columnas=a|b|c, the line
        // posiciones=2|0|1 is accepted, but 2|0|0 fails when the second 0 is seen again.
        if (posiciones.size() != n) return std::nullopt;
        std::vector<bool> vista(static_cast<size_t>(n), false);
        for (const QString& p : posiciones) {
            const auto c = Entero(p, 0, n - 1);
            if (!c || vista[static_cast<size_t>(*c)]) return std::nullopt;
            vista[static_cast<size_t>(*c)] = true;
            m.posiciones.push_back(*c);
        }
    }
    if (!ordenada.isEmpty()) {
        // ordenada needs exactly two values: a column number within range, and a direction word.
        const auto c = ordenada.size() == 2 ? Entero(ordenada[0], 0, n - 1) : std::nullopt;
        if (!c || (ordenada[1] != kAscendente && ordenada[1] != kDescendente)) return std::nullopt;
        m.columnaOrdenada = *c;
        m.descendente = ordenada[1] == kDescendente;
    }
    return m;
}

QString Numeros(const std::vector<int>& numeros) {
    QStringList textos;
    for (const int n : numeros) textos << QString::number(n);
    return textos.join(QLatin1Char('|'));
}

// Optional lines are left out when they hold the defaults Interpretar assumes, so reading a record
// back gives the same values.
Bloque Escribir(const MemoriaConsulta& m) {
    Bloque b{m.tabla, m.usuario, {}};
    b.lineas << QLatin1Char('[') + Codificar(m.tabla) + QLatin1Char('|') + Codificar(m.usuario) + QLatin1Char(']');
    QStringList columnas;
    for (const QString& c : m.columnas) columnas << Codificar(c);
    b.lineas << kColumnas + QLatin1Char('=') + columnas.join(QLatin1Char('|'));
    if (!m.posiciones.empty()) b.lineas << kPosiciones + QLatin1Char('=') + Numeros(m.posiciones);
    if (m.columnaOrdenada >= 0) {
        b.lineas << kOrdenada + QLatin1Char('=') + QString::number(m.columnaOrdenada) + QLatin1Char('|') +
                        (m.descendente ? kDescendente : kAscendente);
    }
    if (m.ventana) {
        const QRect& v = *m.ventana;
        b.lineas << kVentana + QLatin1Char('=') + Numeros({v.x(), v.y(), v.width(), v.height()});
    }
    return b;
}

bool EsDe(const Bloque& b, const QString& tabla, const QString& usuario) {
    return plataforma::IgualesSinMayusculas(b.tabla, tabla) && plataforma::IgualesSinMayusculas(b.usuario, usuario);
}

// Every line ends in CR LF, the last one included, so blocks can be written one after another.
QByteArray Bytes(const Bloque& b) { return (b.lineas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8(); }

}  // namespace

std::optional<MemoriaConsulta> LeerMemoriaConsulta(const QString& carpeta, const QString& tabla, const QString& usuario) {
    const auto bloques = LeerBloques(plataforma::RutaEnCarpeta(carpeta, kArchivo));
    if (!bloques) return std::nullopt;
    // Written by us there is one block per lookup and operator; the last one would be the newest.
    for (auto b = bloques->rbegin(); b != bloques->rend(); ++b) {
        if (EsDe(*b, tabla, usuario)) return Interpretar(*b);
    }
    return std::nullopt;
}

bool GuardarMemoriaConsulta(const QString& carpeta, const MemoriaConsulta& memoria) {
    const QString ruta = plataforma::RutaEnCarpeta(carpeta, kArchivo);
    // A path that cannot be written ends the save before anything is read.
    if (!plataforma::AdmiteEscritura(ruta)) return false;
    std::vector<Bloque> otros;
    // A file that is missing or not ours gives no other blocks, so it is replaced by the header
    // and this block alone.
    if (auto bloques = LeerBloques(ruta)) {
        for (Bloque& b : *bloques) {
            if (!EsDe(b, memoria.tabla, memoria.usuario)) otros.push_back(std::move(b));
        }
    }
    const QByteArray propio = Bytes(Escribir(memoria));
    QByteArray cabecera = (kFirma + QStringLiteral("\r\n")).toUtf8();
    qint64 total = cabecera.size() + propio.size();
    // The newest blocks are kept, ours last, within the bound a reader accepts.
    size_t desde = otros.size();
    std::vector<QByteArray> textos(otros.size());
    while (desde > 0) {
        textos[desde - 1] = Bytes(otros[desde - 1]);
        if (total + textos[desde - 1].size() > kTopeBytes) break;
        total += textos[desde - 1].size();
        --desde;
    }
    // If the header and this block alone go over the bound, nothing is written.
    if (total > kTopeBytes) return false;
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) return false;
    archivo.write(cabecera);
    for (size_t i = desde; i < otros.size(); ++i) archivo.write(textos[i]);
    archivo.write(propio);
    // QSaveFile writes to a file beside the target and renames it over the target only when commit
    // succeeds.
    return archivo.commit();
}

}  // namespace consultas
