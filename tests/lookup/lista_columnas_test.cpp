// What the list lookup window shows of its columns: every value whole in the font the list draws
// it with, search boxes that show what is typed, captions whole beside the sort arrow, an arrow
// that points the way the rows are sorted, and all the buttons however narrow the saved widths.
#include "tests/lookup/BaseConsultas.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/ModeloConsulta.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

using consultas::Lib_FrmCons3;

namespace {

const QString kTipos = QStringLiteral("SELECT descripcion, codigo FROM TA_QUENDAL ORDER BY descripcion");

class ListaColumnas : public BaseConsultas {
protected:
    ListaColumnas() {
        Ejecutar(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('8912', 'CUATRO CIFRAS')"));
        Ejecutar(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('9999', 'NUEVES')"));
        // As long as the column allows, in the letter its width is measured by.
        Ejecutar(QStringLiteral("INSERT INTO TA_QUENDAL (codigo, descripcion) VALUES ('9998', '%1')").arg(QString(50, QLatin1Char('X'))));
    }
    void GuardarAnchos(const QByteArray& anchos) {
        carpeta.escribir(QStringLiteral("CONSULTASLEN.CVX"), "\"TA_QUENDAL\",\"" + anchos + "\"\r\n");
    }
    // The width the list's own delegate needs to draw the cell whole, in the cell's font.
    static int AnchoNecesario(const Lib_FrmCons3& v, int fila, int columna) {
        QStyleOptionViewItem opcion;
        opcion.initFrom(v.ListView1);
        opcion.widget = v.ListView1;
        opcion.font = v.ListView1->font();
        return v.ListView1->itemDelegate()->sizeHint(opcion, v.Modelo->index(fila, columna)).width();
    }
    // The header section of `columna` as the style lays it out with an arrow.
    static QStyleOptionHeader Seccion(const QHeaderView* cabecera, int columna) {
        QStyleOptionHeader opcion;
        opcion.initFrom(cabecera);
        opcion.state |= QStyle::State_Horizontal;
        opcion.rect = QRect(cabecera->sectionViewportPosition(columna), 0, cabecera->sectionSize(columna), cabecera->height());
        opcion.section = columna;
        opcion.text = cabecera->model()->headerData(columna, Qt::Horizontal).toString();
        opcion.textAlignment = cabecera->defaultAlignment();
        opcion.sortIndicator = QStyleOptionHeader::SortDown;
        return opcion;
    }
    // Which way the drawn arrow of `columna` points: its widest row of ink is at its base.
    static Qt::ArrowType Flecha(QHeaderView* cabecera, int columna) {
        const QStyleOptionHeader opcion = Seccion(cabecera, columna);
        const QRect zona = cabecera->style()->subElementRect(QStyle::SE_HeaderArrow, &opcion, cabecera);
        const QImage imagen = cabecera->viewport()->grab().toImage();
        std::vector<int> tinta;
        for (int y = zona.top(); y <= zona.bottom(); ++y) {
            int n = 0;
            for (int x = zona.left(); x <= zona.right(); ++x) n += qGray(imagen.pixel(x, y)) < 180 ? 1 : 0;
            if (n > 0) tinta.push_back(n);
        }
        if (tinta.size() < 2 || tinta.front() == tinta.back()) return Qt::NoArrow;
        return tinta.front() > tinta.back() ? Qt::DownArrow : Qt::UpArrow;
    }
};

TEST_F(ListaColumnas, CadaValorSeVeEnteroEnLaLetraDeLaLista) {
    struct Caso {
        QString sentencia;
        bool marcas;
        QByteArray guardados;  // empty: the widths as built
    };
    const Caso casos[] = {
        {kTipos, false, {}},
        {QStringLiteral("SELECT codigo, descripcion FROM TA_QUENDAL"), true, {}},  // the mark shares the first column
        {kTipos, false, "9000|600|"},  // a code column saved 4 letters "X" wide
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.sentencia.toStdString() + " " + caso.guardados.toStdString());
        if (!caso.guardados.isEmpty()) GuardarAnchos(caso.guardados);
        auto v = AbrirLista(caso.sentencia, caso.marcas);
        for (int c = 0; c < v->Modelo->columnCount(); ++c) {
            for (int f = 0; f < v->Modelo->rowCount(); ++f) {
                EXPECT_LE(AnchoNecesario(*v, f, c), v->ListView1->columnWidth(c)) << v->Modelo->Texto(f, c).toStdString();
            }
        }
        // What the list shows beyond the letters rule is display only: the rule's width is kept.
        if (caso.guardados.isEmpty()) {
            EXPECT_EQ(v->AnchoColumna(caso.marcas ? 0 : 1), v->AnchoLetras(4));
        }
    }
}

TEST_F(ListaColumnas, LaCajaDeUnaColumnaAngostaMuestraLoQueSeEscribe) {
    for (const QByteArray& guardados : {QByteArray(), QByteArray("7500|600|"), QByteArray("300|600|")}) {
        SCOPED_TRACE(guardados.toStdString());
        if (!guardados.isEmpty()) GuardarAnchos(guardados);
        // A caption narrower than the box's least width.
        auto v = AbrirLista(QStringLiteral("SELECT descripcion, codigo AS c FROM TA_QUENDAL ORDER BY descripcion"));
        v->CmbSearch[1]->setFocus();
        Escribir(QStringLiteral("8912"));
        QLineEdit* texto = v->CmbSearch[1]->lineEdit();
        ASSERT_EQ(texto->text(), QStringLiteral("8912"));
        EXPECT_EQ(v->Modelo->Texto(v->FilaActual(), 1), QStringLiteral("8912"));
        // Unscrolled, from its first character to its end, the text fits in the box.
        texto->setCursorPosition(0);
        const int inicio = texto->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        texto->end(false);
        const int fin = texto->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        EXPECT_GE(fin - inicio, texto->fontMetrics().horizontalAdvance(texto->text()));
        EXPECT_LE(texto->mapTo(v.get(), QPoint(fin, 0)).x(), v->CmbSearch[1]->mapTo(v.get(), QPoint(v->CmbSearch[1]->width(), 0)).x());
    }
}

TEST_F(ListaColumnas, LaFlechaDelOrdenNoTapaElTituloYApuntaSegunElOrden) {
    auto v = AbrirLista(kTipos);
    QHeaderView* cabecera = v->ListView1->horizontalHeader();
    auto clic = [&](int columna) {
        QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, QPoint(cabecera->sectionViewportPosition(columna) + 5, 5));
        QApplication::processEvents();
    };
    // The list starts ascending: the first click sorts descending, the arrow points down.
    const std::pair<Qt::ArrowType, QString> pasos[] = {{Qt::DownArrow, QStringLiteral("9999")}, {Qt::UpArrow, QStringLiteral("1")}};
    for (const auto& [flecha, primero] : pasos) {
        clic(1);
        EXPECT_EQ(v->Modelo->Texto(0, 1), primero);
        EXPECT_EQ(Flecha(cabecera, 1), flecha);
        const QStyleOptionHeader opcion = Seccion(cabecera, 1);
        const QRect titulo = cabecera->style()->subElementRect(QStyle::SE_HeaderLabel, &opcion, cabecera);
        EXPECT_GE(titulo.width(), cabecera->fontMetrics().horizontalAdvance(QStringLiteral("codigo")));
    }
    // A new load shows the rows in the statement's order: no arrow.
    QTest::mouseClick(v->CmdNueva, Qt::LeftButton);
    EXPECT_EQ(cabecera->sortIndicatorSection(), -1);
}

TEST_F(ListaColumnas, ConAnchosGuardadosAngostosSeVenTodosLosBotones) {
    for (const QByteArray& guardados : {QByteArray("300|150|"), QByteArray("15|15|"), QByteArray("1500|300|")}) {
        SCOPED_TRACE(guardados.toStdString());
        GuardarAnchos(guardados);
        auto v = AbrirLista(kTipos);
        QApplication::processEvents();
        const std::vector<QPushButton*> abajo = {v->CmdAceptar, v->CmdTodos, v->CmdCancelar, v->CmdNueva};
        for (size_t i = 0; i < abajo.size(); ++i) {
            EXPECT_TRUE(v->Frame1->rect().contains(abajo[i]->geometry())) << abajo[i]->objectName().toStdString();
            EXPECT_GE(abajo[i]->width(), abajo[i]->sizeHint().width()) << abajo[i]->objectName().toStdString();
            if (i > 0) {
                EXPECT_LT(abajo[i - 1]->geometry().right(), abajo[i]->geometry().left()) << abajo[i]->objectName().toStdString();
            }
        }
        EXPECT_TRUE(v->rect().contains(v->CmdNuevo->geometry()));
    }
}

}  // namespace
