// The ODBC engine on unixODBC.
#include "ado/motor_odbc.h"

#include "ado/Connection.h"
#include "ado/Constantes.h"
#include "ado/Lote.h"
#include "platform/Decimal.h"
#include "platform/ErrorEjecucion.h"
#include "ado/NumeracionErrores.h"
#include "ado/TokensSql.h"
#include "ado/tsql.h"

#include <QDateTime>
#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <langinfo.h>
#include <map>
#include <sql.h>
#include <sqlext.h>

namespace ado {

namespace {

using plataforma::Decimal;
using plataforma::errores::ErrorNoEspecificado;

// A call that keeps failing never fills Errors without end.
constexpr SQLSMALLINT MaximoRegistros = 64;

bool Exito(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

const SQLWCHAR* Ancho(const QString& s) { return reinterpret_cast<const SQLWCHAR*>(s.utf16()); }
QString DeAncho(const SQLWCHAR* p, qsizetype n) { return QString::fromUtf16(reinterpret_cast<const char16_t*>(p), n); }

std::vector<Error> Diagnosticos(SQLSMALLINT tipo, SQLHANDLE manejador, const QString& origen) {
    std::vector<Error> registros;
    for (SQLSMALLINT i = 1; i <= MaximoRegistros; ++i) {
        SQLWCHAR estado[6] = {};
        SQLINTEGER nativo = 0;
        SQLWCHAR mensaje[2048];
        SQLSMALLINT largo = 0;
        const SQLRETURN rc = SQLGetDiagRecW(tipo, manejador, i, estado, &nativo, mensaje, 2048, &largo);
        if (!Exito(rc)) break;
        registros.push_back(Error{ErrorNoEspecificado, DeAncho(mensaje, std::min<qsizetype>(largo, 2047)), origen, DeAncho(estado, 5), nativo});
    }
    if (registros.empty()) registros.push_back(Error{ErrorNoEspecificado, QStringLiteral("Error del controlador ODBC sin diagnóstico."), origen, QStringLiteral("HY000"), 0});
    return registros;
}

// An ADO type and size for an ODBC column type.
void TipoAdo(SQLSMALLINT tipoSql, SQLULEN tamano, int& tipo, int64_t& definido) {
    definido = static_cast<int64_t>(tamano);
    switch (tipoSql) {
        case SQL_CHAR: tipo = adChar; return;
        case SQL_WCHAR: tipo = adWChar; return;
        case SQL_VARCHAR: tipo = adVarChar; return;
        case SQL_WVARCHAR: tipo = adVarWChar; return;
        case SQL_LONGVARCHAR: tipo = adLongVarChar; return;
        case SQL_WLONGVARCHAR: tipo = adLongVarWChar; return;
        case SQL_SMALLINT: tipo = adSmallInt; definido = 2; return;
        case SQL_TINYINT: tipo = adUnsignedTinyInt; definido = 1; return;
        case SQL_INTEGER: tipo = adInteger; definido = 4; return;
        case SQL_BIGINT: tipo = adBigInt; definido = 8; return;
        case SQL_BIT: tipo = adBoolean; definido = 2; return;
        case SQL_REAL: tipo = adSingle; definido = 4; return;
        case SQL_FLOAT:
        case SQL_DOUBLE: tipo = adDouble; definido = 8; return;
        case SQL_DECIMAL:
        case SQL_NUMERIC: tipo = adNumeric; definido = 19; return;
        case SQL_TYPE_DATE: tipo = adDBDate; definido = 16; return;
        case SQL_TYPE_TIME: tipo = adDBTime; definido = 16; return;
        case SQL_TYPE_TIMESTAMP: tipo = adDBTimeStamp; definido = 16; return;
        case SQL_GUID: tipo = adGUID; definido = 16; return;
        case SQL_BINARY:
        case SQL_VARBINARY: tipo = adVarBinary; return;
        case SQL_LONGVARBINARY: tipo = adLongVarBinary; return;
        default: tipo = adVarWChar; return;
    }
}

Dialecto DialectoDe(const QString& servidor) {
    if (servidor.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive)) return Dialecto::PostgreSql;
    if (servidor.contains(QLatin1String("Oracle"), Qt::CaseInsensitive)) return Dialecto::Oracle;
    return Dialecto::SqlServer;
}

// SQL Server's native number for a PostgreSQL (or standard) SQL state.
int32_t NativoDeEstado(const QString& estado) {
    static const std::pair<const char*, int32_t> tabla[] = {
        {"23505", nativos::ClaveDuplicada},      {"23503", nativos::ConflictoRestriccion}, {"23514", nativos::ConflictoRestriccion},
        {"23502", nativos::NuloNoPermitido},     {"22001", nativos::Truncamiento},         {"42P01", nativos::ObjetoNoValido},
        {"42S02", nativos::ObjetoNoValido},      {"42703", nativos::ColumnaNoValida},      {"42S22", nativos::ColumnaNoValida},
        {"42601", nativos::SintaxisIncorrecta},
    };
    for (const auto& [e, n] : tabla) if (estado == QLatin1String(e)) return n;
    return 0;
}

// How a result column's cells are read: bound in row arrays, or one by one with SQLGetData.
enum class ClaseLectura : uint8_t { Entero, Real, Fecha, Decimal, Texto, Largo };

struct Enlace {
    ClaseLectura clase = ClaseLectura::Largo;
    bool enlazada = false;
    SQLSMALLINT tipoC = SQL_C_WCHAR;
    SQLLEN bytes = 0;  // a row's buffer, terminator included
    char* datos = nullptr;          // the row array's values, in the engine's reused memory
    SQLLEN* indicadores = nullptr;
};

// Text columns up to this many characters are bound; longer ones would make the row arrays large.
constexpr SQLULEN TextoEnlazable = 2000;
// Row arrays of up to 1,000 rows whose buffers stay within 4 MB.
constexpr SQLULEN FilasPorLote = 1000;
constexpr size_t BytesPorLote = size_t{4} << 20;

// `utf8`: text can be bound as UTF-8 (SQL_C_CHAR, up to 4 bytes a character), which saves the
// driver's conversion to UTF-16 and this engine's back; else as SQL_C_WCHAR.
Enlace EnlaceDe(SQLSMALLINT tipoSql, SQLULEN tamano, bool utf8) {
    auto enlazada = [](ClaseLectura clase, SQLSMALLINT tipoC, SQLLEN bytes) {
        Enlace e;
        e.clase = clase;
        e.enlazada = true;
        e.tipoC = tipoC;
        e.bytes = bytes;
        return e;
    };
    switch (tipoSql) {
        case SQL_SMALLINT: case SQL_TINYINT: case SQL_INTEGER: case SQL_BIGINT: case SQL_BIT:
            return enlazada(ClaseLectura::Entero, SQL_C_SBIGINT, sizeof(int64_t));
        case SQL_REAL: case SQL_FLOAT: case SQL_DOUBLE:
            return enlazada(ClaseLectura::Real, SQL_C_DOUBLE, sizeof(double));
        case SQL_TYPE_DATE: case SQL_TYPE_TIMESTAMP:
            return enlazada(ClaseLectura::Fecha, SQL_C_TYPE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT));
        case SQL_DECIMAL: case SQL_NUMERIC: {
            // Its digits, a sign, a point, a leading zero and the terminator.
            const SQLULEN digitos = tamano > 0 && tamano <= 64 ? tamano : 64;
            return enlazada(ClaseLectura::Decimal, SQL_C_CHAR, static_cast<SQLLEN>(digitos + 4));
        }
        case SQL_CHAR: case SQL_VARCHAR: case SQL_WCHAR: case SQL_WVARCHAR:
            // A character outside the BMP takes two UTF-16 units (and SQL Server's varchar(n)
            // counts bytes, never more units than that).
            if (tamano > 0 && tamano <= TextoEnlazable) {
                return utf8 ? enlazada(ClaseLectura::Texto, SQL_C_CHAR, static_cast<SQLLEN>(4 * tamano + 1))
                            : enlazada(ClaseLectura::Texto, SQL_C_WCHAR, static_cast<SQLLEN>((2 * tamano + 1) * 2));
            }
            break;
        default: return Enlace{};
    }
    Enlace largo;
    largo.clase = ClaseLectura::Texto;
    return largo;
}

// Which columns stay bound, under the driver's SQLGetData rules (SQL_GETDATA_EXTENSIONS), and the
// rows of each fetch: a cell read by itself (unbound, or a bound one the driver cut) needs
// SQL_GD_BOUND to be read again, SQL_GD_ANY_COLUMN to come before a bound column, and SQL_GD_BLOCK
// to be read from a row array of more than one row.
SQLULEN PrepararEnlaces(std::vector<Enlace>& enlaces, SQLUINTEGER extensiones) {
    bool suelta = false, porCelda = false;
    size_t porFila = 0;
    for (Enlace& e : enlaces) {
        const bool variable = e.clase == ClaseLectura::Texto || e.clase == ClaseLectura::Decimal;
        if (variable && !(extensiones & SQL_GD_BOUND)) e.enlazada = false;
        if (suelta && !(extensiones & SQL_GD_ANY_COLUMN)) e.enlazada = false;
        suelta |= !e.enlazada;
        porCelda |= !e.enlazada || variable;
        if (e.enlazada) porFila += static_cast<size_t>(e.bytes) + sizeof(SQLLEN);
    }
    if (porCelda && !(extensiones & SQL_GD_BLOCK)) return 1;
    return std::clamp<SQLULEN>(BytesPorLote / std::max<size_t>(porFila, 1), 1, FilasPorLote);
}

void GuardarFecha(Celda& celda, const SQL_TIMESTAMP_STRUCT& t) {
    const QDate dia(t.year, t.month, t.day);
    const int milisegundos = ((t.hour * 60 + t.minute) * 60 + t.second) * 1000 + static_cast<int>(t.fraction / 1000000);
    Resultado::fecha(celda, dia, milisegundos);
}

// UTF-16 from the driver into the result's UTF-8, without a QString in between; a lone surrogate
// becomes U+FFFD as QString::toUtf8 makes it.
void GuardarTexto(Resultado& r, Celda& celda, const char16_t* p, size_t n) {
    // Plain ASCII, the usual case, is found and copied by two loops the compiler vectorises.
    char16_t unidades = 0;
    for (size_t i = 0; i < n; ++i) unidades |= p[i];
    if (unidades < 0x80) {
        char* destino = r.reservarTexto(n);
        for (size_t i = 0; i < n; ++i) destino[i] = static_cast<char>(p[i]);
        celda.datos = destino;
        celda.largo = static_cast<uint32_t>(n);
        celda.clase = ClaseValor::Texto;
        return;
    }
    size_t bytes = 0;
    for (size_t i = 0; i < n; ++i) {
        const char16_t u = p[i];
        if (u < 0x80) bytes += 1;
        else if (u < 0x800) bytes += 2;
        else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) { bytes += 4; ++i; }
        else bytes += 3;
    }
    char* destino = r.reservarTexto(bytes);
    char* q = destino;
    for (size_t i = 0; i < n; ++i) {
        char32_t u = p[i];
        if (u < 0x80) { *q++ = static_cast<char>(u); continue; }
        if (u < 0x800) { *q++ = static_cast<char>(0xC0 | (u >> 6)); *q++ = static_cast<char>(0x80 | (u & 0x3F)); continue; }
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(p[i + 1])) {
            u = QChar::surrogateToUcs4(static_cast<char16_t>(u), p[++i]);
            *q++ = static_cast<char>(0xF0 | (u >> 18));
            *q++ = static_cast<char>(0x80 | ((u >> 12) & 0x3F));
        } else {
            if (QChar::isSurrogate(u)) u = 0xFFFD;
            *q++ = static_cast<char>(0xE0 | (u >> 12));
        }
        *q++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        *q++ = static_cast<char>(0x80 | (u & 0x3F));
    }
    celda.datos = destino;
    celda.largo = static_cast<uint32_t>(bytes);
    celda.clase = ClaseValor::Texto;
}

