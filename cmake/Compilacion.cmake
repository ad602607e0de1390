# A first build of the program's targets: each library compiles as a few large units (unity build)
# over Qt's headers parsed once (precompiled). The headers are precompiled twice, once for the
# libraries that see QtCore only and once for the window libraries, and every other target reuses
# one of the two, since a precompiled header only serves units built with the same definitions.
set(VELMORA_CABECERAS_CORE <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QString> <QStringList>
  <QVariant> <functional> <map> <memory> <optional> <string> <vector>)
set(VELMORA_CABECERAS_VENTANAS ${VELMORA_CABECERAS_CORE} <QApplication> <QKeyEvent> <QLabel> <QLineEdit> <QPushButton> <QWidget>)

# Targets given as CORE or VENTANAS; the first of each list hosts its precompiled header.
function(velmora_precompilar)
  cmake_parse_arguments(VP "" "" "CORE;VENTANAS" ${ARGN})
  foreach(grupo CORE VENTANAS)
    set(objetivos ${VP_${grupo}})
    list(POP_FRONT objetivos anfitrion)
    target_precompile_headers(${anfitrion} PRIVATE ${VELMORA_CABECERAS_${grupo}})
    foreach(t ${objetivos})
      target_precompile_headers(${t} REUSE_FROM ${anfitrion})
    endforeach()
  endforeach()
endfunction()
