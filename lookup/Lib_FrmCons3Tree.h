// "Consulta..." as a tree: the article families nested by their parent family, or the rows of any
// statement nested by the prefixes of their codes. The search box selects nodes as the operator
// types and, with F5, narrows a general tree by description through a new query.
#pragma once

#include "lookup/VentanaConsulta.h"

#include <QHash>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace consultas {

class Lib_FrmCons3Tree final : public VentanaConsulta {
    Q_OBJECT
public:
    explicit Lib_FrmCons3Tree(QWidget* padre = nullptr);
    ~Lib_FrmCons3Tree() override;

    QTreeWidget* TreeV = nullptr;
    QComboBox* CmbSearch = nullptr;

    void Form_Load();
    void Form_Unload();
    void ArmarTreeVFamilias();
    void ArmarTreeVAutomatico();
    void CmdAceptar_Click() override;
    void CmdNueva_Click() override;
    void BusquedaServidor();  // F5 in the search box
    void BusquedaIncremental();

    // The node of a key ("A" is the root), nullptr when absent; a node's code is its key without
    // the first character.
    QTreeWidgetItem* Nodo(const QString& clave) const;
    static QString Codigo(const QTreeWidgetItem* nodo);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    enum class Padre { PorFamilia, PorPrefijo };
    void Armar(Padre regla);
    QTreeWidgetItem* Agregar(QTreeWidgetItem* padre, const QString& clave, const QString& texto);
    void PropagarMarca(QTreeWidgetItem* nodo);

    QHash<QString, QTreeWidgetItem*> nodos_;  // by key in capitals: node keys ignore case
    QList<QTreeWidgetItem*> enOrden_;         // node order is the order of insertion
    bool propagando_ = false;
};

}  // namespace consultas
