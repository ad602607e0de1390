// The client-side recordset: navigation over the rows in memory, lazy field values, and the
// writes of updatable recordsets generated on the base table's key.
#include "ado/Recordset.h"

#include "ado/Connection.h"
#include "platform/ErrorEjecucion.h"
#include "ado/Nucleo.h"
#include "ado/OrigenSentencia.h"
#include "ado/Resultado.h"

#include <optional>

namespace ado {

using plataforma::Lanzar;
namespace pe = plataforma::errores;

// State of one open recordset, owned by Recordset through `e_` and built on the heap. Each Field
// and the Campos collection hold a raw pointer back to it. Moving a Recordset moves only the
// `unique_ptr`, so those pointers stay valid until Close resets it.
struct EstadoRecordset {
    std::shared_ptr<Nucleo> nucleo;
    std::shared_ptr<Resultado> datos;  // shared with the readers of FilasEnMemoria
    std::vector<Field> campos;
    // Built with `this`, so the collection reads fields and columns from this state.
    Campos coleccion{this};
    QString source;
    QString consulta;                // the statement the rows came from (a table's as SELECT * FROM it)
    int cursorType = adOpenForwardOnly;
    int lockType = adLockReadOnly;
    // With 3 rows the valid positions are 0, 1 and 2. MovePrevious from 0 reaches -1, and MoveNext
    // from 2 reaches 3, which is EOF.
    int64_t pos = 0;                 // current row; -1 = BOF, filas() = EOF
    bool bofExplicito = false;       // MovePrevious went before the first row
    int editMode = adEditNone;
    // Where CancelUpdate returns after dropping the row that AddNew appended.
    int64_t posAntesDeAgregar = 0;
    // One slot per field; nullopt means the field was not assigned. It is sized when an edit
    // starts and cleared when the edit ends.
    std::vector<std::optional<QVariant>> pendientes;
    // Filled once by `tablaBase()` after `describirTabla` succeeds. A failure leaves it empty, so
    // the next write tries again.
    std::optional<TablaBase> tabla;

    // A state opened without a core still reports errors under the recordset's own name.
    QString origen() const { return nucleo ? nucleo->origen : QStringLiteral("ADODB.Recordset"); }
    int64_t filas() const { return static_cast<int64_t>(datos->filas()); }
    // With no rows, BOF and EOF are both true whatever `pos` holds, so `pos == 0` over an empty
    // result is not a current row.
    bool bof() const { return filas() == 0 || pos < 0; }
    bool eof() const { return filas() == 0 || pos >= filas(); }
    void exigirFila() const {
        // Every field read passes here: one comparison each way (no rows is also out of range).
        if (pos < 0 || pos >= filas()) [[unlikely]] Lanzar(errores::SinRegistroActual,
                                   QStringLiteral("BOF o EOF es True, o el actual registro se eliminó. La operación solicitada requiere un registro actual."),
                                   origen());
    }
    // Only these two lock types refuse writes; every other lock type lets edits through.
    void exigirActualizable() const {
        if (lockType == adLockReadOnly || lockType == adLockUnspecified)
            Lanzar(errores::NoActualizable,
                   QStringLiteral("El Recordset actual no admite actualizaciones. Puede deberse a una limitación del proveedor o del tipo de bloqueo seleccionado."),
                   origen());
    }
    // No range check here; callers pass a field index between 0 and the column count minus one.
    const Columna& columna(int j) const { return datos->columnas()[static_cast<size_t>(j)]; }

