// Push buttons and message boxes driven from the keyboard as on the original platform: Enter
// presses the focused button as Space does, the focus frame shows however the button got the
// focus, and in a message box Tab and the arrows walk its buttons.
#pragma once

class QMessageBox;
class QPushButton;
class QString;
class QWidget;

namespace plataforma {

// Enter and the keypad's Enter press `boton` while it has the focus; its window draws the focus
// frame also when the focus was set from code or by a click.
void PrepararBotonTeclado(QPushButton* boton);

// A window's push button named `nombre`, prepared as above and never a default button, so that
// Enter in a text box presses none.
QPushButton* CrearBoton(QWidget* padre, const char* nombre, const QString& texto);

// Every button of `caja` as above, and the arrow keys move the focus between them in order
// (Tab already does). The default button holds Enter until the focus moves.
void PrepararCajaTeclado(QMessageBox* caja);

}  // namespace plataforma