class MotorOdbc final : public MotorDeSentencias {
public:
    MotorOdbc(SQLHENV entorno, SQLHDBC conexion, DatosMotor datos) : entorno_(entorno), conexion_(conexion), datos_(std::move(datos)) {
        if (!Exito(SQLGetInfoW(conexion_, SQL_GETDATA_EXTENSIONS, &extensiones_, sizeof extensiones_, nullptr))) extensiones_ = 0;
    }
    ~MotorOdbc() override {
        olvidarPreparadas();
        if (abierta_) SQLEndTran(SQL_HANDLE_DBC, conexion_, SQL_ROLLBACK);
        SQLDisconnect(conexion_);
        SQLFreeHandle(SQL_HANDLE_DBC, conexion_);
        SQLFreeHandle(SQL_HANDLE_ENV, entorno_);
    }

    const DatosMotor& datos() const override { return datos_; }

    // A batch sent as it is; the first result with columns is kept.
    std::unique_ptr<Resultado> ejecutarTal(const QString& lote, int64_t& afectados) {
        Sentencia s(*this);
        s.comprobar(SQLExecDirectW(s.h, const_cast<SQLWCHAR*>(Ancho(lote)), SQL_NTS), true);
        std::unique_ptr<Resultado> primero = resultados(s, afectados);
        // A statement run here may have changed what a prepared one describes.
        if (CambiaEsquema(lote)) olvidarPreparadas();
        return primero;
    }