    void escribir();
    const TablaBase& tablaBase();
    void origenDesdeSentencia(const OrigenSentencia& origenSql);
};

namespace {
// Kept cold and out of line, so the inlined `Abierto` check costs only a compare and a branch.
[[noreturn, gnu::cold]] void LanzarCerrado() { Lanzar(pe::ObjetoCerrado, QString(), QStringLiteral("ADODB.Recordset")); }
}  // namespace

// Every move and Eof passes here: the check stays inline, the error out of the way.
inline EstadoRecordset* Abierto(const std::unique_ptr<EstadoRecordset>& e) {
    if (!e) [[unlikely]] LanzarCerrado();
    return e.get();
}

// ---- Field and Campos ----------------------------------------------------------------------------

QString Field::Name() const { return estado_->columna(indice_).nombre; }
int Field::Type() const { return estado_->columna(indice_).tipo; }
int64_t Field::DefinedSize() const { return estado_->columna(indice_).definedSize; }

// During an edit, an assigned field returns its pending value. In add mode an unassigned field
// reads as Null without touching the blank row. In change mode it falls through to the stored
// cell.
QVariant Field::Value() const {
    EstadoRecordset& e = *estado_;
    if (e.editMode != adEditNone) [[unlikely]] {
        const auto& p = e.pendientes[static_cast<size_t>(indice_)];
        if (p) return *p;
        if (e.editMode == adEditAdd) return Nulo();
    }
    e.exigirFila();
    const Resultado& datos = *e.datos;
    return ValorDeCelda(datos.fila(static_cast<size_t>(e.pos))[indice_], datos.columnas()[static_cast<size_t>(indice_)]);
}

// Ignores pending values. An added row was never read, so it has no original value and returns
// Null.
QVariant Field::OriginalValue() const {
    EstadoRecordset& e = *estado_;
    if (e.editMode == adEditAdd) return Nulo();
    e.exigirFila();
    return ValorDeCelda(e.datos->fila(static_cast<size_t>(e.pos))[indice_], e.columna(indice_));
}

// The first assignment starts an edit on the current row, so a row must exist. The value is
// converted to the column's type here, so a conversion failure surfaces at assignment rather than
// at Update.
void Field::setValue(const QVariant& valor) {
    EstadoRecordset& e = *estado_;
    e.exigirActualizable();
    if (e.editMode == adEditNone) {
        e.exigirFila();
        e.pendientes.assign(e.campos.size(), std::nullopt);
        e.editMode = adEditInProgress;
    }
    e.pendientes[static_cast<size_t>(indice_)] = ConvertirParaColumna(valor, e.columna(indice_));
}

int Campos::Count() const { return static_cast<int>(estado_->campos.size()); }

// Accepts indices 0 to Count()-1; anything else throws ElementoNoEncontrado.
Field& Campos::Item(int indice) {
    if (indice < 0 || indice >= Count()) Lanzar(pe::ElementoNoEncontrado, QString(), estado_->origen());
    return estado_->campos[static_cast<size_t>(indice)];
}

// First looks for an exact case-insensitive match. Only if none is found does it retry with the
// name trimmed, so " precio " finds "precio", while a column whose name really has blanks still
// wins on the first pass.
Field& Campos::Item(const QString& nombre) {
    for (Field& f : estado_->campos) {
        if (estado_->columna(f.Index()).nombre.compare(nombre, Qt::CaseInsensitive) == 0) return f;
    }
    const QString sinBlancos = nombre.trimmed();
    for (Field& f : estado_->campos) {
        if (estado_->columna(f.Index()).nombre.compare(sinBlancos, Qt::CaseInsensitive) == 0) return f;
    }
    Lanzar(pe::ElementoNoEncontrado, QString(), estado_->origen());
}

// ---- Writes --------------------------------------------------------------------------------------

namespace {

// Shared by every write that cannot tell which row to change.
const QString SinClave = QStringLiteral("No hay información suficiente de la columna clave para actualizar.");

// Only these text types get their length checked before a write.
bool EsTextoConLargo(int tipo) { return tipo == adChar || tipo == adWChar || tipo == adVarChar || tipo == adVarWChar; }

}  // namespace

// Where the driver names no base table (FreeTDS outside browse mode), the statement names it: its
// one table, and the select list's bare columns that the table's catalogue holds. Expressions,
// aliases and other tables' columns stay unnamed, so they are never written.
void EstadoRecordset::origenDesdeSentencia(const OrigenSentencia& origenSql) {
    // No single table (a join, subquery or no FROM): the columns stay as the driver described
    // them.
    if (origenSql.tabla.isEmpty()) return;
    Motor& motor = nucleo->motorAbierto();
    // Reads the catalogue entry for that one table; with no catalogue, nothing is changed.
    std::unique_ptr<Resultado> catalogo = EsquemaSinMayusculas(motor, true, origenSql.tabla, QString());
    if (!catalogo) return;
    // Names as the catalogue keeps them (a table created unquoted is folded on PostgreSQL), so the
    // writes quote the names that exist.
    QStringList deLaTabla;
    QString nombreTabla;
    // Each catalogue row's COLUMN_NAME is collected, while `nombreTabla` keeps the TABLE_NAME of
    // the last row seen.
    for (size_t i = 0; i < catalogo->numColumnas(); ++i) {
        const QString& campo = catalogo->columnas()[i].nombre;
        for (size_t f = 0; f < catalogo->filas(); ++f) {
            const QString valor = ValorDeCelda(catalogo->fila(f)[i], catalogo->columnas()[i]).toString();
            if (campo.compare(QLatin1String("COLUMN_NAME"), Qt::CaseInsensitive) == 0) deLaTabla << valor;
            else if (campo.compare(QLatin1String("TABLE_NAME"), Qt::CaseInsensitive) == 0) nombreTabla = valor;
        }
    }
    // Without a table name from the catalogue, no column is given a source.
    if (nombreTabla.isEmpty()) return;
    // Returns the catalogue's spelling of a column name, or empty when the table has no such
    // column.
    const auto enLaTabla = [&](const QString& nombre) -> QString {
        for (const QString& c : deLaTabla)
            if (c.compare(nombre, Qt::CaseInsensitive) == 0) return c;
        return QString();
    };
    // The column set is edited as a copy and installed in one step by `fijarColumnas`.
    auto columnas = std::make_shared<Columnas>(datos->columnas());
    for (size_t j = 0; j < columnas->size(); ++j) {
        Columna& c = (*columnas)[j];
        // Clears what the driver reported first, so only columns the statement names end up
        // writable.
        c.tabla.clear();
        c.columnaOrigen.clear();
        // With "*" in the list, result columns are found by name; otherwise by their place.
        const QString nombre = origenSql.todas ? c.nombre : (j < origenSql.columnas.size() ? origenSql.columnas[j] : QString());
        // For example, in `SELECT id, precio*2 FROM T` the expression's entry is empty, so it is
        // skipped. Under `*`, a result column missing from the catalogue gets an empty source.
        if (nombre.isEmpty() || (!origenSql.todas && c.nombre.compare(nombre, Qt::CaseInsensitive) != 0)) continue;
        c.columnaOrigen = enLaTabla(nombre);
        if (!c.columnaOrigen.isEmpty()) c.tabla = nombreTabla;
    }
    datos->fijarColumnas(std::move(columnas));
}

// Computed on the first write or delete and reused afterwards.
const TablaBase& EstadoRecordset::tablaBase() {
    if (!tabla) {
        try {
            const auto conTabla = [&] {
                for (const Columna& c : datos->columnas())
                    if (!c.tabla.isEmpty()) return c.tabla;
                return QString();
            };
            // A statement of several tables is read-only on every engine, whether its driver names
            // each column's table or not.
            const OrigenSentencia origenSql = LeerOrigenSentencia(consulta);
            // Refused before the driver's own column metadata is consulted.
            if (origenSql.variasTablas)
                Lanzar(errores::NoActualizable, QStringLiteral("El Recordset actual no admite actualizaciones: su consulta lee más de una tabla."), origen());
            // Falls back to the statement when the engine cannot name base columns, or when it
            // named none.
            if (!nucleo->motorAbierto().datos().nombraColumnasBase || conTabla().isEmpty()) origenDesdeSentencia(origenSql);
            const QString nombre = conTabla();
            if (nombre.isEmpty()) Lanzar(errores::NoActualizable, SinClave, origen());
            // The description supplies the table name and its key columns, which `escribir` and
            // Delete use.
            tabla = nucleo->motorAbierto().describirTabla(nombre);
        } catch (const FalloMotor& f) {
            nucleo->lanzar(f);
        }
    }
    return *tabla;
}

// Sends the pending add or change; on success the row in memory takes the values written.
void EstadoRecordset::escribir() {
    Motor& motor = nucleo->motorAbierto();
    const TablaBase& base = tablaBase();
    const Columnas& cols = datos->columnas();
    // Only columns with a source column in the base table are ever inserted, set or compared.
    auto enBase = [&](size_t j) { return !cols[j].columnaOrigen.isEmpty() && cols[j].tabla.compare(base.nombre, Qt::CaseInsensitive) == 0; };

    for (size_t j = 0; j < cols.size(); ++j) {
        const auto& p = pendientes[j];
        // Length is counted in QString code units. For example, a definedSize of 10 and an
        // 11-character value throw two errors before anything is sent, and the edit stays pending.
        if (p && EsTextoConLargo(cols[j].tipo) && cols[j].definedSize > 0 && !EsNulo(*p) && p->toString().size() > cols[j].definedSize) {
            nucleo->lanzar({Error{errores::DatosTruncados, QStringLiteral("Los datos de cadena o binarios se truncarían."), origen(), QStringLiteral("22001"), nativos::Truncamiento},
                            Error{errores::DatosTruncados, QStringLiteral("Se terminó la instrucción."), origen(), QStringLiteral("01000"), nativos::InstruccionTerminada}});
        }
    }

    // Key columns present in the recordset; when the recordset lacks some, every base column is
    // compared. A table without any key (primary or unique) cannot say which row to change.
    if (editMode != adEditAdd && base.clave.empty()) Lanzar(errores::NoActualizable, SinClave, origen());
    // Recordset column indices matching each key column of the table.
    std::vector<size_t> clave;
    for (const QString& k : base.clave) {
        for (size_t j = 0; j < cols.size(); ++j) if (enBase(j) && cols[j].columnaOrigen.compare(k, Qt::CaseInsensitive) == 0) clave.push_back(j);
    }
    // The recordset falls back to every base column when a key column is missing or one appears
    // twice. For example, with key (a, b) and only `a` present, 1 ≠ 2, so every base column is
    // compared.
    if (clave.size() != base.clave.size() || clave.empty()) {
        clave.clear();
        for (size_t j = 0; j < cols.size(); ++j) if (enBase(j)) clave.push_back(j);
    }

    const DatosMotor& dialecto = motor.datos();
    try {
        if (editMode == adEditAdd) {
            // `primeraColumna` is the first base column; it is used for the dialect's insert form
            // when no field was assigned.
            QString nombres, marcas, primeraColumna;
            std::vector<QVariant> valores;
            for (size_t j = 0; j < cols.size(); ++j) {
                if (enBase(j) && primeraColumna.isEmpty()) primeraColumna = cols[j].columnaOrigen;
                // Unassigned fields and non-base columns are left out of the INSERT.
                if (!pendientes[j] || !enBase(j)) continue;
                if (!valores.empty()) { nombres += QLatin1Char(','); marcas += QLatin1Char(','); }
                nombres += dialecto.citar(cols[j].columnaOrigen);
                marcas += QLatin1Char('?');
                valores.push_back(*pendientes[j]);
            }
            // When no field was assigned, the dialect builds the empty-insert form from the table
            // and its first column.
            const QString sql = valores.empty() ? dialecto.insercionSinValores(base.nombre, primeraColumna)
                                                : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(dialecto.citar(base.nombre), nombres, marcas);
            motor.ejecutarNativo(sql, valores);
            // The added row is the last row, where AddNew put `pos`.
            Celda* fila = datos->fila(static_cast<size_t>(pos));
            // When the engine can reread the inserted row and exactly one row comes back, base
            // columns take the stored values. Otherwise the pending values are copied as given.
            std::unique_ptr<Resultado> releida = motor.datos().filasReleibles ? motor.releerInsertada(base.nombre, datos->columnasCompartidas()) : nullptr;
            for (size_t j = 0; j < cols.size(); ++j) {
                if (releida && releida->filas() == 1 && enBase(j)) {
                    QVariant v = ValorDeCelda(releida->fila(0)[j], cols[j]);
                    datos->asignar(fila[j], v);
                } else if (pendientes[j]) {
                    datos->asignar(fila[j], *pendientes[j]);
                }
            }
        } else {
            const Celda* original = datos->fila(static_cast<size_t>(pos));
            QString asignaciones, condicion;
            std::vector<QVariant> valores, comparados;
            // Starts from the key and adds each changed column. The WHERE clause then also
            // requires the old value, so a row changed by someone else since it was read matches
            // nothing.
            std::vector<size_t> comparar = clave;
            for (size_t j = 0; j < cols.size(); ++j) {
                if (!pendientes[j] || !enBase(j)) continue;
                if (!valores.empty()) asignaciones += QLatin1Char(',');
                asignaciones += dialecto.citar(cols[j].columnaOrigen) + QStringLiteral("=?");
                valores.push_back(*pendientes[j]);
                if (std::find(comparar.begin(), comparar.end(), j) == comparar.end()) comparar.push_back(j);
            }
            // When no base column was assigned, nothing is sent and memory is unchanged. The edit
            // still ends below, so non-base pending values are dropped.
            if (!valores.empty()) {
                for (size_t j : comparar) {
                    if (!condicion.isEmpty()) condicion += QStringLiteral(" AND ");
                    condicion += dialecto.comparacionConNulos(cols[j].columnaOrigen);
                    // Each compared column appends its old value `marcasIgualdad` times after the
                    // SET values. This matches the placeholder order: 2 marks over 3 compared
                    // columns add 6 values.
                    for (int m = 0; m < dialecto.marcasIgualdad; ++m) valores.push_back(ValorDeCelda(original[j], cols[j]));
                }
                const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(dialecto.citar(base.nombre), asignaciones, condicion);
                // Zero affected rows throw FilaNoEncontrada; the edit stays pending because the
                // clearing below is not reached.
                if (motor.ejecutarNativo(sql, valores) == 0) {
                    nucleo->lanzar({Error{errores::FilaNoEncontrada,
                                          QStringLiteral("No se encuentra la fila para actualizar. Algunos valores pueden haber cambiado desde la última lectura."),
                                          origen(), QStringLiteral("HY000"), 0}});
                }
                // Fetched again before writing the row in memory.
                Celda* fila = datos->fila(static_cast<size_t>(pos));
                // Every pending value, including values for non-base columns, is copied into the
                // row in memory.
                for (size_t j = 0; j < cols.size(); ++j) if (pendientes[j]) datos->asignar(fila[j], *pendientes[j]);
            }
        }
    } catch (const FalloMotor& f) {
        // On failure the edit stays pending, so the caller can fix it or call CancelUpdate.
        nucleo->lanzar(f);
    }
    // Reached only after a successful write, or when there was nothing to send.
    editMode = adEditNone;
    pendientes.clear();
}

// ---- Recordset -----------------------------------------------------------------------------------

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
Recordset::Recordset(Recordset&&) noexcept = default;
Recordset& Recordset::operator=(Recordset&&) noexcept = default;

// Builds the state around rows already read, with one Field per column. `lockType` keeps its
// read-only default, so rows opened this way cannot be written.
void Recordset::abrirConResultado(std::shared_ptr<Nucleo> nucleo, std::unique_ptr<Resultado> filas, const QString& source) {
    auto e = std::make_unique<EstadoRecordset>();
    e->nucleo = std::move(nucleo);
    e->datos = std::move(filas);
    e->source = source;
    // Open overwrites this with the statement it actually ran.
    e->consulta = source;
    e->cursorType = adOpenStatic;
    e->campos.reserve(e->datos->numColumnas());
    for (size_t j = 0; j < e->datos->numColumnas(); ++j) e->campos.emplace_back(e.get(), static_cast<int>(j));
    e_ = std::move(e);
}

void Recordset::Open(const QString& source, Connection& connection, int, int lockType, int options) {
    // Opening an open recordset throws; Close must come first.
    if (e_) Lanzar(pe::ObjetoAbierto, QString(), e_->origen());
    std::shared_ptr<Nucleo> nucleo = connection.nucleo();
    Motor& motor = nucleo->motorAbierto();
    // With adCmdTable, "clientes" runs as "SELECT * FROM clientes", while Source() still returns
    // "clientes".
    const QString consulta = options == adCmdTable ? QStringLiteral("SELECT * FROM ") + source : source;
    std::unique_ptr<Resultado> filas;
    try {
        filas = motor.abrirConsulta(consulta);
    } catch (const FalloMotor& f) {
        nucleo->lanzar(f);
    }
    if (!filas) {
        // A statement without rows leaves the recordset closed, as ADO does.
        return;
    }
    abrirConResultado(std::move(nucleo), std::move(filas), source);
    // Must come after `abrirConResultado`, which sets `consulta` to the bare source.
    e_->consulta = consulta;
    // Client cursors are static whatever was asked; the lock type is kept.
    e_->lockType = lockType == adLockUnspecified ? adLockReadOnly : lockType;
}

void Recordset::Close() {
    EstadoRecordset* e = Abierto(e_);
    // A pending edit must be updated or cancelled before closing.
    if (e->editMode != adEditNone) Lanzar(pe::ContextoNoValido, QString(), e->origen());
    e_.reset();
}

namespace {
// A reader over the recordset's own result, the same object rather than a copy. It stays readable
// after Close, and rows added or deleted through the recordset show up in it.
class FilasDeResultado final : public FilasLeibles {
public:
    explicit FilasDeResultado(std::shared_ptr<const Resultado> datos) : datos_(std::move(datos)) {}
    int Filas() const override { return static_cast<int>(datos_->filas()); }
    int Columnas() const override { return static_cast<int>(datos_->numColumnas()); }
    QVariant Valor(int fila, int columna) const override {
        return ValorDeCelda(datos_->fila(static_cast<size_t>(fila))[columna], datos_->columnas()[static_cast<size_t>(columna)]);
    }
    QString NombreColumna(int columna) const override { return datos_->columnas()[static_cast<size_t>(columna)].nombre; }

private:
    std::shared_ptr<const Resultado> datos_;
};
}  // namespace

// Throws when the recordset is closed.
std::shared_ptr<const FilasLeibles> Recordset::FilasEnMemoria() const {
    return std::make_shared<FilasDeResultado>(Abierto(e_)->datos);
}

// Unlike the other members, State does not throw on a closed recordset.
int Recordset::State() const { return e_ ? adStateOpen : adStateClosed; }
bool Recordset::BOF() const { return Abierto(e_)->bof(); }
bool Recordset::Eof() const { return Abierto(e_)->eof(); }

namespace {
// Moving away from a pending edit saves it first, as ADO does.
void GuardarPendiente(Recordset& rs, EstadoRecordset* e) {
    // If Update throws, the move that called it does not happen.
    if (e->editMode != adEditNone) rs.Update();
}
}  // namespace

void Recordset::MoveFirst() {
    EstadoRecordset* e = Abierto(e_);
    GuardarPendiente(*this, e);
    // With no rows, 0 is both BOF and EOF.
    e->pos = 0;
}

void Recordset::MoveLast() {
    EstadoRecordset* e = Abierto(e_);
    GuardarPendiente(*this, e);
    e->pos = e->filas() == 0 ? 0 : e->filas() - 1;
}

// From the last row the position reaches `filas()`, which is EOF; at EOF the call throws.
void Recordset::MoveNext() {
    EstadoRecordset* e = Abierto(e_);
    if (e->editMode != adEditNone) GuardarPendiente(*this, e);
    if (e->eof()) Lanzar(errores::SinRegistroActual, QStringLiteral("BOF o EOF es True, o el actual registro se eliminó. La operación solicitada requiere un registro actual."), e->origen());
    ++e->pos;
}

void Recordset::MovePrevious() {
    EstadoRecordset* e = Abierto(e_);
    GuardarPendiente(*this, e);
    // From the first row the position reaches -1, which is BOF.
    if (e->bof()) Lanzar(errores::SinRegistroActual, QStringLiteral("BOF o EOF es True, o el actual registro se eliminó. La operación solicitada requiere un registro actual."), e->origen());
    --e->pos;
}

int Recordset::RecordCount() const { return static_cast<int>(Abierto(e_)->filas()); }

int Recordset::AbsolutePosition() const {
    const EstadoRecordset* e = Abierto(e_);
    // -2 and -3 are the ADO constants adPosBOF and adPosEOF; a current row is reported one-based.
    if (e->bof()) return -2;
    if (e->eof()) return -3;
    return static_cast<int>(e->pos) + 1;
}

// Returns one list per field, each holding that field's values. A negative count reads to EOF and
// zero returns empty lists. For example, 5 rows at position 1 with GetRows(2) return two values
// per field and leave the position at 3.
QList<QVariantList> Recordset::GetRows(int filas) {
    EstadoRecordset* e = Abierto(e_);
    GuardarPendiente(*this, e);
    // At BOF or EOF this throws, since there is no current row.
    if (e->bof() || e->eof()) e->exigirFila();
    QList<QVariantList> columnas(static_cast<qsizetype>(e->campos.size()));
    while (!e->eof() && filas != 0) {
        const Celda* fila = e->datos->fila(static_cast<size_t>(e->pos));
        for (size_t j = 0; j < e->campos.size(); ++j) columnas[static_cast<qsizetype>(j)].append(ValorDeCelda(fila[j], e->columna(static_cast<int>(j))));
        ++e->pos;
        if (filas > 0) --filas;
    }
    return columnas;
}

Campos& Recordset::Fields() { return Abierto(e_)->coleccion; }

// Refuses read-only recordsets, saves any pending edit, then appends a blank row at the end and
// moves onto it.
void Recordset::AddNew() {
    EstadoRecordset* e = Abierto(e_);
    e->exigirActualizable();
    GuardarPendiente(*this, e);
    e->posAntesDeAgregar = e->pos;
    e->datos->agregarFila();
    e->pos = e->filas() - 1;
    e->pendientes.assign(e->campos.size(), std::nullopt);
    e->editMode = adEditAdd;
}

void Recordset::Update() {
    EstadoRecordset* e = Abierto(e_);
    // With no edit pending, Update does nothing.
    if (e->editMode == adEditNone) return;
    e->exigirActualizable();
    e->escribir();
}

void Recordset::CancelUpdate() {
    EstadoRecordset* e = Abierto(e_);
    // Drops the appended last row and returns to where AddNew was called. A change just discards
    // its pending values.
    if (e->editMode == adEditAdd) {
        e->datos->quitarFila(static_cast<size_t>(e->filas() - 1));
        e->pos = e->posAntesDeAgregar;
    }
    e->editMode = adEditNone;
    e->pendientes.clear();
}

void Recordset::Delete() {
    EstadoRecordset* e = Abierto(e_);
    e->exigirActualizable();
    // Deleting a row being added only cancels the add; nothing is sent.
    if (e->editMode == adEditAdd) { CancelUpdate(); return; }
    e->editMode = adEditNone;
    e->pendientes.clear();
    e->exigirFila();
    Motor& motor = e->nucleo->motorAbierto();
    const TablaBase& base = e->tablaBase();
    // A key is required even though every base column is compared below.
    if (base.clave.empty()) Lanzar(errores::NoActualizable, SinClave, e->origen());
    const Columnas& cols = e->datos->columnas();
    const Celda* fila = e->datos->fila(static_cast<size_t>(e->pos));
    // Every column of the table is compared, so a row that changed since it was read is not deleted.
    QString condicion;
    std::vector<QVariant> valores;
    for (size_t j = 0; j < cols.size(); ++j) {
        // Columns that are not from the base table stay out of the condition.
        if (cols[j].columnaOrigen.isEmpty() || cols[j].tabla.compare(base.nombre, Qt::CaseInsensitive) != 0) continue;
        if (!condicion.isEmpty()) condicion += QStringLiteral(" AND ");
        condicion += motor.datos().comparacionConNulos(cols[j].columnaOrigen);
        for (int m = 0; m < motor.datos().marcasIgualdad; ++m) valores.push_back(ValorDeCelda(fila[j], cols[j]));
    }
    try {
        // Zero affected rows throw FilaNoEncontrada, and the row stays in memory.
        if (motor.ejecutarNativo(QStringLiteral("DELETE FROM %1 WHERE %2").arg(motor.datos().citar(base.nombre), condicion), valores) == 0) {
            e->nucleo->lanzar({Error{errores::FilaNoEncontrada,
                                     QStringLiteral("No se encuentra la fila para eliminar. Algunos valores pueden haber cambiado desde la última lectura."),
                                     e->origen(), QStringLiteral("HY000"), 0}});
        }
    } catch (const FalloMotor& f) {
        e->nucleo->lanzar(f);
    }
    // The position is left unchanged, so it now points to the next row, or to EOF when the last
    // row was deleted.
    e->datos->quitarFila(static_cast<size_t>(e->pos));
}

int Recordset::EditMode() const { return Abierto(e_)->editMode; }
int Recordset::CursorType() const { return Abierto(e_)->cursorType; }
int Recordset::LockType() const { return Abierto(e_)->lockType; }
QString Recordset::Source() const { return Abierto(e_)->source; }

}  // namespace ado
