// The program's QApplication: an error that a window let through during event delivery ends at
// the last resort instead of unwinding through Qt's event loop.
#pragma once

#include <QApplication>

namespace plataforma {

class AplicacionSinEscape : public QApplication {
public:
    AplicacionSinEscape(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receptor, QEvent* evento) override;
};

}  // namespace plataforma
