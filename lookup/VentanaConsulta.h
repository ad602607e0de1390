// What the list and the tree lookup windows share: the caller's statement and results, the
// bottom frame with "&Aceptar", "&Cancelar" and "&Nueva Busqueda", cancelling, the search boxes'
// look and keys, and the box a routine's error shows the operator.
#pragma once

#include "platform/EjecutorPasos.h"

#include <QDialog>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <optional>

class QComboBox;
class QFrame;
class QPushButton;

namespace consultas {

class VentanaConsulta : public QDialog {
    Q_OBJECT
public:
    QString sql;
    QString CampoDevuelto;
    std::optional<QStringList> CmpsDevueltos;  // nullopt: none
    bool CheckBoxes = false;
    QVariant ValorDevuelto;
    std::optional<QVariantList> Valores;
    QString SentenciaBase;
    QString ClausulaFinal;

    QWidget* picFields = nullptr;
    QFrame* Frame1 = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;
    QPushButton* CmdNueva = nullptr;

    virtual void CmdAceptar_Click() = 0;
    // No result and nothing chosen; the window hides for the caller to unload it.
    void CmdCancelar_Click();
    virtual void CmdNueva_Click() = 0;

protected:
    explicit VentanaConsulta(QWidget* padre);

    void reject() override;  // Esc and the close button cancel

    // The bottom frame and its buttons, wired to the routines above. Each window calls it where
    // its other controls' creation order (its tab order) wants the buttons.
    void CrearBotones();
    // An editable search box that adds nothing to its list, with the F5 hint.
    static void PrepararCajaBusqueda(QComboBox* caja);

    // What a key pressed in a search box does there.
    enum class TeclaEnCaja { Propia, NuevaBusqueda, IrALaLista, Ignorada };
    static TeclaEnCaja EnCajaBusqueda(int KeyCode);

    // The operator's answer to the box about an error in routine `rutina`.
    static plataforma::Respuesta SegunOperador(const plataforma::ErrorEjecucion& error, const char* rutina);
};

}  // namespace consultas
