// The rows of a client-side result held in memory: cells of 16 bytes, text kept as the engine's
// UTF-8 bytes in a block arena and turned into a QVariant only when a field is read, so that a
// large result costs little more than its raw text (this is what makes reading fast).
#pragma once

#include "ado/PaginasGrandes.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace ado {

// One column of a result: its name, ADO type code and size, and where it comes from.
struct Columna {
    QString nombre;
    int tipo = 0;               // ADO DataTypeEnum
    int64_t definedSize = 0;
    bool tipoDeclarado = false; // false: an expression, typed from its values
    QString tabla;              // base table and column, empty for expressions
    QString columnaOrigen;
};
using Columnas = std::vector<Columna>;

// Fecha: `entero` is the day's Julian number times 86,400,000 plus the milliseconds into the
// day (no time zone to convert). Decimal: the number's text, as the engine gave it, read exactly
// when the field is.
enum class ClaseValor : uint8_t { Nulo, Entero, Real, Texto, Binario, Fecha, Decimal };

struct Celda {
    union {
        int64_t entero;
        double real;
        const char* datos;
    };
    uint32_t largo = 0;
    ClaseValor clase = ClaseValor::Nulo;
};

class Resultado {
public:
    explicit Resultado(std::shared_ptr<const Columnas> columnas);
    ~Resultado();
    Resultado(const Resultado&) = delete;
    Resultado& operator=(const Resultado&) = delete;

    const Columnas& columnas() const { return *columnas_; }
    std::shared_ptr<const Columnas> columnasCompartidas() const { return columnas_; }
    // Replaces the description (after an expression's type was taken from its values).
    void fijarColumnas(std::shared_ptr<const Columnas> columnas) { columnas_ = std::move(columnas); }
    size_t numColumnas() const { return ancho_; }
    size_t filas() const { return filas_; }
    const Celda* fila(size_t i) const { return celdas_.data() + i * ancho_; }
    Celda* fila(size_t i) { return celdas_.data() + i * ancho_; }

    // A new row of null cells at the end; its cells are filled with the setters below.
    Celda* agregarFila() {
        // The readers' loop adds one row at a time: room already there is taken inline.
        const size_t antes = celdas_.size();
        if (vaciar_ || antes + ancho_ > celdas_.capacity()) return agregarFilaCreciendo();
        celdas_.resize(antes + ancho_);
        ++filas_;
        return celdas_.data() + antes;
    }
    // `n` new rows of null cells at once (an engine's row array); the first one's cells.
    Celda* agregarFilas(size_t n);
    void quitarUltimas(size_t n);
    void quitarFila(size_t i);
    void texto(Celda& c, const char* bytes, size_t largo) {
        char* p = reservarTexto(largo);
        if (largo) std::memcpy(p, bytes, largo);
        c.datos = p;
        c.largo = static_cast<uint32_t>(largo);
        c.clase = ClaseValor::Texto;
    }
    void binario(Celda& c, const void* bytes, size_t largo);
    void decimal(Celda& c, const char* texto, size_t largo);
    static void fecha(Celda& c, const QDate& dia, int milisegundos);
    // Room for `largo` bytes of a cell's text, filled by the caller (who converts into it).
    char* reservarTexto(size_t largo) {
        if (largo > restante_) return guardar(largo);
        char* p = libre_;
        libre_ += largo;
        restante_ -= largo;
        return p;
    }
    void asignar(Celda& c, const QVariant& valor);  // stores a value already converted for its column
    void reservarFilas(size_t n) { celdas_.reserve(n * ancho_); }

    // For expression columns: the ADO type of the first non-null value (of the first block, when
    // the rows are handed on in blocks).
    void tiparExpresiones();

    // Rows handed on instead of kept, for a reader of any number of rows: rows that would make the
    // block longer than `filasPorBloque` first hand the rows held to `vaciar`, which are then
    // dropped, so memory stays that of one block (an engine's row array, up to 1,000 rows, is
    // never split). The engine's last rows are handed on with entregarResto.
    using Vaciado = std::function<void(const Resultado&)>;
    void fijarVaciado(Vaciado vaciar, size_t filasPorBloque);
    void entregarResto();  // the rows still held (perhaps none), to the same function

private:
    char* guardar(size_t largo);
    void entregarBloque();

    std::shared_ptr<const Columnas> columnas_;
    Celda* agregarFilaCreciendo();

    size_t ancho_;
    size_t filas_ = 0;
    struct Bloque { char* datos; size_t tamano; };
    ArregloGrande<Celda> celdas_;
    std::vector<Bloque> bloques_;
    char* libre_ = nullptr;
    size_t restante_ = 0;
    size_t proximoBloque_ = 512;
    Vaciado vaciar_;
    size_t filasPorBloque_ = 0;
    bool expresionesTipadas_ = false;
};

// The ADO type code and defined size of a declared column type ("varchar(50)" is 200 with 50).
void TipoDeclarado(const QByteArray& declarado, int& tipo, int64_t& tamano);

// A cell read as the QVariant its column's type gives (Null is a null QVariant of nullptr type).
QVariant ValorDeCelda(const Celda& celda, const Columna& columna);

// A value converted for a column before it is written; raises 3421 when it does not fit the type.
QVariant ConvertirParaColumna(const QVariant& valor, const Columna& columna);

bool EsTipoTexto(int tipo);
bool EsTipoFecha(int tipo);

// Dates travel to and from the SQLite engine as this text.
QString TextoDeFecha(const QDateTime& fecha);

}  // namespace ado