    int64_t ejecutarNativo(const QString& sql, const std::vector<QVariant>& parametros) override {
        Sentencia s(*this);
        s.comprobar(SQLPrepareW(s.h, const_cast<SQLWCHAR*>(Ancho(sql)), SQL_NTS));
        // The bound buffers must live until the statement has run.
        std::vector<QString> textos(parametros.size());
        std::vector<int64_t> enteros(parametros.size());
        std::vector<double> reales(parametros.size());
        std::vector<SQLLEN> indicadores(parametros.size());
        for (size_t i = 0; i < parametros.size(); ++i) {
            const QVariant& v = parametros[i];
            const SQLUSMALLINT n = static_cast<SQLUSMALLINT>(i + 1);
            const int id = v.typeId();
            if (v.isNull() || !v.isValid()) {
                indicadores[i] = SQL_NULL_DATA;
                s.comprobar(SQLBindParameter(s.h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0, nullptr, 0, &indicadores[i]));
            } else if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Bool || id == QMetaType::UInt || id == QMetaType::Short) {
                enteros[i] = v.toLongLong();
                s.comprobar(SQLBindParameter(s.h, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &enteros[i], 0, nullptr));
            } else if (id == QMetaType::Double || id == QMetaType::Float) {
                reales[i] = v.toDouble();
                s.comprobar(SQLBindParameter(s.h, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &reales[i], 0, nullptr));
            } else if (id == QMetaType::fromType<Decimal>().id()) {
                // Its exact digits, typed as a number so the server compares it as one.
                const Decimal d = v.value<Decimal>();
                textos[i] = d.Texto();
                indicadores[i] = static_cast<SQLLEN>(textos[i].size() * 2);
                s.comprobar(SQLBindParameter(s.h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_NUMERIC, Decimal::DigitosMaximos, static_cast<SQLSMALLINT>(d.Escala()),
                                             const_cast<ushort*>(textos[i].utf16()), indicadores[i], &indicadores[i]));
            } else {
                textos[i] = id == QMetaType::QDateTime ? TextoDeFecha(v.toDateTime()) : v.toString();
                indicadores[i] = static_cast<SQLLEN>(textos[i].size() * 2);
                s.comprobar(SQLBindParameter(s.h, n, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, std::max<SQLULEN>(1, textos[i].size()), 0,
                                             const_cast<ushort*>(textos[i].utf16()), indicadores[i], &indicadores[i]));
            }
        }
        s.comprobar(SQLExecute(s.h), true);
        SQLLEN filas = 0;
        SQLRowCount(s.h, &filas);
        return filas < 0 ? 0 : filas;
    }
    void ejecutarNativoPorFilas(const QString& sql, const std::vector<std::vector<QVariant>>& filas) override;

    // The row just inserted, found by its single key column's identity; nullptr when the table
    // has no such key or the engine cannot say (the values written then stay as given).
    std::unique_ptr<Resultado> releerInsertada(const QString& tabla, std::shared_ptr<const Columnas> columnas) override {
        if (datos_.identidadInsertada.isEmpty()) return nullptr;
        try {
            TablaBase base = describirTabla(tabla);
            // A table without a one-column key (AUX_ERR) is found again through its identity.
            if (base.clave.size() != 1) base.clave = columnaIdentidad(tabla);
            if (base.clave.size() != 1) return nullptr;
            QString sql = QStringLiteral("SELECT ");
            for (size_t j = 0; j < columnas->size(); ++j) {
                const Columna& c = (*columnas)[j];
                if (j) sql += QLatin1Char(',');
                sql += c.columnaOrigen.isEmpty() || c.tabla.compare(tabla, Qt::CaseInsensitive) != 0 ? QStringLiteral("NULL") : datos_.citar(c.columnaOrigen);
            }
            const QString identidad = QString(datos_.identidadInsertada)
                                          .replace(QLatin1String("%1"), LiteralSql(tabla))
                                          .replace(QLatin1String("%2"), LiteralSql(base.clave.front()));
            sql += QStringLiteral(" FROM %1 WHERE %2 = %3").arg(datos_.citar(tabla), datos_.citar(base.clave.front()), identidad);
            // A failure here (currval of a sequence this session never used) does not abort a
            // transaction around it: psqlODBC rolls back only the failed statement by default.
            int64_t afectados = 0;
            std::unique_ptr<Resultado> r = ejecutarTal(sql, afectados);
            if (!r || r->filas() != 1 || r->numColumnas() != columnas->size()) return nullptr;
            r->fijarColumnas(std::move(columnas));
            return r;
        } catch (const FalloMotor& f) {
            // A lost connection is reported; a key without an identity used in this session only
            // leaves nothing to read back.
            if (EsConexionPerdida(f.errores())) throw;
            return nullptr;
        }
    }

    // The identity column of `tabla`, as a one-name list; empty when it has none or the engine
    // cannot say (only an engine whose facts hold the catalogue query is asked).
    std::vector<QString> columnaIdentidad(const QString& tabla) {
        if (datos_.consultaIdentidad.isEmpty()) return {};
        int64_t afectados = 0;
        const std::unique_ptr<Resultado> r = ejecutarTal(QString(datos_.consultaIdentidad).arg(LiteralSql(tabla)), afectados);
        if (!r || r->filas() != 1) return {};
        return {ValorDeCelda(r->fila(0)[0], r->columnas()[0]).toString()};
    }

    // The primary key's columns; without one, those of the table's first unique index.
    TablaBase describirTabla(const QString& tabla) override {
        TablaBase t{tabla, {}};
        for (const QString& nombre : {tabla, tabla.toLower()}) {
            Sentencia s(*this);
            s.comprobar(SQLPrimaryKeysW(s.h, nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(Ancho(nombre)), SQL_NTS));
            auto r = leer(s);
            for (size_t i = 0; i < r->filas(); ++i) t.clave.push_back(ValorDeCelda(r->fila(i)[3], r->columnas()[3]).toString());
            if (!t.clave.empty()) return t;
        }
        for (const QString& nombre : {tabla, tabla.toLower()}) {
            Sentencia s(*this);
            s.comprobar(SQLStatisticsW(s.h, nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(Ancho(nombre)), SQL_NTS, SQL_INDEX_UNIQUE, SQL_QUICK));
            auto r = leer(s);
            // Rows come by index name and position; 0-based columns: INDEX_NAME 5, TYPE 6, COLUMN_NAME 8.
            QString indice;
            for (size_t i = 0; i < r->filas(); ++i) {
                if (ValorDeCelda(r->fila(i)[6], r->columnas()[6]).toInt() == SQL_TABLE_STAT) continue;
                const QString esteIndice = ValorDeCelda(r->fila(i)[5], r->columnas()[5]).toString();
                if (indice.isEmpty()) indice = esteIndice;
                if (esteIndice != indice) break;
                t.clave.push_back(ValorDeCelda(r->fila(i)[8], r->columnas()[8]).toString());
            }
            if (!t.clave.empty()) return t;
        }
        return t;
    }

    std::unique_ptr<Resultado> esquemaTablas(const QString& tabla) override {
        Sentencia s(*this);
        const QString patron = tabla.isEmpty() ? QStringLiteral("%") : tabla;
        s.comprobar(SQLTablesW(s.h, nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(Ancho(patron)), SQL_NTS,
                               const_cast<SQLWCHAR*>(Ancho(QStringLiteral("TABLE,VIEW"))), SQL_NTS));
        return renombrar(leer(s), {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE", "DESCRIPTION"});
    }

    std::unique_ptr<Resultado> esquemaColumnas(const QString& tabla, const QString& columna) override {
        Sentencia s(*this);
        const QString t = tabla.isEmpty() ? QStringLiteral("%") : tabla;
        const QString c = columna.isEmpty() ? QStringLiteral("%") : columna;
        s.comprobar(SQLColumnsW(s.h, nullptr, 0, nullptr, 0, const_cast<SQLWCHAR*>(Ancho(t)), SQL_NTS, const_cast<SQLWCHAR*>(Ancho(c)), SQL_NTS));
        std::unique_ptr<Resultado> r = renombrar(leer(s), {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "COLUMN_NAME", "ODBC_DATA_TYPE", "TYPE_NAME",
                                                           "CHARACTER_MAXIMUM_LENGTH", "BUFFER_LENGTH", "NUMERIC_SCALE", "NUMERIC_PRECISION_RADIX",
                                                           "IS_NULLABLE", "DESCRIPTION", "COLUMN_DEFAULT", "SQL_DATA_TYPE", "DATETIME_SUB",
                                                           "CHAR_OCTET_LENGTH", "ORDINAL_POSITION"});
        // A citext column's declared length is its LARGO_ check, as the columns of a result say.
        if (datos_.largoPorRestriccion && r && r->numColumnas() > 6) {
            const Columnas& cols = r->columnas();
            for (size_t i = 0; i < r->filas(); ++i) {
                Celda* fila = r->fila(i);
                if (ValorDeCelda(fila[5], cols[5]).toString().compare(QLatin1String("citext"), Qt::CaseInsensitive) != 0) continue;
                const int64_t largo = largoDeTexto(ValorDeCelda(fila[2], cols[2]).toString(), ValorDeCelda(fila[3], cols[3]).toString());
                if (largo <= 0) continue;
                fila[6].entero = largo;
                fila[6].clase = ClaseValor::Entero;
            }
        }
        return r;
    }

    void fijarTiempoEspera(int segundos) override { tiempoEspera_ = segundos < 0 ? 0 : segundos; }

protected:
    // Each statement's result is read even when the batch has one: a failure while fetching is still reported.
    std::unique_ptr<Resultado> ejecutarSentencia(const QByteArray& sql, bool, int64_t& afectados) override {
        return ejecutarTal(QString::fromUtf8(sql), afectados);
    }
    // Prepared on the server once, then only bound and run: the driver sends each text with no
    // type of its own, so the server reads it as it reads a literal in that place.
    std::unique_ptr<Resultado> ejecutarConParametros(const QByteArray& sql, const std::vector<QString>& valores, bool,
                                                     int64_t& afectados) override {
        const bool guardada = preparadas_.contains(sql);
        try {
            return ejecutarPreparada(sql, valores, afectados);
        } catch (const FalloMotor& f) {
            // A table changed by another connection under a statement prepared before: the
            // server refuses it without running it, and it is prepared again.
            if (!guardada || f.errores().empty() || f.errores().front().SQLState != QLatin1String("0A000")) throw;
        }
        return ejecutarPreparada(sql, valores, afectados);
    }

private:
    std::unique_ptr<Resultado> ejecutarPreparada(const QByteArray& sql, const std::vector<QString>& valores, int64_t& afectados) {
        auto it = preparadas_.find(sql);
        if (it == preparadas_.end()) {
            if (preparadas_.size() >= PreparadasGuardadas) olvidarPreparadas();
            Sentencia nueva(*this);
            nueva.comprobar(SQLPrepareW(nueva.h, const_cast<SQLWCHAR*>(Ancho(QString::fromUtf8(sql))), SQL_NTS));
            auto p = std::make_shared<Preparada>();
            std::swap(p->h, nueva.h);
            it = preparadas_.insert(sql, std::move(p));
        }
        const std::shared_ptr<Preparada> p = *it;
        Sentencia s(*this, p->h);
        SQLSetStmtAttrW(p->h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(tiempoEspera_)), SQL_IS_UINTEGER);
        p->valores = valores;
        p->largos.resize(valores.size());
        try {
            for (size_t k = 0; k < valores.size(); ++k) {
                const QString& v = p->valores[k];
                p->largos[k] = static_cast<SQLLEN>(v.size() * 2);
                s.comprobar(SQLBindParameter(p->h, static_cast<SQLUSMALLINT>(k + 1), SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                                             std::max<SQLULEN>(1, v.size()), 0, const_cast<ushort*>(v.utf16()), p->largos[k], &p->largos[k]));
            }
            s.comprobar(SQLExecute(p->h), true);
            std::unique_ptr<Resultado> primero = resultados(s, afectados);
            SQLFreeStmt(p->h, SQL_CLOSE);
            return primero;
        } catch (const FalloMotor&) {
            // Prepared again next time: the failure may come from a table changed by another connection.
            SQLFreeStmt(p->h, SQL_CLOSE);
            olvidar(sql);
            throw;
        }
    }

protected:
    // A transaction is auto-commit switched off until it ends.
    void empezar() override {
        comprobar(SQLSetConnectAttrW(conexion_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER));
        abierta_ = true;
    }
    void confirmar() override { terminar(SQL_COMMIT); }
    void deshacer() override { terminar(SQL_ROLLBACK); }
    bool transaccionAbierta() const override { return abierta_; }

private:
    // A statement handle for one call, freed whatever happens.
    struct Sentencia {
        explicit Sentencia(MotorOdbc& m) : motor(m), propia(true) {
            if (!Exito(SQLAllocHandle(SQL_HANDLE_STMT, m.conexion_, &h))) m.fallar(SQL_HANDLE_DBC, m.conexion_);
            SQLSetStmtAttrW(h, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(m.tiempoEspera_)), SQL_IS_UINTEGER);
        }
        // A prepared statement's handle, which the engine keeps.
        Sentencia(MotorOdbc& m, SQLHSTMT prestada) : motor(m), propia(false), h(prestada) {}
        ~Sentencia() { if (propia && h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h); }
        Sentencia(const Sentencia&) = delete;
        Sentencia& operator=(const Sentencia&) = delete;
        // SQL_NO_DATA from a statement that changed no row is no failure.
        void comprobar(SQLRETURN rc, bool sinDatosValido = false) {
            if (Exito(rc) || (sinDatosValido && rc == SQL_NO_DATA)) return;
            motor.fallar(SQL_HANDLE_STMT, h);
        }
        MotorOdbc& motor;
        const bool propia;
        SQLHSTMT h = SQL_NULL_HSTMT;
    };

    // A statement with parameters prepared on the server, and the values bound to it (they must
    // live until it has run).
    struct Preparada {
        SQLHSTMT h = SQL_NULL_HSTMT;
        std::vector<QString> valores;
        std::vector<SQLLEN> largos;
        ~Preparada() { if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h); }
    };
    static constexpr qsizetype PreparadasGuardadas = 256;

    // The results of a statement just run, its cursor left closed; the first one with columns is kept.
    std::unique_ptr<Resultado> resultados(Sentencia& s, int64_t& afectados) {
        std::unique_ptr<Resultado> primero;
        for (;;) {
            SQLSMALLINT columnas = 0;
            s.comprobar(SQLNumResultCols(s.h, &columnas));
            if (columnas > 0) {
                if (!primero) primero = leer(s);
                else SQLCloseCursor(s.h);
            } else {
                SQLLEN filas = 0;
                if (Exito(SQLRowCount(s.h, &filas)) && filas > 0) afectados += filas;
            }
            const SQLRETURN rc = SQLMoreResults(s.h);
            if (rc == SQL_NO_DATA) break;
            s.comprobar(rc);
        }
        return primero;
    }

    static bool CambiaEsquema(const QString& sql) {
        const QString inicio = sql.trimmed().left(6);
        return inicio.startsWith(QLatin1String("CREATE"), Qt::CaseInsensitive) || inicio.startsWith(QLatin1String("ALTER"), Qt::CaseInsensitive) ||
               inicio.startsWith(QLatin1String("DROP"), Qt::CaseInsensitive);
    }

    void olvidar(const QByteArray& sql) { preparadas_.remove(sql); }
    void olvidarPreparadas() { preparadas_.clear(); }

    [[noreturn]] void fallar(SQLSMALLINT tipo, SQLHANDLE manejador) {
        std::vector<Error> registros = Diagnosticos(tipo, manejador, datos_.origenErrores);
        SQLUINTEGER muerta = SQL_CD_FALSE;
        SQLGetConnectAttrW(conexion_, SQL_ATTR_CONNECTION_DEAD, &muerta, SQL_IS_UINTEGER, nullptr);
        throw FalloMotor(TraducirFallo(std::move(registros), muerta == SQL_CD_TRUE, datos_.origenErrores));
    }
    void comprobar(SQLRETURN rc) {
        if (!Exito(rc)) fallar(SQL_HANDLE_DBC, conexion_);
    }
    void terminar(SQLSMALLINT como) {
        const SQLRETURN rc = SQLEndTran(SQL_HANDLE_DBC, conexion_, como);
        SQLSetConnectAttrW(conexion_, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_ON), SQL_IS_UINTEGER);
        abierta_ = false;
        comprobar(rc);
    }

    // The whole result of the statement's current cursor. Columns of a known, bounded size are
    // bound and fetched in row arrays; long text and binary columns are asked for cell by cell,
    // and so is a bound cell the driver had to cut (it is never kept cut).
    std::unique_ptr<Resultado> leer(Sentencia& s) {
        VaciadoPendiente vaciado = tomarVaciado();
        SQLSMALLINT n = 0;
        s.comprobar(SQLNumResultCols(s.h, &n));
        auto columnas = std::make_shared<Columnas>(static_cast<size_t>(n));
        std::vector<Enlace> enlaces(static_cast<size_t>(n));
        std::vector<std::pair<SQLSMALLINT, SQLULEN>> tipos(static_cast<size_t>(n));
        for (SQLUSMALLINT j = 1; j <= static_cast<SQLUSMALLINT>(n); ++j) {
            SQLWCHAR nombre[256];
            SQLSMALLINT largo = 0, tipoSql = 0, decimales = 0, nulos = 0;
            SQLULEN tamano = 0;
            s.comprobar(SQLDescribeColW(s.h, j, nombre, 256, &largo, &tipoSql, &tamano, &decimales, &nulos));
            Columna& c = (*columnas)[j - 1];
            c.nombre = DeAncho(nombre, std::min<SQLSMALLINT>(largo, 255));
            c.tipoDeclarado = true;
            TipoAdo(tipoSql, tamano, c.tipo, c.definedSize);
            tipos[j - 1] = {tipoSql, tamano};
            if (!datos_.nombraColumnasBase) continue;
            SQLWCHAR texto[256];
            SQLSMALLINT bytes = 0;
            if (Exito(SQLColAttributeW(s.h, j, SQL_DESC_BASE_TABLE_NAME, texto, sizeof texto, &bytes, nullptr)))
                c.tabla = DeAncho(texto, std::min<qsizetype>(bytes / 2, 255));
            if (Exito(SQLColAttributeW(s.h, j, SQL_DESC_BASE_COLUMN_NAME, texto, sizeof texto, &bytes, nullptr)))
                c.columnaOrigen = DeAncho(texto, std::min<qsizetype>(bytes / 2, 255));
        }
        // A citext column is described as 255 characters; its LARGO_ check gives the real limit,
        // which keeps its bound buffers small (a longer value would still be read again whole).
        if (datos_.largoPorRestriccion) largosDeTexto(*columnas);
        // psqlODBC gives SQL_C_CHAR in the process's character set: UTF-8 only under a UTF-8 locale
        // (which Qt sets up), and other drivers follow settings of their own.
        const bool utf8 = datos_.textoUtf8EnLocaleUtf8 && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
        for (size_t j = 0; j < enlaces.size(); ++j) {
            const auto [tipoSql, tamano] = tipos[j];
            const int64_t limite = (*columnas)[j].definedSize;
            enlaces[j] = EnlaceDe(tipoSql, EsTipoTexto((*columnas)[j].tipo) && limite > 0 ? std::min<SQLULEN>(tamano, static_cast<SQLULEN>(limite)) : tamano, utf8);
        }
        const SQLULEN filasPorLote = PrepararEnlaces(enlaces, extensiones_);
        auto r = std::make_unique<Resultado>(columnas);
        vaciado.aplicar(*r);
        // The bound buffers die with this call: the statement forgets them whatever happens.
        struct Desenlazar {
            SQLHSTMT h;
            ~Desenlazar() {
                SQLFreeStmt(h, SQL_UNBIND);
                SQLSetStmtAttrW(h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(1)), 0);
                SQLSetStmtAttrW(h, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
                SQLSetStmtAttrW(h, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
            }
        } desenlazar{s.h};
        SQLULEN leidas = 0;
        std::vector<SQLUSMALLINT> estados(filasPorLote);
        s.comprobar(SQLSetStmtAttrW(s.h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(filasPorLote), 0));
        s.comprobar(SQLSetStmtAttrW(s.h, SQL_ATTR_ROWS_FETCHED_PTR, &leidas, 0));
        s.comprobar(SQLSetStmtAttrW(s.h, SQL_ATTR_ROW_STATUS_PTR, estados.data(), 0));
        // The buffers are left uninitialised and kept for the next result: a one-row check
        // would otherwise clear and map a few hundred kilobytes each time.
        size_t necesarios = 0;
        for (const Enlace& e : enlaces) {
            if (e.enlazada) necesarios += filasPorLote * (static_cast<size_t>(e.bytes) + sizeof(SQLLEN)) + alignof(SQLLEN);
        }
        std::unique_ptr<char[]> propia;
        char* memoria = nullptr;
        if (leyendo_) {
            propia.reset(new char[necesarios]);
            memoria = propia.get();
        } else {
            if (necesarios > capacidad_) {
                memoria_.reset(new char[necesarios]);
                capacidad_ = necesarios;
            }
            memoria = memoria_.get();
        }
        struct EnUso {
            bool& leyendo;
            bool antes;
            ~EnUso() { leyendo = antes; }
        } enUso{leyendo_, leyendo_};
        leyendo_ = true;
        for (size_t j = 0; j < enlaces.size(); ++j) {
            Enlace& e = enlaces[j];
            if (!e.enlazada) continue;
            const auto alineada = (reinterpret_cast<uintptr_t>(memoria) + alignof(SQLLEN) - 1) / alignof(SQLLEN) * alignof(SQLLEN);
            e.indicadores = reinterpret_cast<SQLLEN*>(alineada);
            e.datos = reinterpret_cast<char*>(e.indicadores + filasPorLote);
            memoria = e.datos + filasPorLote * static_cast<size_t>(e.bytes);
            s.comprobar(SQLBindCol(s.h, static_cast<SQLUSMALLINT>(j + 1), e.tipoC, e.datos, e.bytes, e.indicadores));
        }
        std::vector<char16_t> pieza;
        for (;;) {
            const SQLRETURN rc = SQLFetch(s.h);
            if (rc == SQL_NO_DATA) break;
            s.comprobar(rc);
            Celda* filas = r->agregarFilas(leidas);
            size_t guardadas = 0;
            for (SQLULEN i = 0; i < leidas; ++i) {
                if (estados[i] == SQL_ROW_ERROR) s.comprobar(SQL_ERROR);
                if (estados[i] == SQL_ROW_NOROW) continue;
                Celda* fila = filas + guardadas++ * enlaces.size();
                bool posicionada = filasPorLote == 1;
                // A cell asked for by itself needs the cursor on its row of the array.
                auto suelta = [&](size_t j) {
                    if (!posicionada) s.comprobar(SQLSetPos(s.h, static_cast<SQLSETPOSIROW>(i + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE));
                    posicionada = true;
                    leerSuelta(s, static_cast<SQLUSMALLINT>(j + 1), enlaces[j].clase, fila[j], *r, pieza);
                };
                for (size_t j = 0; j < enlaces.size(); ++j) {
                    const Enlace& e = enlaces[j];
                    if (!e.enlazada) { suelta(j); continue; }
                    const SQLLEN indicador = e.indicadores[i];
                    if (indicador == SQL_NULL_DATA) continue;
                    const char* dato = e.datos + i * static_cast<size_t>(e.bytes);
                    Celda& celda = fila[j];
                    switch (e.clase) {
                        case ClaseLectura::Entero: std::memcpy(&celda.entero, dato, sizeof(int64_t)); celda.clase = ClaseValor::Entero; break;
                        case ClaseLectura::Real: std::memcpy(&celda.real, dato, sizeof(double)); celda.clase = ClaseValor::Real; break;
                        case ClaseLectura::Fecha: GuardarFecha(celda, *reinterpret_cast<const SQL_TIMESTAMP_STRUCT*>(dato)); break;
                        case ClaseLectura::Decimal:
                            // The driver's text of the number, cut when longer than the column said.
                            if (indicador == SQL_NO_TOTAL || indicador >= e.bytes) suelta(j);
                            else r->decimal(celda, dato, static_cast<size_t>(indicador));
                            break;
                        case ClaseLectura::Texto:
                            if (indicador == SQL_NO_TOTAL || indicador >= e.bytes) suelta(j);
                            else if (e.tipoC == SQL_C_CHAR) r->texto(celda, dato, static_cast<size_t>(indicador));
                            else GuardarTexto(*r, celda, reinterpret_cast<const char16_t*>(dato), static_cast<size_t>(indicador) / 2);
                            break;
                        case ClaseLectura::Largo: break;
                    }
                }
            }
            r->quitarUltimas(leidas - guardadas);
        }
        return r;
    }

    // One cell through SQLGetData (text in pieces: SQL_SUCCESS_WITH_INFO, 01004, while more remains).
    static void leerSuelta(Sentencia& s, SQLUSMALLINT j, ClaseLectura clase, Celda& celda, Resultado& r, std::vector<char16_t>& pieza) {
        SQLLEN indicador = 0;
        switch (clase) {
            case ClaseLectura::Entero: {
                int64_t v = 0;
                s.comprobar(SQLGetData(s.h, j, SQL_C_SBIGINT, &v, 0, &indicador));
                if (indicador != SQL_NULL_DATA) { celda.entero = v; celda.clase = ClaseValor::Entero; }
                return;
            }
            case ClaseLectura::Real: {
                double v = 0;
                s.comprobar(SQLGetData(s.h, j, SQL_C_DOUBLE, &v, 0, &indicador));
                if (indicador != SQL_NULL_DATA) { celda.real = v; celda.clase = ClaseValor::Real; }
                return;
            }
            case ClaseLectura::Fecha: {
                SQL_TIMESTAMP_STRUCT v{};
                s.comprobar(SQLGetData(s.h, j, SQL_C_TYPE_TIMESTAMP, &v, sizeof v, &indicador));
                if (indicador != SQL_NULL_DATA) GuardarFecha(celda, v);
                return;
            }
            case ClaseLectura::Decimal:
            case ClaseLectura::Texto:
            case ClaseLectura::Largo: break;
        }
        QString texto;
        if (pieza.empty()) pieza.resize(4096);
        for (;;) {
            const SQLRETURN g = SQLGetData(s.h, j, SQL_C_WCHAR, pieza.data(), static_cast<SQLLEN>(pieza.size() * 2), &indicador);
            if (g == SQL_NO_DATA) break;
            s.comprobar(g);
            if (indicador == SQL_NULL_DATA) return;
            const qsizetype cabe = static_cast<qsizetype>(pieza.size()) - 1;
            const qsizetype llegan = indicador == SQL_NO_TOTAL || indicador / 2 > cabe ? cabe : indicador / 2;
            texto.append(QStringView(pieza.data(), llegan));
            if (g == SQL_SUCCESS) break;
        }
        GuardarTexto(r, celda, reinterpret_cast<const char16_t*>(texto.utf16()), static_cast<size_t>(texto.size()));
        if (clase == ClaseLectura::Decimal) celda.clase = ClaseValor::Decimal;
    }

    // A citext column has no length of its own: the schema keeps it in a check named
    // LARGO_<column>, which a code box needs to right-align a code as in a char(n) column.
    void largosDeTexto(Columnas& columnas) {
        for (Columna& c : columnas) {
            const bool texto = c.tipo == adVarWChar || c.tipo == adWChar || c.tipo == adLongVarWChar || c.tipo == adVarChar ||
                               c.tipo == adChar || c.tipo == adLongVarChar;
            if (!texto || c.tabla.isEmpty() || c.columnaOrigen.isEmpty()) continue;
            const int64_t largo = largoDeTexto(c.tabla, c.columnaOrigen);
            if (largo > 0) c.definedSize = largo;
        }
    }

    // A citext column's limit, its LARGO_ check's number (0 when it has none), asked once.
    int64_t largoDeTexto(const QString& tabla, const QString& columna) {
        const QString clave = (tabla + QLatin1Char('.') + columna).toLower();
        auto largo = largos_.find(clave);
        if (largo == largos_.end()) {
            int64_t afectados = 0;
            std::unique_ptr<Resultado> r = ejecutarTal(
                QStringLiteral("SELECT CAST(substring(pg_get_constraintdef(k.oid) FROM '<= *([0-9]+)') AS integer) FROM pg_constraint k "
                               "JOIN pg_class t ON t.oid = k.conrelid WHERE lower(t.relname) = lower(%1) AND lower(k.conname) = lower(%2)")
                    .arg(LiteralSql(tabla), LiteralSql(QStringLiteral("LARGO_") + columna)),
                afectados);
            const bool hay = r && r->filas() > 0 && r->fila(0)[0].clase == ClaseValor::Entero;
            largo = largos_.emplace(clave, hay ? r->fila(0)[0].entero : int64_t{0}).first;
        }
        return largo->second;
    }

    static std::unique_ptr<Resultado> renombrar(std::unique_ptr<Resultado> r, std::initializer_list<const char*> nombres) {
        auto columnas = std::make_shared<Columnas>(r->columnas());
        size_t j = 0;
        for (const char* nombre : nombres) {
            if (j >= columnas->size()) break;
            (*columnas)[j++].nombre = QString::fromLatin1(nombre);
        }
        r->fijarColumnas(std::move(columnas));
        return r;
    }

    SQLHENV entorno_;
    SQLHDBC conexion_;
    DatosMotor datos_;
    bool abierta_ = false;  // auto-commit is off
    int tiempoEspera_ = 30;
    SQLUINTEGER extensiones_ = 0;  // the driver's SQL_GETDATA_EXTENSIONS
    // The bound row arrays' memory, reused from result to result (a result read while another is
    // being read gets its own).
    std::unique_ptr<char[]> memoria_;
    size_t capacidad_ = 0;
    bool leyendo_ = false;
    std::map<QString, int64_t> largos_;  // "table.column" of a citext column: its LARGO_ check's limit, 0 when none
    // Freed before the connection closes (see the destructor).
    QHash<QByteArray, std::shared_ptr<Preparada>> preparadas_;
};

// The connection string with the values of DATABASE and UID in lower case.
QString NombresEnMinusculas(const QString& cadena) {
    static const QRegularExpression nombres(QStringLiteral("(^|;)(DATABASE|UID)=([^;{]*)"), QRegularExpression::CaseInsensitiveOption);
    QString resultado = cadena;
    QRegularExpressionMatchIterator it = nombres.globalMatch(cadena);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        resultado.replace(m.capturedStart(3), m.capturedLength(3), m.captured(3).toLower());
    }
    return resultado;
}

}  // namespace

