/*
 * Builds the access window from layout coordinates passed through Pixeles, wires its boxes, list
 * and buttons to handlers run inside plataforma::SinEscape, and fills the list of registered
 * connections from BASES.TXT as soon as it is constructed. A box holding nothing typed shows its
 * hint, which is selected on focus so that typing replaces it. Picking a list entry looks that
 * name up again in the file and copies its database, server and port into the boxes. Conectar
 * stores user and password in the shared state, registers the boxed connection when no BASES.TXT
 * exists yet, and closes the dialog as accepted.
 */
#include "access/frmAcceso.h"

#include "platform/Apariencia.h"
#include "access/ArchivoBases.h"
#include "helper/ArchivoIni.h"
#include "platform/BotonesTeclado.h"
#include "platform/Carpetas.h"
#include "platform/Dialogos.h"
#include "platform/EjecutorPasos.h"
#include "shell/EstadoAplicacion.h"
#include "platform/Geometria.h"
#include "shell/Lanzamiento.h"
#include "shell/MensajeError.h"
#include "platform/Teclas.h"
#include "platform/UltimoRecurso.h"
#include "helper/Utilidades.h"
#include "shell/UtilidadesShell.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>

using plataforma::Pixeles;
using inicio::AbrirEnlace;
using inicio::Estado;
using inicio::ExisteArchivo;
using inicio::MensajeError;
using ayuda::ArchivoIni;

namespace acceso {

namespace {

// Each of the four values goes through Pixeles, so every rectangle below is in the same units as
// the fixed window size.
QRect Twips(int izquierda, int arriba, int ancho, int alto) {
    return QRect(Pixeles(izquierda), Pixeles(arriba), Pixeles(ancho), Pixeles(alto));
}

// The label is parented to padre, which owns it; bold changes only a copy of the label's own font,
// then sets it back.
QLabel* Etiqueta(QWidget* padre, const QString& texto, const QRect& lugar, bool negrita = false) {
    auto* etiqueta = new QLabel(texto, padre);
    etiqueta->setGeometry(lugar);
    if (negrita) {
        QFont fuente = etiqueta->font();
        fuente.setBold(true);
        etiqueta->setFont(fuente);
    }
    return etiqueta;
}

// The tooltip is the box's help text, separate from the hint that Pista puts inside the box
// itself.
QLineEdit* Caja(QWidget* padre, const char* nombre, const QString& ayuda, const QRect& lugar) {
    auto* caja = new QLineEdit(padre);
    caja->setObjectName(QString::fromLatin1(nombre));
    caja->setToolTip(ayuda);
    caja->setGeometry(lugar);
    return caja;
}

QPushButton* Boton(QWidget* padre, const char* nombre, const QString& texto, const QRect& lugar, bool negrita = false) {
    // No default button: Enter in a box moves along the boxes; on a focused button it presses it.
    QPushButton* boton = plataforma::CrearBoton(padre, nombre, texto);
    boton->setGeometry(lugar);
    if (negrita) {
        QFont fuente = boton->font();
        fuente.setBold(true);
        boton->setFont(fuente);
    }
    return boton;
}

}  // namespace

frmAcceso::frmAcceso(QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("frmAcceso"));
    setWindowTitle(QStringLiteral("Control de Acceso"));
    setModal(true);
    // The window cannot be resized, so the fixed rectangles below are the whole layout.
    setFixedSize(Pixeles(8685), Pixeles(4695));

    auto* titulo = Etiqueta(this, QStringLiteral("Control de Acceso"), Twips(0, 0, 8775, 375), true);
    titulo->setAlignment(Qt::AlignCenter);
    Label7 = Etiqueta(this, QStringLiteral("Zentopol"), Twips(0, 360, 8775, 735));
    Label7->setFont(plataforma::FuenteAplicacion(24, true));
    Label7->setAlignment(Qt::AlignCenter);
    // The link text is read from the INI file each time the window is built; the event filter
    // installed below opens it on a mouse release.
    Label8 = Etiqueta(this, DireccionEnlace(), Twips(0, 900, 8775, 255));
    Label8->setObjectName(QStringLiteral("Label8"));
    Label8->setAlignment(Qt::AlignCenter);
    Label8->setCursor(Qt::PointingHandCursor);
    Label8->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    Label8->installEventFilter(this);
    Etiqueta(this, QStringLiteral("AUTENTICACION"), Twips(240, 1200, 4575, 255), true);
    Etiqueta(this, QStringLiteral("Conexiones registradas"), Twips(5040, 1200, 3375, 255), true);

