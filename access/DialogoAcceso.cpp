/*
 * Copies the caller's connection values into a new modal frmAcceso, runs it, and writes the boxes
 * and the platform index back into the values only when the operator connected.
 */
#include "access/DialogoAcceso.h"

#include "access/frmAcceso.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace acceso {

bool DialogoAcceso::PedirConexion(basedatos::ParametrosConexion& valores) {
    frmAcceso ventana(QApplication::activeWindow());
    ventana.TxtDbName->setText(valores.baseDatos);
    ventana.TxtServidor->setText(valores.servidor);
    ventana.TxtUserId->setText(valores.usuario);
    ventana.TxtUserPassword->setText(valores.clave);
    ventana.CboPlataformaDB->setCurrentIndex(valores.plataforma);
    ventana.exec();
    // Cancel leaves the values untouched, since Aceptar becomes true only in bcAceptar_Click.
    if (!ventana.Aceptar) return false;
    valores.baseDatos = ventana.TxtDbName->text();
    valores.servidor = ventana.TxtServidor->text();
    valores.usuario = ventana.TxtUserId->text();
    valores.clave = ventana.TxtUserPassword->text();
    valores.plataforma = ventana.CboPlataformaDB->currentIndex();
    return true;
}

}  // namespace acceso