// The ORA- number an Oracle driver's message starts with (0 when none).
int CodigoOracle(const QString& mensaje) {
    static const QRegularExpression ora(QStringLiteral("ORA-(\\d{5})"));
    const QRegularExpressionMatch m = ora.match(mensaje);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool EsConexionPerdida(const std::vector<Error>& registros) {
    for (const Error& e : registros) {
        // Oracle: end-of-file on the channel, not connected, connection lost, connect time-out.
        for (int codigo : {3113, 3114, 3135, 12170, 12541, 12571}) if (CodigoOracle(e.Description) == codigo) return true;
        if (e.SQLState.startsWith(QLatin1String("08"))) return true;
        for (const char* estado : {"57P01", "57P02", "57P03"}) if (e.SQLState == QLatin1String(estado)) return true;
        for (int32_t nativo : {20003, 20004, 20006, 20017, 20020}) if (e.NativeError == nativo) return true;
    }
    return false;
}

std::vector<Error> TraducirFallo(std::vector<Error> registros, bool muerta, const QString& origen) {
    if (muerta || EsConexionPerdida(registros)) {
        registros.insert(registros.begin(), Error{ErrorNoEspecificado, QString::fromUtf8(TextoErrorRed), origen, QStringLiteral("08S01"), nativos::ErrorGeneralRed});
        return NumerarFallo(std::move(registros));
    }
    static const std::pair<int, int32_t> oracle[] = {
        {1, nativos::ClaveDuplicada},          {2291, nativos::ConflictoRestriccion}, {2292, nativos::ConflictoRestriccion},
        {2290, nativos::ConflictoRestriccion}, {1400, nativos::NuloNoPermitido},      {12899, nativos::Truncamiento},
        {942, nativos::ObjetoNoValido},        {904, nativos::ColumnaNoValida},
    };
    for (Error& e : registros) {
        int32_t nativo = 0;
        const int codigo = CodigoOracle(e.Description);
        for (const auto& [ora, n] : oracle) if (codigo == ora) nativo = n;
        if (nativo == 0 && codigo == 0) nativo = NativoDeEstado(e.SQLState);
        // A citext column keeps its length in a check named after it (the PostgreSQL schema).
        if (e.SQLState == QLatin1String("23514") && e.Description.contains(QLatin1String("\"") + QLatin1String(tsql::PrefijoLargo), Qt::CaseInsensitive)) nativo = nativos::Truncamiento;
        if (nativo == 0) continue;
        e.NativeError = nativo;
        if (&e == &registros.front() && nativo == nativos::Truncamiento)
            registros.push_back(Error{e.Number, QStringLiteral("Se terminó la instrucción."), origen, QStringLiteral("01000"), nativos::InstruccionTerminada});
        break;
    }
    return NumerarFallo(std::move(registros));
}

namespace {

struct OrigenDefinido {
    QString nombre;
    QString controlador;  // unixODBC describes a data source by its Driver entry
};

// The data sources unixODBC knows (odbc.ini of the user, of the system, or ODBCINI's).
std::vector<OrigenDefinido> OrigenesDefinidos() {
    std::vector<OrigenDefinido> origenes;
    SQLHENV entorno = SQL_NULL_HENV;
    if (!Exito(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &entorno))) return origenes;
    SQLSetEnvAttr(entorno, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLWCHAR nombre[SQL_MAX_DSN_LENGTH + 1];
    SQLWCHAR descripcion[512];
    SQLSMALLINT largoNombre = 0, largoDescripcion = 0;
    SQLUSMALLINT direccion = SQL_FETCH_FIRST;
    while (Exito(SQLDataSourcesW(entorno, direccion, nombre, SQL_MAX_DSN_LENGTH + 1, &largoNombre, descripcion, 512, &largoDescripcion))) {
        origenes.push_back({DeAncho(nombre, std::min<SQLSMALLINT>(largoNombre, SQL_MAX_DSN_LENGTH)),
                            DeAncho(descripcion, std::min<SQLSMALLINT>(largoDescripcion, 511))});
        direccion = SQL_FETCH_NEXT;
    }
    SQLFreeHandle(SQL_HANDLE_ENV, entorno);
    return origenes;
}

}  // namespace

QString ControladorDeOrigen(const QString& origen) {
    for (const OrigenDefinido& o : OrigenesDefinidos()) {
        if (o.nombre.compare(origen.trimmed(), Qt::CaseInsensitive) == 0) return o.controlador;
    }
    return QString();
}

QString CadenaConOpcionesDeRed(const QString& cadena, const QString& controlador, int segundos) {
    // psqlODBC is registered as "PostgreSQL Unicode"/"PostgreSQL ANSI" or by its library.
    if (!controlador.contains(QLatin1String("psqlodbc"), Qt::CaseInsensitive) && !controlador.contains(QLatin1String("PostgreSQL"), Qt::CaseInsensitive))
        return cadena;
    const int limite = segundos > 0 ? segundos : 30;
    // An idle connection is probed after half the limit; the probes (and any data sent) left
    // unanswered for the other half end it, so a silent server is noticed within the limit.
    const int ociosa = std::max(1, limite / 2);
    const int sinRespuesta = std::max(1, limite - ociosa);
    QString resultado = cadena;
    if (!resultado.isEmpty() && !resultado.endsWith(QLatin1Char(';'))) resultado += QLatin1Char(';');
    return resultado + QStringLiteral("pqopt={keepalives=1 keepalives_idle=%1 keepalives_interval=%2 keepalives_count=3 tcp_user_timeout=%3};")
                           .arg(ociosa).arg(std::max(1, sinRespuesta / 3)).arg(sinRespuesta * 1000);
}

QStringList OrigenesOdbc() {
    QStringList origenes;
    for (const OrigenDefinido& o : OrigenesDefinidos()) origenes << o.nombre.toUpper();
    return origenes;
}

std::unique_ptr<Motor> AbrirMotorOdbc(const Destino& destino) {
    SQLHENV entorno = SQL_NULL_HENV;
    SQLHDBC conexion = SQL_NULL_HDBC;
    auto fallo = [&](SQLSMALLINT tipo, SQLHANDLE h, std::vector<Error> registros = {}) {
        if (registros.empty()) registros = Diagnosticos(tipo, h, destino.origenErrores);
        // A server that cannot be reached, or a driver that is not installed, is the connection
        // error the log-in and the recovery know.
        for (Error& e : registros) {
            if (e.SQLState.startsWith(QLatin1String("08")) || e.SQLState.startsWith(QLatin1String("IM")) || e.SQLState.startsWith(QLatin1String("HYT")))
                e.NativeError = nativos::ServidorNoExiste;
        }
        if (conexion != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, conexion);
        if (entorno != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, entorno);
        throw FalloMotor(NumerarApertura(std::move(registros)));
    };
    if (!Exito(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &entorno))) {
        throw FalloMotor({Error{ErrorNoEspecificado, QStringLiteral("No se pudo iniciar ODBC."), destino.origenErrores, QStringLiteral("HY001"), 0}});
    }
    SQLSetEnvAttr(entorno, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!Exito(SQLAllocHandle(SQL_HANDLE_DBC, entorno, &conexion))) fallo(SQL_HANDLE_ENV, entorno);
    SQLSetConnectAttrW(conexion, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(15)), SQL_IS_UINTEGER);
    SQLWCHAR completa[1024];
    SQLSMALLINT largo = 0;
    auto conectar = [&](const QString& cadena) {
        return Exito(SQLDriverConnectW(conexion, nullptr, const_cast<SQLWCHAR*>(Ancho(cadena)), SQL_NTS, completa, 1024, &largo, SQL_DRIVER_NOPROMPT));
    };
    const QString cadena = destino.cadenaOdbc.startsWith(QLatin1String("DSN="), Qt::CaseInsensitive)
                               ? CadenaConOpcionesDeRed(destino.cadenaOdbc, ControladorDeOrigen(destino.servidor), destino.tiempoEspera)
                               : destino.cadenaOdbc;
    if (!conectar(cadena)) {
        // The suite writes database and user names in upper case; PostgreSQL keeps them as
        // created, in lower case by the schema tool. A server that answered (a FATAL of its own,
        // never an unreachable host) is asked once more with the names in lower case.
        std::vector<Error> registros = Diagnosticos(SQL_HANDLE_DBC, conexion, destino.origenErrores);
        const QString minusculas = NombresEnMinusculas(cadena);
        const bool respondio = std::any_of(registros.begin(), registros.end(), [](const Error& e) { return e.Description.contains(QLatin1String("FATAL")); });
        if (!respondio || minusculas == cadena || !conectar(minusculas)) fallo(SQL_HANDLE_DBC, conexion, std::move(registros));
    }
    SQLWCHAR servidor[256] = {};
    SQLSMALLINT bytes = 0;
    SQLGetInfoW(conexion, SQL_DBMS_NAME, servidor, sizeof servidor, &bytes);
    DatosMotor datos = DatosDeDialecto(DialectoDe(DeAncho(servidor, std::min<qsizetype>(bytes / 2, 255))));
    datos.proveedor = destino.proveedor;
    datos.origenErrores = destino.origenErrores;
    datos.baseDatos = destino.baseDatos;
    datos.filasReleibles = !datos.identidadInsertada.isEmpty();
    return std::make_unique<MotorOdbc>(entorno, conexion, std::move(datos));
}

}  // namespace ado