    auto* framAcceso = new QFrame(this);
    framAcceso->setObjectName(QStringLiteral("framAcceso"));
    framAcceso->setFrameShape(QFrame::StyledPanel);
    framAcceso->setGeometry(Twips(120, 1440, 4695, 2340));
    Etiqueta(framAcceso, QStringLiteral("Usuario"), Twips(240, 240, 975, 255));
    TxtUserId = Caja(framAcceso, "TxtUserId", QStringLiteral("Ingrese el nombre de usuario"), Twips(1440, 240, 3135, 285));
    Etiqueta(framAcceso, QStringLiteral("Contraseña"), Twips(240, 600, 975, 255));
    TxtUserPassword = Caja(framAcceso, "TxtUserPassword", QStringLiteral("Ingrese la contraseña"), Twips(1440, 600, 3135, 285));
    TxtUserPassword->setEchoMode(QLineEdit::Password);
    TxtUserPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));  // one "*" per character
    Etiqueta(framAcceso, QStringLiteral("Base de datos"), Twips(240, 960, 1215, 255));
    TxtDbName = Caja(framAcceso, "TxtDbName", QStringLiteral("ingrese el nombre de la base de datos"), Twips(1440, 960, 3135, 285));
    Etiqueta(framAcceso, QStringLiteral("Servidor"), Twips(240, 1320, 975, 255));
    TxtServidor = Caja(framAcceso, "TxtServidor", QStringLiteral("ingrese el nombre del servidor e instancia"), Twips(1440, 1320, 3135, 285));
    Etiqueta(framAcceso, QStringLiteral("Plataforma"), Twips(240, 1920, 975, 255));
    CboPlataformaDB = new QComboBox(framAcceso);
    CboPlataformaDB->setObjectName(QStringLiteral("CboPlataformaDB"));
    CboPlataformaDB->addItems({QStringLiteral("SQL Server"), QStringLiteral("ORACLE")});
    CboPlataformaDB->setGeometry(Twips(1425, 1890, 2190, 315));
    TxtPuerto = Caja(framAcceso, "TxtPuerto", QStringLiteral("Ingrese el Puerto "), Twips(3840, 1920, 735, 285));
    // The port box starts at 1433; AsignarDatosBase later overwrites it with puertoRecordado_,
    // which is empty until an entry with a colon or a registration has set it.
    TxtPuerto->setText(QStringLiteral("1433"));

    lstBases = new QListWidget(this);
    lstBases->setObjectName(QStringLiteral("lstBases"));
    lstBases->setGeometry(Twips(5040, 1440, 3375, 1980));
    CmdRegistrar = Boton(this, "CmdRegistrar", QStringLiteral("Registrar"), Twips(5040, 3480, 1095, 255));
    CmdLineaComando = Boton(this, "CmdLineaComando", QStringLiteral("Crear Acceso Directo"), Twips(6360, 3480, 1950, 255));
    auto* Line1 = new QFrame(this);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // A two-pixel sunken rule, drawn one pixel above the position so that it straddles it.
    Line1->setGeometry(Pixeles(240), Pixeles(3960) - 1, Pixeles(8400 - 240), 2);
    bcAceptar = Boton(this, "bcAceptar", QStringLiteral("Conectar"), Twips(2527, 4200, 1590, 375), true);
    bcCancelar = Boton(this, "bcCancelar", QStringLiteral("Cancelar"), Twips(4567, 4200, 1590, 372), true);

    // Tab runs user, password, database, server, platform, port, then Conectar; Enter in the boxes
    // follows its own shorter chain in eventFilter.
    setTabOrder(TxtUserId, TxtUserPassword);
    setTabOrder(TxtUserPassword, TxtDbName);
    setTabOrder(TxtDbName, TxtServidor);
    setTabOrder(TxtServidor, CboPlataformaDB);
    setTabOrder(CboPlataformaDB, TxtPuerto);
    setTabOrder(TxtPuerto, bcAceptar);

    // The filter handles focus and Enter for these four boxes only; TxtPuerto gets neither a hint
    // nor the Enter chain.
    for (QLineEdit* caja : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor}) caja->installEventFilter(this);
    // No error unwinds through Qt from a slot: one nobody handles goes to the last resort.
    for (QLineEdit* caja : {TxtUserPassword, TxtDbName, TxtServidor}) {
        // A change to any of these three boxes re-checks its hint, so erasing a box brings its
        // hint back; the user box is refreshed only on focus.
        connect(caja, &QLineEdit::textChanged, this, [this, caja] { plataforma::SinEscape([&] { MensajeInicial(caja); }); });
    }
    lstBases->installEventFilter(this);
    // A click loads the entry into the boxes; moving with the keys does the same through the
    // KeyRelease case of the filter.
    connect(lstBases, &QListWidget::itemClicked, this, [this] { plataforma::SinEscape([&] { AsignarDatosBase(); }); });
    // A double click loads the entry and then connects at once, as Conectar would.
    connect(lstBases, &QListWidget::itemDoubleClicked, this, [this] { plataforma::SinEscape([&] { lstBases_DblClick(); }); });
    connect(bcAceptar, &QPushButton::clicked, this, [this] { plataforma::SinEscape([&] { bcAceptar_Click(); }); });
    connect(bcCancelar, &QPushButton::clicked, this, [this] { plataforma::SinEscape([&] { bcCancelar_Click(); }); });
    connect(CmdRegistrar, &QPushButton::clicked, this, [this] { plataforma::SinEscape([&] { CmdRegistrar_Click(); }); });
    connect(CmdLineaComando, &QPushButton::clicked, this, [this] { plataforma::SinEscape([&] { CmdLineaComando_Click(); }); });

    // Centred on the primary screen; with no screen Qt's own position is kept.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
        const QRect area = pantalla->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    // A failure here is reported through MensajeError under the name FormLoad.
    llenarlist();
}

