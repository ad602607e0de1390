// "Consulta...": the modal list lookup window. It runs the statement it was given, shows the rows
// (read in place from the recordset) with one search box above each column, narrows the list as
// the operator types or by a new query to the server, marks rows or takes quantities, and hides
// on accept or cancel; the caller reads the result and unloads it.
//
// Keys: the window sees every key before its controls through an event filter on its own widgets.
// In the list, keys that type a character (letters, digits, the numeric keypad, Backspace, Space
// without marks) act on the current search box as if typed there; F1 to F11 and an unused F12
// add the character of their key code, as the suite's programs always did.
#pragma once

#include "lookup/VentanaConsulta.h"

#include <memory>
#include <vector>

class DB_Dll;
class QComboBox;
class QKeyEvent;
class QLabel;
class QScrollBar;
class QTableView;
namespace ado {
class FilasLeibles;
class Recordset;
}  // namespace ado

namespace consultas {

class CabeceraConsulta;
class ModeloConsulta;

class Lib_FrmCons3 final : public VentanaConsulta {
    Q_OBJECT
public:
    explicit Lib_FrmCons3(QWidget* padre = nullptr);
    ~Lib_FrmCons3() override;

    // Properties, in interface order; sql, CampoDevuelto, CmpsDevueltos, CheckBoxes, ValorDevuelto
    // and Valores are the lookup windows' own.
    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;
    QString gConnString;
    QString FiltroInicial;
    QString CampoBusqueda;
    bool OrdenarPorLwv = false;
    std::optional<QVariantList> Cantidades;
    bool UsaCantidades = false;
    QString ValoresDefault;
    bool CfgUsaConsultaLIKE = false;
    bool GrabarCfg = false;
    bool UsarUDBC = false;

    // Controls, besides the lookup windows' own picFields, Frame1, CmdAceptar, CmdCancelar and CmdNueva.
    QTableView* ListView1 = nullptr;
    std::vector<QComboBox*> CmbSearch;
    QScrollBar* HScroll1 = nullptr;
    QPushButton* CmdNuevo = nullptr;
    QPushButton* CmdTodos = nullptr;
    QLabel* Label1 = nullptr;
    ModeloConsulta* Modelo = nullptr;
    CabeceraConsulta* Cabecera = nullptr;

    // Load (again after a server search or "&Nueva Busqueda") and unload.
    void Form_Load();
    void Form_Unload();

    // Columns, rows and widths.
    void Encolumnar();
    void Leer(int Cdesde, int Cuantas);
    void CalcularAncho();
    void AplicarAnchos();
    void GuardarAnchos();
    // 1-based row whose column `Clave` starts with `QueValor` (trimmed, ignoring case); 0 when none.
    int Busqueda(int Clave, const QString& QueValor) const;
    // 1-based column whose header equals `Columna` (trimmed, ignoring case); 0 when none.
    int IndiceColumna(const QString& Columna) const;

    // The pickers fill the list themselves: one column headed `titulo`, one row per text.
    void LlenarLista(const QString& titulo, const QStringList& filas);

    void CmdAceptar_Click() override;
    void CmdNueva_Click() override;
    void CmdNuevo_Click();
    void CmdTodos_Click();
    void BusquedaServidor(int indice);  // F5 in search box `indice`
    void ListView1_KeyDown(QKeyEvent* tecla);
    // F12 in an article lookup; true when the key was the window's.
    bool Form_KeyDown(int KeyCode, int Shift);

    // Private state, readable for the callers' checks.
    bool EsArticulos = false;
    QString SentenciaOriginal;
    QString TablaConsulta;
    int IndiceActual = 0;

    // The window's font, whose letters "X" measure the columns.
    int AnchoLetras(int letras) const;
    // Column `columna`'s width in twips as the letters rule and the saved widths give it, and as
    // the width file keeps it. The list shows the column wider, by the cell's padding and as
    // much as its caption and its search box need (AnchoMostrado); a border the operator drags
    // gives the width shown less the padding.
    int AnchoColumna(int columna) const;
    // The pixels the list draws around a cell's text (and the mark, in the first column).
    int RellenoCelda(int columna) const;
    // The window's least width, in pixels, at which every button of the bottom frame shows.
    int AnchoMinimoVentana() const;
    // The window's least height, in pixels, at which the title, a search box, the list's header
    // with one row and the bottom frame show one above the other.
    int AltoMinimoVentana() const;
    // The selected row as shown (0-based), -1 when none.
    int FilaActual() const;

    // How the operator leaves the lookup, and how the next opening finds it: the columns' order,
    // the sorted column and its direction, the window's place and size, per lookup and operator.
    void RecordarDisposicion() const;
    void RestaurarDisposicion();
    // From left to right, the column shown at each place.
    std::vector<int> OrdenColumnas() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void showEvent(QShowEvent* evento) override;  // the search box has the focus

private:
    QComboBox* CrearCaja(int indice);
    void Vigilar(QWidget* control);
    void OrdenarTabulacion();
    void Ubicar();
    QStringList NombresColumnas() const;
    // False, changing nothing, unless `orden` places every column once.
    bool OrdenarColumnas(const std::vector<int>& orden);
    void FijarAncho(int columna, int twips);
    int AnchoMostrado(int columna, int twips) const;
    DB_Dll& BaseDeLectura() const;
    void BusquedaIncremental(int indice);
    void CambiarCantidad(int KeyCode, int Shift);
    void LeerColumna(int fila, const QString& nombre, QVariant& trabajo) const;

    std::unique_ptr<ado::Recordset> rs_;
    std::vector<int> anchosConstruidos_;  // twips, by column
    std::vector<int> anchos_;             // twips, by column: AnchoColumna while its border stays
    bool cargando_ = false;
    bool restaurada_ = false;  // the remembered arrangement is applied once, at the first load
    Qt::SortOrder ordenLista_ = Qt::AscendingOrder;  // the list starts ascending
};

}  // namespace consultas
