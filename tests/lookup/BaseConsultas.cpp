/*
 * Base fixture for lookup-dialog tests. It connects when built, and creates its query object only
 * on first use, installing it globally. Showing a dialog becomes non-blocking: the window is shown
 * and activated, and list windows record their sql. Then the action given to AlMostrar runs and
 * the window is hidden. Key helpers send input to whatever holds focus.
 */
#include "tests/lookup/BaseConsultas.h"

#include "lookup/Lib_FrmCons3.h"

#include <QApplication>
#include <QTest>

using consultas::InstalarConsulta;
using consultas::Lib_ClsCons3;
using consultas::Lib_FrmCons3;

BaseConsultas::BaseConsultas() { Conectar(); }

BaseConsultas::~BaseConsultas() {
    // Clear the installed query before destroying it, so nothing stays installed that points at
    // freed memory.
    InstalarConsulta(nullptr);
    consulta_.reset();
}

Lib_ClsCons3& BaseConsultas::Consulta() {
    if (!consulta_) {
        consulta_ = std::make_unique<Lib_ClsCons3>();
        InstalarConsulta(consulta_.get());
        consulta_->MostrarModal = [this](QDialog& ventana) {
            if (auto* lista = qobject_cast<Lib_FrmCons3*>(&ventana)) sentencias << lista->sql;
            ventana.show();
            ventana.activateWindow();
            QApplication::setActiveWindow(&ventana);
            // Waiting for activation matters because Pulsar and Escribir target the focused or
            // active widget; processing events afterwards lets the dialog settle before the action
            // runs.
            if (!QTest::qWaitForWindowActive(&ventana)) ADD_FAILURE() << "la ventana de consulta no se activó";
            QApplication::processEvents();
            if (accion_) accion_(ventana);
            ventana.hide();
        };
    }
    return *consulta_;
}

void BaseConsultas::AlMostrar(std::function<void(QDialog&)> accion) { accion_ = std::move(accion); }

void BaseConsultas::Pulsar(Qt::Key tecla, Qt::KeyboardModifiers modificadores) {
    // Falls back to the active window when no widget has focus.
    QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    QTest::keyClick(destino, tecla, modificadores);
    QApplication::processEvents();
}

void BaseConsultas::Escribir(const QString& texto) {
    for (const QChar c : texto) {
        QWidget* destino = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        QTest::keyClick(destino, c.toLatin1());
    }
    QApplication::processEvents();
}

std::unique_ptr<Lib_FrmCons3> BaseConsultas::AbrirLista(const QString& sql, bool marcas) {
    auto lista = std::make_unique<Lib_FrmCons3>();
    lista->sql = sql;
    lista->CheckBoxes = marcas;
    // Set only when the sql has no ORDER BY in any letter case.
    lista->OrdenarPorLwv = !sql.contains(QStringLiteral("ORDER BY"), Qt::CaseInsensitive);
    lista->Form_Load();
    lista->show();
    lista->activateWindow();
    QApplication::setActiveWindow(lista.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(lista.get()));
    return lista;
}

void BaseConsultas::LlenarTipos(int n) {
    // All inserts go in one batch inside a single transaction.
    QString lote = QStringLiteral("BEGIN TRANSACTION\n");
    for (int i = 0; i < n; ++i) {
        // For i = 0, codigo is " 100" (padded with spaces to four characters) and descripcion is
        // "TIPO 100".
        lote += QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('%1', 'TIPO %2')\n")
                    .arg(QString::number(100 + i).rightJustified(4), QString::number(100 + i).rightJustified(3, QLatin1Char('0')));
    }
    lote += QStringLiteral("COMMIT TRANSACTION");
    Ejecutar(lote);
}