void frmAcceso::showEvent(QShowEvent* evento) {
    // The callers fill the boxes between creating the window and showing it: the hints go in then.
    for (QLineEdit* caja : {TxtUserId, TxtUserPassword, TxtDbName, TxtServidor}) MensajeInicial(caja);
    QDialog::showEvent(evento);
}

// Boxes are matched by pointer, so the password box, the port box and any other box get an empty
// hint.
QString frmAcceso::Pista(const QLineEdit* caja, const frmAcceso& v) {
    if (caja == v.TxtUserId) return QStringLiteral("Ingrese el usuario");
    if (caja == v.TxtDbName) return QStringLiteral("ingrese el nombre de la base de datos");
    if (caja == v.TxtServidor) return QStringLiteral("ingrese el nombre del servidor e instancia");
    return QString();
}

QString frmAcceso::DireccionEnlace() {
    return ArchivoIni().LeerIni(QStringLiteral("Velmora.INI"), QStringLiteral("Acceso"), QStringLiteral("Enlace"), QString());
}

void frmAcceso::MensajeInicial(QLineEdit* caja) {
    const QString pista = Pista(caja, *this);
    const QString texto = caja->text();
    // Typed text other than the hint is kept; an empty or blank box, or one already showing the
    // hint, gets the hint and its selection. Example: "   " in the server box is replaced by its
    // hint.
    if (!texto.trimmed().isEmpty() && texto != pista) return;
    if (texto != pista) {
        const QSignalBlocker bloqueo(caja);  // setting the hint is no change of the operator's
        caja->setText(pista);
    }
    // The password box reaches here with an empty hint, so its selection has length zero.
    SeleccionarPista(caja, pista);
    caja->update();
}

void frmAcceso::SeleccionarPista(QLineEdit* caja, const QString& pista) {
    // Selected from the end back to the start, so the cursor sits at the start and a hint longer
    // than the box shows its beginning.
    const int largo = static_cast<int>(pista.trimmed().size());
    // Example: a hint of 10 characters puts the cursor at 10, then moving back 10 with selection
    // leaves it at 0 with all of it selected; trailing blanks are not counted.
    caja->setCursorPosition(largo);
    caja->cursorBackward(true, largo);
}

