#include "lookup/CabeceraConsulta.h"

#include <QStyleOptionHeader>

namespace consultas {

CabeceraConsulta::CabeceraConsulta(QWidget* padre) : QHeaderView(Qt::Horizontal, padre) {
    setSectionsClickable(true);
    setSectionsMovable(true);  // the operator arranges the columns by dragging their headers
    setHighlightSections(false);
    setMinimumSectionSize(4);  // widths follow the letters rule, not the style's minimum
}

void CabeceraConsulta::MostrarOrden(int columna, Qt::SortOrder orden) {
    setSortIndicatorShown(true);
    setSortIndicator(columna, orden);
}

int CabeceraConsulta::AnchoCaption(int seccion) const { return sectionSizeFromContents(seccion).width(); }

void CabeceraConsulta::initStyleOptionForIndex(QStyleOptionHeader* opcion, int seccion) const {
    QHeaderView::initStyleOptionForIndex(opcion, seccion);
    // Qt asks the style for a downward arrow on an ascending order.
    if (opcion->sortIndicator == QStyleOptionHeader::SortDown) opcion->sortIndicator = QStyleOptionHeader::SortUp;
    else if (opcion->sortIndicator == QStyleOptionHeader::SortUp) opcion->sortIndicator = QStyleOptionHeader::SortDown;
}

}  // namespace consultas