namespace ado {

namespace {

// How a column of a parameter array is bound: one C type for all its rows, taken from its values.
enum class EnlaceColumna { Entero, Real, Numerico, Texto };

EnlaceColumna EnlaceDeValores(const std::vector<std::vector<QVariant>>& filas, size_t j) {
    EnlaceColumna enlace = EnlaceColumna::Entero;
    for (const std::vector<QVariant>& fila : filas) {
        const QVariant& v = fila[j];
        if (v.isNull() || !v.isValid()) continue;
        const int id = v.typeId();
        if (id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::Bool || id == QMetaType::UInt || id == QMetaType::Short) continue;
        if (id == QMetaType::fromType<Decimal>().id()) enlace = std::max(enlace, EnlaceColumna::Numerico);
        else if (id == QMetaType::Double || id == QMetaType::Float) enlace = std::max(enlace, EnlaceColumna::Real);
        else return EnlaceColumna::Texto;
    }
    return enlace;
}

}  // namespace

// The rows bound column by column as arrays (SQL_ATTR_PARAMSET_SIZE) and executed once: the driver
// sends them together instead of a round trip per row.
void MotorOdbc::ejecutarNativoPorFilas(const QString& sql, const std::vector<std::vector<QVariant>>& filas) {
    if (filas.empty()) return;
    const size_t n = filas.size();
    const size_t columnas = filas.front().size();
    Sentencia s(*this);
    s.comprobar(SQLPrepareW(s.h, const_cast<SQLWCHAR*>(Ancho(sql)), SQL_NTS));
    s.comprobar(SQLSetStmtAttrW(s.h, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(SQL_PARAM_BIND_BY_COLUMN)), 0));
    s.comprobar(SQLSetStmtAttrW(s.h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(n)), 0));
    std::vector<SQLUSMALLINT> estados(n);
    SQLULEN procesadas = 0;
    s.comprobar(SQLSetStmtAttrW(s.h, SQL_ATTR_PARAM_STATUS_PTR, estados.data(), 0));
    s.comprobar(SQLSetStmtAttrW(s.h, SQL_ATTR_PARAMS_PROCESSED_PTR, &procesadas, 0));
    // The arrays must live until the statement has run.
    std::vector<std::vector<int64_t>> enteros(columnas);
    std::vector<std::vector<double>> reales(columnas);
    std::vector<std::vector<char16_t>> textos(columnas);
    std::vector<std::vector<SQLLEN>> indicadores(columnas, std::vector<SQLLEN>(n));
    for (size_t j = 0; j < columnas; ++j) {
        const SQLUSMALLINT numero = static_cast<SQLUSMALLINT>(j + 1);
        std::vector<SQLLEN>& indicador = indicadores[j];
        const EnlaceColumna enlace = EnlaceDeValores(filas, j);
        if (enlace == EnlaceColumna::Entero || enlace == EnlaceColumna::Real) {
            const bool entero = enlace == EnlaceColumna::Entero;
            if (entero) enteros[j].resize(n); else reales[j].resize(n);
            for (size_t i = 0; i < n; ++i) {
                const QVariant& v = filas[i][j];
                indicador[i] = v.isNull() || !v.isValid() ? SQL_NULL_DATA : 0;
                if (entero) enteros[j][i] = v.toLongLong(); else reales[j][i] = v.toDouble();
            }
            s.comprobar(entero ? SQLBindParameter(s.h, numero, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, enteros[j].data(), 0, indicador.data())
                               : SQLBindParameter(s.h, numero, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, reales[j].data(), 0, indicador.data()));
            continue;
        }
        // Texts (exact decimals as their digits) in one buffer of the widest value's width.
        std::vector<QString> valores(n);
        qsizetype ancho = 1;
        int escala = 0;
        for (size_t i = 0; i < n; ++i) {
            const QVariant& v = filas[i][j];
            if (v.isNull() || !v.isValid()) continue;
            if (v.typeId() == QMetaType::fromType<Decimal>().id()) {
                const Decimal d = v.value<Decimal>();
                valores[i] = d.Texto();
                escala = std::max(escala, d.Escala());
            } else {
                valores[i] = v.typeId() == QMetaType::QDateTime ? TextoDeFecha(v.toDateTime()) : v.toString();
            }
            ancho = std::max(ancho, valores[i].size());
        }
        const size_t paso = static_cast<size_t>(ancho) + 1;
        textos[j].assign(paso * n, u'\0');
        for (size_t i = 0; i < n; ++i) {
            const QVariant& v = filas[i][j];
            if (v.isNull() || !v.isValid()) { indicador[i] = SQL_NULL_DATA; continue; }
            std::copy(valores[i].utf16(), valores[i].utf16() + valores[i].size(), textos[j].data() + i * paso);
            indicador[i] = static_cast<SQLLEN>(valores[i].size() * 2);
        }
        const bool numerico = enlace == EnlaceColumna::Numerico;
        s.comprobar(SQLBindParameter(s.h, numero, SQL_PARAM_INPUT, SQL_C_WCHAR, numerico ? SQL_NUMERIC : SQL_WVARCHAR,
                                     numerico ? Decimal::DigitosMaximos : static_cast<SQLULEN>(ancho), static_cast<SQLSMALLINT>(escala),
                                     textos[j].data(), static_cast<SQLLEN>(paso * 2), indicador.data()));
    }
    s.comprobar(SQLExecute(s.h), true);
    // A driver may report a failed row only in its status.
    for (size_t i = 0; i < std::min<size_t>(procesadas, n); ++i)
        if (estados[i] == SQL_PARAM_ERROR) fallar(SQL_HANDLE_STMT, s.h);
}

}  // namespace ado
