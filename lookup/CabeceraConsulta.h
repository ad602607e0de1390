// The column headers of the list lookup: its arrow shows the order the list is in (up for
// ascending, down for descending, as list headers on the desktop do), and every caption has room
// for the arrow beside it, so sorting by a narrow column never squeezes its caption.
#pragma once

#include <QHeaderView>

namespace consultas {

class CabeceraConsulta final : public QHeaderView {
    Q_OBJECT
public:
    explicit CabeceraConsulta(QWidget* padre = nullptr);
    // Shows the arrow on `columna` (none for -1) and keeps room for it in every caption's width,
    // so the widths do not change with the first click. To be called once the header is the
    // view's: a table view turns the arrow off when it takes a header.
    void MostrarOrden(int columna, Qt::SortOrder orden);

    // The width, in pixels, at which the caption of `seccion` shows whole beside the arrow.
    int AnchoCaption(int seccion) const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* opcion, int seccion) const override;
};

}  // namespace consultas
