// The lookup-mask file "consultas.cvx": records of 1202 bytes, one per table, naming the columns a
// lookup shows and an optional condition; its default entries and the reader that finds a table's.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace consultas {

struct MascaraConsulta {
    static constexpr int kLargo = 1202;

    QString Nombre;  // plain label, written and never read back
    QString Tabla;
    QString Campos;  // "|COLUMNA|OTRA|", taken as stored
    QString Filtro;

    // The record's bytes: Windows-1252, blank-padded, CR LF at 1200.
    QByteArray Bytes() const;
    static MascaraConsulta DesdeBytes(const QByteArray& registro);
};

// The first record whose cleaned and trimmed table equals `tabla` (trimmed), ignoring case; its
// Tabla and Filtro come back cleaned and trimmed. nullopt when none matches or the file is unreadable.
std::optional<MascaraConsulta> BuscarMascara(const QString& ruta, const QString& tabla);

// Appends the eleven default entries after the last whole record of the file at `ruta`
// (a partial tail is overwritten), creating the file when absent.
void EscribirMascarasPorDefecto(const QString& ruta);

// The start-up's routine: the default entries into the file named by the shared lookup object.
void CrearMascarasConsultas();

}  // namespace consultas