bool frmAcceso::eventFilter(QObject* objeto, QEvent* evento) {
    // A release on the link opens the configured address and is consumed, so the label does
    // nothing else with it.
    if (objeto == Label8 && evento->type() == QEvent::MouseButtonRelease) {
        AbrirEnlaceConfigurado();
        return true;
    }
    // By the key's release the list has already moved its current row; false lets the list handle
    // the release as well.
    if (objeto == lstBases && evento->type() == QEvent::KeyRelease) {
        AsignarDatosBase();
        return false;
    }
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (!caja) return QDialog::eventFilter(objeto, evento);
    if (evento->type() == QEvent::FocusIn) {
        // Only the user box refreshes its hint on focus; the other three do so on every text
        // change.
        if (caja == TxtUserId) MensajeInicial(caja);
        // However the box got the focus (click, Tab, Enter), a hint it shows is selected, so that
        // typing replaces it; after Qt has placed the cursor for the click.
        if (!Pista(caja, *this).isEmpty() && caja->text() == Pista(caja, *this)) {
            QTimer::singleShot(0, caja, [this, caja] {
                // Checked again when the timer fires, because the text may have changed since
                // focus arrived.
                if (caja->text() == Pista(caja, *this)) SeleccionarPista(caja, caja->text());
            });
        }
    } else if (evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (plataforma::CodigoTecla(tecla->key()) == plataforma::tecla::vbKeyReturn) {
            // Enter moves user, password, database, server, then Conectar; in any other filtered
            // box it is passed on.
            QWidget* siguiente = caja == TxtUserId ? static_cast<QWidget*>(TxtUserPassword)
                                 : caja == TxtUserPassword ? static_cast<QWidget*>(TxtDbName)
                                 : caja == TxtDbName ? static_cast<QWidget*>(TxtServidor)
                                 : caja == TxtServidor ? static_cast<QWidget*>(bcAceptar)
                                                       : nullptr;
            if (siguiente) {
                siguiente->setFocus(Qt::TabFocusReason);
                return true;  // the dialog never sees Enter: no button is pressed by it
            }
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

// Two steps run by EjecutarPasos: the first clears the list and reads the file, the second adds
// each entry with a non-blank name; on a failure, the reply built from MensajeError decides how
// the steps go on.
void frmAcceso::llenarlist() {
    std::vector<ConexionRegistrada> registros;
    plataforma::EjecutarPasos(
        {
            [&] {
                lstBases->clear();
                // A missing file leaves the list empty instead of raising an error.
                if (ExisteArchivo(RutaArchivoBases())) registros = LeerConexiones(RutaArchivoBases());
            },
            [&] {
                for (const ConexionRegistrada& r : registros) {
                    if (!r.nombre.trimmed().isEmpty()) lstBases->addItem(r.nombre);
                }
                // Selecting row 0 does not load it into the boxes: itemClicked comes only from a
                // mouse click.
                if (lstBases->count() > 0) lstBases->setCurrentRow(0);
            },
        },
        [](const plataforma::ErrorEjecucion& e) { return plataforma::RespuestaDesdeCodigo(MensajeError(e, std::nullopt, QStringLiteral("FormLoad"))); });
}

// Names are compared trimmed and case-sensitively, and the first match wins; with no match both
// found fields keep their earlier values.
void frmAcceso::DatosBase(const QString& nombre) {
    plataforma::EjecutarPasos({[&] {
                                   if (!ExisteArchivo(RutaArchivoBases())) return;
                                   for (const ConexionRegistrada& r : LeerConexiones(RutaArchivoBases())) {
                                       if (r.nombre.trimmed() == nombre.trimmed()) {
                                           baseEncontrada_ = r.base;
                                           servidorEncontrado_ = r.servidor;
                                           return;
                                       }
                                   }
                               }},
                              [](const plataforma::ErrorEjecucion& e) {
                                  // The error is shown under the name DatosBase and the handler
                                  // answers Salir.
                                  MensajeError(e, std::nullopt, QStringLiteral("DatosBase"));
                                  return plataforma::Respuesta::Salir;
                              });
}

void frmAcceso::AsignarDatosBase() {
    const QListWidgetItem* elegido = lstBases->currentItem();
    if (!elegido) return;
    DatosBase(elegido->text().trimmed());
    // The port is taken untrimmed from after the first colon of the stored text, while the server
    // part is uppercased and trimmed first, so the colon is looked up again. Example: "srv01:1450"
    // gives server "SRV01" and port "1450". With no colon the server is kept as stored and the
    // port box gets the last remembered port.
    QString servidor = servidorEncontrado_;
    const qsizetype dosPuntos = servidor.indexOf(QLatin1Char(':'));
    if (dosPuntos >= 0) {
        puertoRecordado_ = servidor.mid(dosPuntos + 1);
        const QString limpio = servidor.toUpper().trimmed();
        servidor = limpio.left(limpio.indexOf(QLatin1Char(':')));
    }
    TxtServidor->setText(servidor);
    // User and password are always cleared; only database, server and port come from the entry.
    TxtUserId->clear();
    TxtUserPassword->clear();
    TxtDbName->setText(baseEncontrada_);
    TxtPuerto->setText(puertoRecordado_);
}

void frmAcceso::lstBases_DblClick() {
    AsignarDatosBase();
    bcAceptar_Click();
}

// Runs from the button and from a list double click.
void frmAcceso::bcAceptar_Click() {
    Estado().gNombreUsuario = TxtUserId->text();
    Estado().gClaveUsuario = TxtUserPassword->text();
    Aceptar = true;
    // The registration may run here, with its own tests and message boxes, before the dialog is
    // hidden.
    RegistrarBases();
    hide();
    // hide comes first, then done ends exec with the result; callers read Aceptar rather than that
    // result.
    done(QDialog::Accepted);
}

void frmAcceso::bcCancelar_Click() {
    Aceptar = false;
    hide();
    done(QDialog::Rejected);
}

// The boxed connection is registered on Conectar only while BASES.TXT is missing; once it exists,
// further connections need the Registrar button.
void frmAcceso::RegistrarBases() {
    if (!ExisteArchivo(RutaArchivoBases())) CmdRegistrar_Click();
}

void frmAcceso::AbrirEnlaceConfigurado() {
    const QString direccion = DireccionEnlace().trimmed();
    // With no address configured the click does nothing.
    if (direccion.isEmpty()) return;
    try {
        AbrirEnlace(direccion, true);
    } catch (const plataforma::ErrorRuntime&) {
        plataforma::MsgBox(QStringLiteral("No se pudo abrir la dirección ") + direccion, plataforma::estilo::vbExclamation, QStringLiteral("Atencion"));
    }
}

void frmAcceso::CmdLineaComando_Click() {
    if (!CrearAccesoDirecto()) {
        plataforma::MsgBox(QStringLiteral("No se pudo crear el acceso directo en el escritorio."), plataforma::estilo::vbExclamation,
                           QStringLiteral("Atencion"));
    }
}

// Writes a .desktop launcher named after the executable; QSaveFile leaves the target untouched
// unless commit succeeds.
bool frmAcceso::CrearAccesoDirecto(const QString& carpetaEscritorio) {
    QString escritorio = carpetaEscritorio;
    if (escritorio.isEmpty()) escritorio = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // mkpath creates the desktop folder when it is missing; false is returned if it cannot be
    // created.
    if (escritorio.isEmpty() || !QDir().mkpath(escritorio)) return false;
    const QString nombre = plataforma::NombreEjecutable().trimmed();
    const QString programa = plataforma::CarpetaEjecutable() + QLatin1Char('/') + nombre;
    QString icono = plataforma::RutaRecurso(QStringLiteral("corvex.png"));
    // With no resource path found, the icon is looked for beside the executable.
    if (icono.isEmpty()) icono = plataforma::CarpetaEjecutable() + QStringLiteral("/corvex.png");
    QSaveFile archivo(escritorio + QLatin1Char('/') + nombre + QStringLiteral(".desktop"));
    if (!archivo.open(QIODevice::WriteOnly)) return false;
    // The program path is quoted in Exec so that a folder with spaces still launches.
    const QString texto = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\"\nIcon=%3\nTerminal=false\n").arg(nombre, programa, icono);
    archivo.write(texto.toUtf8());
    if (!archivo.commit()) return false;
    // The result is true once the file is committed, whatever the permission change returns.
    QFile::setPermissions(archivo.fileName(), QFile::permissions(archivo.fileName()) | QFileDevice::ExeOwner);
    return true;
}

}  // namespace acceso
