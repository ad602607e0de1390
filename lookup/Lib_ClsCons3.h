// The lookup query class: turns a lookup request (a table name or a statement, plus options) into
// the statement the list or tree window shows, shows the window modally and collects the choice.
// The program keeps one shared instance, gConsulta, which app/ owns and installs.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

class QDialog;

namespace consultas {

class Lib_ClsCons3 {
public:
    // Reads the stock and LIKE settings of the company's configuration.
    Lib_ClsCons3();
    ~Lib_ClsCons3();

    QVariant StkNivel1, StkNivel2, StkNivel3, StkNivel4;
    QString MuestraStock;
    QStringList CmpsDevueltos;
    QVariantList Valores;
    QVariantList Cantidades;
    bool Checks = false;
    QVariant ValorDevuelto;
    QString gConnString;
    QString gRutaMascaraConsultas;
    bool gUsarMascarasConsultas = false;
    bool UsaCantidades = false;
    QString CampoDevuelto;

    // `CmpsDevueltos` may be nullptr (no collection); it is emptied at the end.
    void ConsultaSearch(QString sql, QStringList* CmpsDevueltos, QString& Clave, QString& CampoBusqueda, QString& Where,
                        QString& SentenciaOpcional, bool& TreeView, QString& ValoresDefault);

    // Pickers that fill the list window from given items: the checked options come back in
    // Valores; the chosen text (empty when cancelled) is the result.
    void CheckOpciones(const QString& Titulo, const QStringList& Opc);
    QString MenuOpciones(const QString& Titulo, const QStringList& Opc);
    QString ConsultaDesdeArchivo(const QString& Titulo, const QString& QueArchivo, const QString& Separador = QString());
    void GrabaConsultaDefault() {}

    // How a lookup window is shown: modally by default; tests drive the window in its place.
    std::function<void(QDialog&)> MostrarModal;

    // The statement ConsultaSearch built last (empty when no window was shown), for the record.
    const QString& UltimaSentencia() const { return ultimaSentencia_; }

private:
    bool UsaConsultaLike = false;
    QString ultimaSentencia_;
};

// The program's one lookup object. Raises the runtime error "object closed" when none is installed.
Lib_ClsCons3& gConsulta();
void InstalarConsulta(Lib_ClsCons3* consulta);
// The installed object, nullptr when none (a window without lookups, as in some tests).
Lib_ClsCons3* ConsultaInstalada();

}  // namespace consultas
